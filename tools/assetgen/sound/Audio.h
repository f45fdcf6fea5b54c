#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::sound {

// Every sound of the game is rendered and stored at this rate.
inline constexpr int kSampleRate = 44100;
inline constexpr double kSampleRateF = 44100.0;

// A rendered sound: interleaved samples in -1..1, one channel for effects, two for the music.
struct Audio {
    int channels = 1;
    std::vector<double> samples;

    [[nodiscard]] std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    [[nodiscard]] double seconds() const { return static_cast<double>(frames()) / kSampleRateF; }
};

// A silent mono or stereo buffer of the given length.
[[nodiscard]] Audio silence(double seconds, int channels = 1);

[[nodiscard]] std::size_t framesFor(double seconds);

// Adds source into target starting at the given time, scaled by gain; a mono source mixed into a
// stereo target is panned (-1 left .. 1 right, equal power). The target grows when needed.
void mixInto(Audio& target, const Audio& source, double startSeconds, double gain = 1.0, double pan = 0.0);

// Largest absolute sample.
[[nodiscard]] double peak(const Audio& audio);
// Loudness as the RMS of the loudest 50 ms window, over all channels: short effects and long
// ones compare fairly, and a quiet tail does not pull a sharp hit down.
[[nodiscard]] double loudestWindowRms(const Audio& audio);

// Raised-cosine fades at both ends so that no effect starts or stops with a click.
void applyFades(Audio& audio, double fadeInSeconds, double fadeOutSeconds);

// Removes the constant offset that filtered noise and asymmetric envelopes leave behind.
void removeDc(Audio& audio);

void scale(Audio& audio, double gain);

// Brings a sound to the common level: peaks at most at peakDb, loudness at most loudnessDb.
void normalise(Audio& audio, double peakDb, double loudnessDb);

// Holds every sample within the ceiling by turning the gain down just before a peak (1 ms ramp)
// and letting it recover over releaseSeconds. Does nothing where the sound is already below.
void limitPeaks(Audio& audio, double ceiling, double releaseSeconds);

// Like normalise, but a sharp effect (a click, a clack) whose peaks would hold it far below the
// loudness target may have up to maxLimitDb of its peaks limited, so it sits as loud as the rest.
void levelEffect(Audio& audio, double peakDb, double loudnessDb, double maxLimitDb);

[[nodiscard]] double dbToGain(double db);
[[nodiscard]] double gainToDb(double gain);

}  // namespace assetgen::sound
