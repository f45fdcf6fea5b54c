#include "sound/Effects.h"

#include <algorithm>
#include <cmath>

#include "sound/Biquad.h"
#include "sound/Noise.h"
#include "sound/OnePole.h"
#include "sound/Oscillator.h"
#include "sound/Render.h"
#include "sound/Reverb.h"
#include "sound/Voices.h"

namespace assetgen::sound {
namespace {

// Exponential glide from one frequency to another over the given time, then held.
double glide(double t, double from, double to, double seconds) {
    const double x = std::clamp(t / seconds, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

// A short UI blip gliding between two pitches: the slider and confirm sounds.
Audio blip(double from, double to, double seconds, double glideSeconds, Waveform waveform) {
    Oscillator tone(waveform);
    Oscillator sine(Waveform::Sine);
    OnePole soften(OnePole::Kind::LowPass, 5000.0);
    return renderLayer(seconds, [&](double t) {
        const double f = glide(t, from, to, glideSeconds);
        const double level = std::min(t / 0.002, 1.0) * std::exp(-t / (seconds * 0.3));
        return level * soften.process(0.6 * tone.next(f) + 0.4 * sine.next(f));
    });
}

}  // namespace

Audio renderButton() {
    // A short rounded "tock": a falling pitch blip over a soft low body and a tiny click.
    Noise noise(11);
    Oscillator tone(Waveform::Sine);
    Oscillator body(Waveform::Sine);
    Biquad click(Biquad::Kind::BandPass, 4200.0, 1.5);
    return renderLayer(0.09, [&](double t) {
        const double f = 1250.0 + 900.0 * std::exp(-t / 0.004);
        return 0.8 * std::exp(-t / 0.018) * tone.next(f) + 0.45 * std::exp(-t / 0.012) * body.next(430.0) +
               0.6 * std::exp(-t / 0.002) * click.process(noise.next());
    });
}

Audio renderCardSend() {
    // The card slides over the felt (band-passed noise sweeping up as it speeds), then lands.
    Noise noise(21);
    Biquad slide;
    Biquad land(Biquad::Kind::LowPass, 900.0, 0.7);
    Oscillator thud(Waveform::Sine);
    constexpr double kLanding = 0.14;
    return renderLayer(0.26, [&](double t) {
        slide.set(Biquad::Kind::BandPass, glide(t, 1500.0, 4500.0, kLanding), 0.9);
        const double swell = t < kLanding ? std::pow(t / kLanding, 1.5) : std::exp(-(t - kLanding) / 0.02);
        double value = 0.9 * swell * slide.process(noise.next());
        if (t >= kLanding) {
            const double since = t - kLanding;
            value += 0.9 * std::exp(-since / 0.012) * land.process(noise.next()) +
                     0.35 * std::exp(-since / 0.025) * thud.next(170.0);
        }
        return value;
    });
}

Audio renderCardFlip() {
    // The snap of a card turned against the thumb: a sharp crack, a smaller flap, a breath of air.
    Noise noise(31);
    Biquad crack(Biquad::Kind::HighPass, 1600.0, 0.7);
    Biquad paper(Biquad::Kind::BandPass, 3000.0, 2.5);
    Biquad air(Biquad::Kind::BandPass, 2200.0, 0.7);
    constexpr double kFlap = 0.03;
    return renderLayer(0.16, [&](double t) {
        const double n = noise.next();
        double hit = std::exp(-t / 0.004);
        if (t >= kFlap) hit += 0.45 * std::exp(-(t - kFlap) / 0.005);
        const double whoosh = std::sin(std::clamp(t / 0.09, 0.0, 1.0) * 3.14159265) * 0.12;
        return hit * (0.8 * crack.process(n) + 1.6 * paper.process(n)) + whoosh * air.process(n);
    });
}

Audio renderChipAdd() {
    // A few chips clacked onto the winner's stack.
    Noise noise(41);
    Audio out = silence(0.3);
    const double times[] = {0.0, 0.062, 0.108, 0.165};
    const double gains[] = {1.0, 0.8, 0.62, 0.35};
    for (int i = 0; i < 4; ++i) mixInto(out, chipClack(noise, 1.0), times[i], gains[i]);
    addReverb(out, 0.35, 0.12, 0.15);
    return out;
}

Audio renderChipSend() {
    // A handful of chips tumbling into the pot: many clacks at scattered times, dying away, over
    // the soft slide of the pile on the felt.
    Noise noise(51);
    Audio out = silence(0.45);
    double at = 0.0;
    for (int i = 0; i < 10; ++i) {
        const double gain = (1.0 - 0.07 * i) * noise.range(0.6, 1.0);
        mixInto(out, chipClack(noise, noise.range(0.92, 1.08)), at, gain);
        at += noise.range(0.018, 0.038);
    }
    Biquad felt(Biquad::Kind::LowPass, 2500.0, 0.7);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRateF;
        const double level = 0.12 * std::min(t / 0.01, 1.0) * std::exp(-t / 0.09);
        out.samples[i] += level * felt.process(noise.next());
    }
    addReverb(out, 0.35, 0.12, 0.12);
    return out;
}

Audio renderTurn() {
    // A soft two-note chime, rising a fourth: "your move".
    Audio out = silence(0.2);
    mixInto(out, bellNote(79.0, 0.55), 0.0, 0.7);
    mixInto(out, bellNote(84.0, 0.7), 0.13, 0.8);
    addReverb(out, 0.9, 0.2, 0.3);
    return out;
}

Audio renderWin() {
    // Brass fanfare: a quick rising arpeggio into a held major chord, with a sparkle of bells.
    Audio out = silence(0.5);
    const double arpeggio[] = {72.0, 76.0, 79.0};
    for (int i = 0; i < 3; ++i) mixInto(out, brassNote(arpeggio[i], 0.085, 0.8), 0.09 * i, 0.5);
    const double chord[] = {72.0, 76.0, 79.0, 84.0};
    for (double note : chord) mixInto(out, brassNote(note, 0.85, 1.0), 0.3, 0.32);
    const double sparkle[] = {96.0, 100.0, 103.0, 108.0};
    for (int i = 0; i < 4; ++i) mixInto(out, bellNote(sparkle[i], 0.5), 0.32 + 0.06 * i, 0.12);
    addReverb(out, 1.2, 0.25, 0.5);
    return out;
}

Audio renderAllIn() {
    // A dramatic sting: a deep impact under a minor chord that sags a semitone as it fades.
    Oscillator boom(Waveform::Sine);
    Noise noise(61);
    OnePole dull(OnePole::Kind::LowPass, 500.0);
    Audio out = renderLayer(0.6, [&](double t) {
        const double f = glide(t, 110.0, 42.0, 0.3);
        return 0.7 * std::exp(-t / 0.3) * boom.next(f) +
               0.6 * std::exp(-t / 0.04) * dull.process(noise.next());
    });
    const double chord[] = {62.0, 65.0, 69.0, 74.0};
    for (double note : chord) {
        Audio voice = silence(1.5);
        Oscillator sawA(Waveform::Saw, note / 100.0);
        Oscillator sawB(Waveform::Saw, note / 37.0);
        Biquad filter;
        const Envelope env{.attack = 0.02, .decay = 0.5, .sustain = 0.6, .release = 0.7};
        const double f = noteFrequency(note);
        for (std::size_t i = 0; i < voice.samples.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRateF;
            const double bend = glide(std::max(t - 0.45, 0.0), 1.0, 0.9439, 0.6);
            const double level = env.at(t, 0.65);
            filter.set(Biquad::Kind::LowPass, f * (1.5 + 5.0 * level), 0.8);
            voice.samples[i] =
                level * filter.process(0.5 * (sawA.next(f * bend * 1.003) + sawB.next(f * bend * 0.997)));
        }
        mixInto(out, voice, 0.0, 0.42);
    }
    addReverb(out, 1.5, 0.3, 0.6);
    return out;
}

Audio renderMoneyUp() { return blip(620.0, 980.0, 0.08, 0.05, Waveform::Triangle); }

Audio renderMoneyDown() { return blip(980.0, 620.0, 0.08, 0.05, Waveform::Triangle); }

Audio renderMaxAll() {
    // Power-up: a rising saw sweep whose filter opens, landing on a bright bell chord.
    Oscillator sawA(Waveform::Saw);
    Oscillator sawB(Waveform::Saw, 0.5);
    Biquad filter;
    constexpr double kRise = 0.3;
    Audio out = renderLayer(0.36, [&](double t) {
        const double f = glide(t, 220.0, 880.0, kRise);
        filter.set(Biquad::Kind::LowPass, glide(t, 600.0, 6000.0, kRise), 1.2);
        const double level = t < kRise ? std::pow(t / kRise, 2.0) : std::exp(-(t - kRise) / 0.015);
        return 0.5 * level * filter.process(sawA.next(f * 1.004) + sawB.next(f * 0.996));
    });
    const double chord[] = {84.0, 88.0, 91.0, 96.0};
    for (int i = 0; i < 4; ++i) mixInto(out, bellNote(chord[i], 0.6), kRise - 0.01 + 0.015 * i, 0.35);
    // A quick echo makes the top chord bounce, as if the slider hit a stop.
    addEcho(out, 0.09, 0.3, 0.3, 0.25);
    addReverb(out, 0.8, 0.2, 0.3);
    return out;
}

Audio renderPopup() {
    // A round "bloop" rising quickly, like a bubble surfacing.
    Oscillator tone(Waveform::Sine);
    Oscillator harmonic(Waveform::Sine);
    Audio out = renderLayer(0.16, [&](double t) {
        const double f = glide(t, 320.0, 880.0, 0.045);
        const double level = std::min(t / 0.004, 1.0) * std::exp(-t / 0.045);
        return level * (tone.next(f) + 0.2 * harmonic.next(2.0 * f));
    });
    addReverb(out, 0.4, 0.1, 0.1);
    return out;
}

Audio renderSlotSpin() {
    // One ratchet click of the mini-game reels; the game repeats it every tenth of a second, so
    // it is over well inside 0.1 s.
    Noise noise(71);
    Biquad metal(Biquad::Kind::BandPass, 2600.0, 4.0);
    Oscillator thump(Waveform::Sine);
    return renderLayer(0.085, [&](double t) {
        return 1.2 * std::exp(-t / 0.006) * metal.process(noise.next()) +
               0.4 * std::exp(-t / 0.01) * thump.next(260.0);
    });
}

Audio renderSlotResult() {
    // Payout: a quick rising bell arpeggio and a shower of coins.
    Noise noise(81);
    Audio out = silence(0.3);
    const double arpeggio[] = {84.0, 88.0, 91.0, 96.0};
    for (int i = 0; i < 4; ++i) mixInto(out, bellNote(arpeggio[i], 0.7), 0.07 * i, 0.45);
    for (int i = 0; i < 16; ++i) {
        const double at = noise.range(0.05, 0.75);
        mixInto(out, coinPing(noise.range(3000.0, 6000.0), 0.07), at, noise.range(0.08, 0.18));
    }
    addReverb(out, 1.0, 0.22, 0.4);
    return out;
}

Audio renderWheelTick() {
    // The wheel's flapper hitting a peg: short and woody, lower than the reel click.
    Noise noise(91);
    Biquad wood(Biquad::Kind::BandPass, 1100.0, 6.0);
    Oscillator knock(Waveform::Sine);
    return renderLayer(0.05, [&](double t) {
        const double n = noise.next();
        return 2.0 * std::exp(-t / 0.008) * wood.process(n) + 0.5 * std::exp(-t / 0.012) * knock.next(850.0) +
               0.2 * std::exp(-t / 0.0008) * n;
    });
}

Audio renderReelStart() {
    // Suspense while the bonus reel spins up: blips climbing a pentatonic scale over a rising
    // whoosh.
    const double scale[] = {67.0, 69.0, 72.0, 74.0, 76.0, 79.0, 81.0, 84.0, 86.0, 88.0, 91.0, 93.0};
    Audio out = silence(1.3);
    constexpr double kStep = 0.065;
    for (int i = 0; i < 18; ++i) {
        const double note = scale[i % 12] + (i >= 12 ? 12.0 : 0.0);
        const double f = noteFrequency(note);
        Audio step = blip(f, f, 0.06, 0.01, Waveform::Square);
        mixInto(out, step, kStep * i, 0.28 + 0.02 * std::min(i, 10));
    }
    Noise noise(101);
    Biquad rush;
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRateF;
        rush.set(Biquad::Kind::BandPass, glide(t, 600.0, 5000.0, 1.2), 1.0);
        const double level = 0.25 * std::min(t / 1.1, 1.0) * std::clamp((1.3 - t) / 0.15, 0.0, 1.0);
        out.samples[i] += level * rush.process(noise.next());
    }
    addReverb(out, 0.7, 0.15, 0.25);
    return out;
}

Audio renderReelResult() {
    // The bonus reel lands: a low hit, a wide bell chord struck at once over a brass root and
    // fifth, and a glitter of high pings as it rings out.
    Noise noise(111);
    Oscillator boom(Waveform::Sine);
    OnePole airTone(OnePole::Kind::HighPass, 6000.0);
    Audio out = renderLayer(0.6, [&](double t) {
        const double f = glide(t, 160.0, 60.0, 0.15);
        return 0.8 * std::exp(-t / 0.12) * boom.next(f) +
               0.12 * std::min(t / 0.005, 1.0) * std::exp(-t / 0.08) * airTone.process(noise.next());
    });
    const double chord[] = {72.0, 76.0, 79.0, 83.0, 86.0, 91.0};
    for (double note : chord) mixInto(out, bellNote(note, 1.1), 0.0, 0.3);
    mixInto(out, brassNote(60.0, 0.5, 0.8), 0.0, 0.35);
    mixInto(out, brassNote(67.0, 0.5, 0.8), 0.0, 0.3);
    for (int i = 0; i < 10; ++i) {
        mixInto(out, coinPing(noise.range(6000.0, 9000.0), 0.05), noise.range(0.05, 0.6),
                noise.range(0.04, 0.09));
    }
    addReverb(out, 1.3, 0.25, 0.5);
    return out;
}

Audio renderCommandConfirm() {
    // Two quick rising steps: accepted.
    Audio out = blip(987.8, 987.8, 0.06, 0.01, Waveform::Triangle);
    mixInto(out, blip(1318.5, 1318.5, 0.08, 0.01, Waveform::Triangle), 0.05, 0.9);
    return out;
}

Audio renderCommandToggle() {
    // A soft FM tick, rounder than the button.
    Oscillator carrier(Waveform::Sine);
    Oscillator modulator(Waveform::Sine);
    return renderLayer(0.1, [&](double t) {
        const double index = 0.25 * std::exp(-t / 0.015);
        const double level = std::min(t / 0.002, 1.0) * std::exp(-t / 0.025);
        return level * carrier.nextPhaseModulated(740.0, index * modulator.next(1480.0));
    });
}

Audio renderError() {
    // Two low, buzzy pulses: "no".
    Oscillator a(Waveform::Square);
    Oscillator b(Waveform::Square, 0.3);
    Biquad tone(Biquad::Kind::LowPass, 1800.0, 0.7);
    const Envelope env{.attack = 0.005, .decay = 0.1, .sustain = 0.8, .release = 0.03};
    return renderLayer(0.34, [&](double t) {
        const double pulse = std::max(env.at(t, 0.12), env.at(t - 0.17, 0.12));
        return 0.5 * pulse * tone.process(a.next(155.0) + b.next(160.0));
    });
}

}  // namespace assetgen::sound
