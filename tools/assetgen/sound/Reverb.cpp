/*
 * Adds decaying tails to interleaved sound. Reverb averages its parallel combs and passes the
 * result through the all-passes in turn. addReverb and addEcho first extend the sound with
 * silence, then run each channel in frame order through delay lines of its own, so the tail rings
 * on into the added part.
 */
#include "sound/Reverb.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sound/Audio.h"

namespace assetgen::sound {
namespace {

// Delay lengths in samples at 44.1 kHz, chosen without common factors so the echoes do not pile
// up into a metallic ring.
constexpr std::size_t kCombLengths[] = {1103, 1201, 1297, 1381, 1453, 1543};
constexpr std::size_t kAllPassLengths[] = {241, 379, 557};
constexpr double kAllPassGain = 0.5;
constexpr std::size_t kSpreadStep = 23;

}  // namespace

Reverb::Reverb(double decaySeconds, double dampingHz, int spread) {
    // With spread 1 the first comb grows from 1103 to 1126 samples and the first all-pass from 241
    // to 252; a negative spread counts as 0.
    const std::size_t extra = kSpreadStep * static_cast<std::size_t>(spread < 0 ? 0 : spread);
    for (std::size_t length : kCombLengths) {
        Comb comb;
        comb.line.assign(length + extra, 0.0);
        // Each pass round the loop must lose its share of 60 dB over the decay time.
        const double seconds = static_cast<double>(comb.line.size()) / kSampleRateF;
        // For example, 1103 samples last about 0.025 s, so a 1 s decay gives a feedback of about
        // 0.84, and some 40 passes add up to 60 dB. The lower limit on the decay time avoids
        // dividing by zero.
        comb.feedback = std::pow(10.0, -3.0 * seconds / std::max(decaySeconds, 0.01));
        comb.damping.set(OnePole::Kind::LowPass, dampingHz);
        m_combs.push_back(std::move(comb));
    }
    for (std::size_t length : kAllPassLengths) {
        AllPass pass;
        pass.line.assign(length + extra / 2, 0.0);
        m_allPasses.push_back(std::move(pass));
    }
}

double Reverb::process(double in) {
    double sum = 0.0;
    for (Comb& comb : m_combs) {
        // The slot is read before it is overwritten, so it holds what went in one full line length
        // ago.
        const double delayed = comb.line[comb.position];
        sum += delayed;
        comb.line[comb.position] = in + comb.feedback * comb.damping.process(delayed);
        comb.position = (comb.position + 1) % comb.line.size();
    }
    double out = sum / static_cast<double>(m_combs.size());
    for (AllPass& pass : m_allPasses) {
        const double delayed = pass.line[pass.position];
        // The same gain feeds back with a plus and forward with a minus; that match keeps all
        // frequencies equally loud while their timing is smeared.
        const double input = out + kAllPassGain * delayed;
        pass.line[pass.position] = input;
        out = delayed - kAllPassGain * input;
        pass.position = (pass.position + 1) % pass.line.size();
    }
    return out;
}

void addReverb(Audio& audio, double decaySeconds, double wet, double tailSeconds, double dampingHz) {
    const auto channels = static_cast<std::size_t>(audio.channels);
    audio.samples.resize((audio.frames() + framesFor(tailSeconds)) * channels, 0.0);
    for (std::size_t c = 0; c < channels; ++c) {
        Reverb reverb(decaySeconds, dampingHz, static_cast<int>(c));
        for (std::size_t i = c; i < audio.samples.size(); i += channels) {
            audio.samples[i] += wet * reverb.process(audio.samples[i]);
        }
    }
}

void addEcho(Audio& audio, double delaySeconds, double feedback, double wet, double tailSeconds) {
    const auto channels = static_cast<std::size_t>(audio.channels);
    audio.samples.resize((audio.frames() + framesFor(tailSeconds)) * channels, 0.0);
    // At least one sample, so the line is never empty and the modulo below never divides by zero.
    const std::size_t delay = std::max<std::size_t>(framesFor(delaySeconds), 1);
    for (std::size_t c = 0; c < channels; ++c) {
        std::vector<double> line(delay, 0.0);
        std::size_t position = 0;
        OnePole tone(OnePole::Kind::LowPass, 3500.0);
        for (std::size_t i = c; i < audio.samples.size(); i += channels) {
            const double delayed = line[position];
            // The line takes the sample before the echo is mixed into it, or repeats would be fed
            // back twice. With wet 0.4 and feedback 0.5 the repeats come at 0.4, 0.2 and 0.1,
            // before darkening.
            line[position] = audio.samples[i] + feedback * tone.process(delayed);
            position = (position + 1) % delay;
            audio.samples[i] += wet * delayed;
        }
    }
}

}  // namespace assetgen::sound
