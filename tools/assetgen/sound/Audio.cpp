#include "sound/Audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::sound {

std::size_t framesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRateF));
}

Audio silence(double seconds, int channels) {
    Audio audio;
    audio.channels = channels;
    audio.samples.assign(framesFor(seconds) * static_cast<std::size_t>(channels), 0.0);
    return audio;
}

void mixInto(Audio& target, const Audio& source, double startSeconds, double gain, double pan) {
    const std::size_t start = framesFor(startSeconds);
    const std::size_t needed = start + source.frames();
    const auto targetChannels = static_cast<std::size_t>(target.channels);
    if (target.frames() < needed) target.samples.resize(needed * targetChannels, 0.0);

    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const double left = std::cos(angle) * std::numbers::sqrt2;
    const double right = std::sin(angle) * std::numbers::sqrt2;
    for (std::size_t i = 0; i < source.frames(); ++i) {
        const std::size_t at = (start + i) * targetChannels;
        if (source.channels == target.channels) {
            for (std::size_t c = 0; c < targetChannels; ++c) {
                target.samples[at + c] += gain * source.samples[i * targetChannels + c];
            }
        } else if (source.channels == 1 && target.channels == 2) {
            const double s = gain * source.samples[i];
            target.samples[at] += s * left;
            target.samples[at + 1] += s * right;
        } else {
            // Stereo into mono: the average of both sides.
            const auto sc = static_cast<std::size_t>(source.channels);
            double sum = 0.0;
            for (std::size_t c = 0; c < sc; ++c) sum += source.samples[i * sc + c];
            target.samples[at] += gain * sum / static_cast<double>(sc);
        }
    }
}

double peak(const Audio& audio) {
    double result = 0.0;
    for (double s : audio.samples) result = std::max(result, std::abs(s));
    return result;
}

double loudestWindowRms(const Audio& audio) {
    if (audio.samples.empty()) return 0.0;
    const auto channels = static_cast<std::size_t>(audio.channels);
    const std::size_t window = std::min(framesFor(0.05), audio.frames()) * channels;
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += audio.samples[i] * audio.samples[i];
    double best = sum;
    for (std::size_t i = window; i < audio.samples.size(); ++i) {
        sum += audio.samples[i] * audio.samples[i] - audio.samples[i - window] * audio.samples[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

void applyFades(Audio& audio, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t frames = audio.frames();
    const auto channels = static_cast<std::size_t>(audio.channels);
    const std::size_t fadeIn = std::min(framesFor(fadeInSeconds), frames);
    const std::size_t fadeOut = std::min(framesFor(fadeOutSeconds), frames);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        const double g =
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fadeIn));
        for (std::size_t c = 0; c < channels; ++c) audio.samples[i * channels + c] *= g;
    }
    for (std::size_t k = 0; k < fadeOut; ++k) {
        // k = 0 is the last frame, which ends at exact silence.
        const double g =
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) / static_cast<double>(fadeOut));
        const std::size_t i = frames - 1 - k;
        for (std::size_t c = 0; c < channels; ++c) audio.samples[i * channels + c] *= g;
    }
}

void removeDc(Audio& audio) {
    const auto channels = static_cast<std::size_t>(audio.channels);
    for (std::size_t c = 0; c < channels; ++c) {
        // One-pole high-pass at about 15 Hz: inaudible, but keeps the waveform centred.
        const double r = 1.0 - 2.0 * std::numbers::pi * 15.0 / kSampleRateF;
        double previousIn = 0.0;
        double previousOut = 0.0;
        for (std::size_t i = c; i < audio.samples.size(); i += channels) {
            const double in = audio.samples[i];
            previousOut = in - previousIn + r * previousOut;
            previousIn = in;
            audio.samples[i] = previousOut;
        }
    }
}

void scale(Audio& audio, double gain) {
    for (double& s : audio.samples) s *= gain;
}

void normalise(Audio& audio, double peakDb, double loudnessDb) {
    const double p = peak(audio);
    if (p <= 0.0) return;
    double gain = dbToGain(peakDb) / p;
    const double loud = loudestWindowRms(audio) * gain;
    if (loud > dbToGain(loudnessDb)) gain *= dbToGain(loudnessDb) / loud;
    scale(audio, gain);
}

void limitPeaks(Audio& audio, double ceiling, double releaseSeconds) {
    const std::size_t frames = audio.frames();
    if (frames == 0) return;
    const auto channels = static_cast<std::size_t>(audio.channels);
    std::vector<double> gain(frames, 1.0);
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            const double s = std::abs(audio.samples[i * channels + c]);
            if (s > ceiling) gain[i] = std::min(gain[i], ceiling / s);
        }
    }
    // Forward: after a peak the gain creeps back towards 1, never above what a sample allows.
    const double recover = 1.0 - std::exp(-1.0 / (std::max(releaseSeconds, 0.001) * kSampleRateF));
    for (std::size_t i = 1; i < frames; ++i) {
        gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * recover);
    }
    // Backward: the gain is already down when the peak arrives, by a straight 1 ms ramp.
    const double attackStep = 1.0 / static_cast<double>(std::max<std::size_t>(framesFor(0.001), 1));
    for (std::size_t i = frames - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) audio.samples[i * channels + c] *= gain[i];
    }
}

void levelEffect(Audio& audio, double peakDb, double loudnessDb, double maxLimitDb) {
    const double p = peak(audio);
    const double loud = loudestWindowRms(audio);
    if (p <= 0.0 || loud <= 0.0) return;
    const double peakGain = dbToGain(peakDb) / p;
    const double loudGain = dbToGain(loudnessDb) / loud;
    if (loudGain > peakGain) {
        scale(audio, std::min(loudGain, peakGain * dbToGain(maxLimitDb)));
        limitPeaks(audio, dbToGain(peakDb), 0.006);
    }
    normalise(audio, peakDb, loudnessDb);
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -300.0; }

}  // namespace assetgen::sound
