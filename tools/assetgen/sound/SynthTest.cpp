/*
 * Checks the synth's parts by measuring their output and comparing it with figures from signal
 * theory, within tolerances, instead of stored waveforms. Filters are fed sines and judged by the
 * level that comes out; oscillators by zero crossings, peak and the level of single frequencies.
 * Envelopes, noise, reverb, mixing and levelling get short inputs whose results can be worked out
 * by hand. Each test builds its own objects, so one test's filter or noise state does not carry
 * into another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sound/Audio.h"
#include "sound/Biquad.h"
#include "sound/Envelope.h"
#include "sound/Noise.h"
#include "sound/OnePole.h"
#include "sound/Oscillator.h"
#include "sound/Reverb.h"

namespace assetgen::sound {
namespace {

// Gain in dB of a filter for a steady sine, measured after it has settled.
template <typename Filter>
double sineGainDb(Filter& filter, double frequency) {
    Oscillator sine(Waveform::Sine);
    const int total = kSampleRate / 2;
    double sum = 0.0;
    int counted = 0;
    for (int i = 0; i < total; ++i) {
        const double out = filter.process(sine.next(frequency));
        // The filter keeps its state between calls, so only the second half of the run is
        // measured. The first half lets the start-up transient, and what is left of an earlier
        // tone, die out.
        if (i >= total / 2) {
            sum += out * out;
            ++counted;
        }
    }
    // A full-scale sine has an RMS of 1/sqrt(2), so this factor turns RMS into amplitude: an
    // unchanged sine reads 0 dB, one at half power about -3 dB.
    return gainToDb(std::sqrt(sum / counted) * std::numbers::sqrt2);
}

// Level in dB of one frequency in a signal (Goertzel), relative to a full-scale sine.
double toneLevelDb(const std::vector<double>& signal, double frequency) {
    const double w = 2.0 * std::numbers::pi * frequency / kSampleRateF;
    double s1 = 0.0;
    double s2 = 0.0;
    for (double x : signal) {
        const double s0 = x + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The last two states alone give the squared magnitude at w. Rounding can leave it just below
    // zero, hence the clamp before the root. A sine of amplitude A over N samples has a magnitude
    // near A * N / 2, so scaling by 2 / N yields A. The signal must not be empty.
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    return gainToDb(2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(signal.size()));
}

struct FilterCase {
    const char* name;
    Biquad::Kind kind;
    double cutoff;
    double q;
    double gainDb;
    double probe;
    double lowDb;
    double highDb;
};

// Stop-band limits leave room around the theory. 8000 Hz is three octaves above a 1000 Hz cutoff,
// so 12 dB per octave gives about -36 dB against a limit of -30. At Q 4, a probe five times off
// centre is down 20 * log10(4 * 4.8), about 26 dB, against 20.
const FilterCase kFilterCases[] = {
    {"low-pass passes lows", Biquad::Kind::LowPass, 1000, 0.7071, 0, 100, -0.3, 0.3},
    {"low-pass is -3 dB at cutoff", Biquad::Kind::LowPass, 1000, 0.7071, 0, 1000, -3.3, -2.7},
    {"low-pass stops highs", Biquad::Kind::LowPass, 1000, 0.7071, 0, 8000, -120, -30},
    {"high-pass stops lows", Biquad::Kind::HighPass, 1000, 0.7071, 0, 100, -120, -30},
    {"high-pass passes highs", Biquad::Kind::HighPass, 1000, 0.7071, 0, 10000, -0.3, 0.3},
    {"band-pass unity at centre", Biquad::Kind::BandPass, 2000, 4, 0, 2000, -0.3, 0.3},
    {"band-pass stops below", Biquad::Kind::BandPass, 2000, 4, 0, 400, -120, -20},
    {"band-pass stops above", Biquad::Kind::BandPass, 2000, 4, 0, 10000, -120, -20},
    {"peak lifts its band", Biquad::Kind::Peak, 1000, 1, 6, 1000, 5.7, 6.3},
    {"peak leaves the rest", Biquad::Kind::Peak, 1000, 1, 6, 50, -0.3, 0.3},
};

TEST(Biquad, FrequencyResponse) {
    for (const FilterCase& c : kFilterCases) {
        SCOPED_TRACE(c.name);
        Biquad filter(c.kind, c.cutoff, c.q, c.gainDb);
        const double gain = sineGainDb(filter, c.probe);
        EXPECT_GE(gain, c.lowDb);
        EXPECT_LE(gain, c.highDb);
    }
}

// A one-pole slope is 6 dB per octave; 50 Hz is a factor of 20 below the cutoff, so the high-pass
// gives about -26 dB there. Each filter can be reused for a second tone because sineGainDb skips
// the settling time.
TEST(OnePole, LowAndHighPassSplitTheSignal) {
    OnePole low(OnePole::Kind::LowPass, 1000.0);
    OnePole high(OnePole::Kind::HighPass, 1000.0);
    EXPECT_NEAR(sineGainDb(low, 50.0), 0.0, 0.1);
    EXPECT_LT(sineGainDb(low, 15000.0), -20.0);
    EXPECT_NEAR(sineGainDb(high, 15000.0), 0.0, 1.0);
    EXPECT_LT(sineGainDb(high, 50.0), -20.0);
}

TEST(Oscillator, RunsAtItsFrequencyWithinRange) {
    for (Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(waveform));
        Oscillator osc(waveform, 0.1);
        int crossings = 0;
        double previous = osc.next(440.0);
        double largest = std::abs(previous);
        for (int i = 1; i < kSampleRate; ++i) {
            const double value = osc.next(440.0);
            // Zero counts as positive, so a wave landing exactly on it is counted once: -0.1, 0,
            // 0.1 is one crossing. Two per cycle make 880 in a second at 440 Hz.
            if ((previous < 0.0) != (value < 0.0)) ++crossings;
            largest = std::max(largest, std::abs(value));
            previous = value;
        }
        EXPECT_NEAR(crossings, 880, 2);
        EXPECT_LE(largest, 1.1);
        EXPECT_GT(largest, 0.9);
    }
}

TEST(Oscillator, SawAndSquareAreBandLimited) {
    // A 5 kHz saw has harmonics far above Nyquist; without band limiting the 8th (40 kHz) folds
    // back to 4.1 kHz at about -18 dB below the fundamental. The 7th of a 4.5 kHz square folds
    // back to 12.6 kHz likewise.
    struct Case {
        Waveform waveform;
        double frequency;
        double alias;
    };
    for (const Case& c : {Case{Waveform::Saw, 5000.0, 4100.0}, Case{Waveform::Square, 4500.0, 12600.0}}) {
        Oscillator osc(c.waveform);
        std::vector<double> signal(kSampleRate);
        for (double& s : signal) s = osc.next(c.frequency);
        const double fundamental = toneLevelDb(signal, c.frequency);
        // Without band limiting these harmonics would sit at 1/8 and 1/7 of the fundamental, about
        // -18 and -17 dB, so -30 demands at least 12 dB of suppression.
        EXPECT_LT(toneLevelDb(signal, c.alias) - fundamental, -30.0) << static_cast<int>(c.waveform);
    }
}

TEST(Oscillator, NoteFrequencies) {
    EXPECT_DOUBLE_EQ(noteFrequency(69.0), 440.0);
    EXPECT_NEAR(noteFrequency(60.0), 261.6256, 1e-3);
    EXPECT_NEAR(noteFrequency(81.0), 880.0, 1e-9);
}

TEST(Envelope, ShapesANoteWithoutSteps) {
    const Envelope env{.attack = 0.01, .decay = 0.1, .sustain = 0.5, .release = 0.2};
    const double held = 0.5;
    EXPECT_EQ(env.at(-0.001, held), 0.0);
    EXPECT_EQ(env.at(0.0, held), 0.0);
    EXPECT_NEAR(env.at(0.01, held), 1.0, 1e-9);
    EXPECT_NEAR(env.at(0.3, held), 0.5, 0.01);
    EXPECT_LT(env.at(env.end(held), held), 1e-12);
    EXPECT_EQ(env.at(env.end(held) + 1.0, held), 0.0);
    // No jump anywhere, including key-up and the end of the release: a jump would click.
    double previous = 0.0;
    double largestStep = 0.0;
    for (std::size_t i = 1; i <= framesFor(env.end(held) + 0.01); ++i) {
        const double level = env.at(static_cast<double>(i) / kSampleRateF, held);
        largestStep = std::max(largestStep, std::abs(level - previous));
        previous = level;
    }
    EXPECT_LT(largestStep, 0.01);
}

TEST(Envelope, ReleaseBeforeAttackEndsFromWhereItWas) {
    const Envelope env{.attack = 0.1, .decay = 0.1, .sustain = 1.0, .release = 0.05};
    // Key-up at 0.05 s cuts the 0.1 s attack halfway, at level 0.5. The release must start from
    // there, not from the sustain level of 1, and reach zero 0.05 s later.
    EXPECT_NEAR(env.at(0.05, 0.05), 0.5, 1e-9);
    EXPECT_LT(env.at(0.0501, 0.05), 0.5);
    EXPECT_EQ(env.at(0.1, 0.05), 0.0);
}

TEST(Noise, SeededAndEvenlySpread) {
    Noise a(7);
    Noise b(7);
    Noise c(8);
    int same = 0;
    double sum = 0.0;
    double squares = 0.0;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) {
        const double x = a.next();
        ASSERT_EQ(x, b.next());
        if (x == c.next()) ++same;
        ASSERT_GE(x, -1.0);
        ASSERT_LT(x, 1.0);
        sum += x;
        squares += x * x;
    }
    EXPECT_EQ(same, 0);
    // Values spread evenly over [-1, 1) have mean 0 and mean square 1/3. Over 100000 draws chance
    // moves the mean by about 0.002, so 0.01 is ample.
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_NEAR(squares / kCount, 1.0 / 3.0, 0.01);
}

TEST(Reverb, TailRingsThenDiesAway) {
    constexpr double kDecay = 1.0;
    Reverb reverb(kDecay, 20000.0);
    std::vector<double> response(framesFor(2.5 * kDecay));
    for (std::size_t i = 0; i < response.size(); ++i) response[i] = reverb.process(i == 0 ? 1.0 : 0.0);
    auto windowRms = [&](double from) {
        double sum = 0.0;
        const std::size_t start = framesFor(from);
        const std::size_t length = framesFor(0.1);
        for (std::size_t i = start; i < start + length; ++i) sum += response[i] * response[i];
        return gainToDb(std::sqrt(sum / static_cast<double>(length)));
    };
    const double early = windowRms(0.05);
    // The later windows are measured relative to this one, so it must not be near silence itself.
    EXPECT_GT(early, -60.0);
    // Still ringing a quarter of the way in, about 60 dB down at the decay time.
    EXPECT_GT(windowRms(0.25 * kDecay) - early, -30.0);
    // The two windows start 0.95 s apart, which at 60 dB per second is about -57 dB.
    EXPECT_NEAR(windowRms(kDecay) - early, -55.0, 10.0);
    EXPECT_LT(windowRms(2.2 * kDecay) - early, -90.0);
}

TEST(Reverb, EchoRepeatsAtItsDelayAndFades) {
    Audio audio = silence(0.05);
    audio.samples[0] = 1.0;
    addEcho(audio, 0.1, 0.5, 0.8, 0.3);
    ASSERT_EQ(audio.frames(), framesFor(0.35));
    const std::size_t delay = framesFor(0.1);
    EXPECT_EQ(audio.samples[0], 1.0);
    EXPECT_NEAR(audio.samples[delay], 0.8, 1e-12);
    EXPECT_EQ(audio.samples[delay - 1], 0.0);
    // Each further repeat is quieter by about the feedback (a little darker too).
    auto around = [&](std::size_t at) {
        // Later repeats are spread over several samples, so they are compared by their sum: 0.8,
        // then about 0.4, then 0.2.
        double sum = 0.0;
        for (std::size_t i = at; i < at + 200; ++i) sum += audio.samples[i];
        return sum;
    };
    EXPECT_NEAR(around(2 * delay) / 0.8, 0.5, 0.05);
    EXPECT_NEAR(around(3 * delay) / around(2 * delay), 0.5, 0.05);
}

TEST(Audio, MixesMonoIntoStereoWithPan) {
    Audio mono = silence(0.01);
    std::fill(mono.samples.begin(), mono.samples.end(), 0.5);
    Audio stereo = silence(0.0, 2);
    mixInto(stereo, mono, 0.01, 1.0, -1.0);
    ASSERT_EQ(stereo.frames(), framesFor(0.02));
    EXPECT_EQ(stereo.samples[0], 0.0);
    const std::size_t at = framesFor(0.01) * 2;
    // Samples are interleaved, left first. Hard left puts sqrt(2) times the sample on the left and
    // nothing on the right; the centred mix below then adds the plain 0.5 to that empty right
    // channel.
    EXPECT_NEAR(stereo.samples[at], 0.5 * std::numbers::sqrt2, 1e-12);
    EXPECT_NEAR(stereo.samples[at + 1], 0.0, 1e-12);
    mixInto(stereo, mono, 0.01);
    EXPECT_NEAR(stereo.samples[at + 1], 0.5, 1e-12);
}

TEST(Audio, LimiterHoldsPeaksAndLeavesTheRest) {
    Audio audio = silence(0.2);
    Oscillator sine(Waveform::Sine);
    for (double& s : audio.samples) s = 0.3 * sine.next(200.0);
    const std::size_t spike = framesFor(0.1);
    audio.samples[spike] = 2.0;
    // The spike needs a gain of 0.9 / 2.0 = 0.45 and the 0.3 sine needs none, so away from the
    // spike the result should match this copy.
    const Audio before = audio;
    limitPeaks(audio, 0.9, 0.005);
    EXPECT_LE(peak(audio), 0.9 + 1e-12);
    EXPECT_NEAR(audio.samples[spike], 0.9, 1e-12);
    // The gain ramps down only just before the spike and is back well within 50 ms after it.
    for (std::size_t i : {std::size_t{0}, spike - framesFor(0.002), spike + framesFor(0.05)}) {
        EXPECT_NEAR(audio.samples[i], before.samples[i], 1e-3) << i;
    }
}

TEST(Audio, LevelEffectMeetsPeakAndLoudness) {
    // A loud steady tone is turned down to the loudness; a lone click is held by its peak.
    Audio tone = silence(0.3);
    Oscillator sine(Waveform::Sine);
    for (double& s : tone.samples) s = 0.99 * sine.next(440.0);
    // The tone starts near -3 dB RMS, so the loudness target sets the gain. A sine peaks 3 dB
    // above its RMS, which leaves this one near -9 dB, clear of the -1 dB peak limit.
    levelEffect(tone, -1.0, -12.0, 8.0);
    EXPECT_NEAR(gainToDb(loudestWindowRms(tone)), -12.0, 0.01);
    EXPECT_LT(gainToDb(peak(tone)), -1.0);

    Audio click = silence(0.3);
    click.samples[100] = 0.2;
    levelEffect(click, -1.0, -12.0, 8.0);
    EXPECT_NEAR(gainToDb(peak(click)), -1.0, 1e-9);
}

}  // namespace
}  // namespace assetgen::sound
