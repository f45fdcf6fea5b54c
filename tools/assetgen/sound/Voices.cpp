/*
 * Synthesises single instrument notes. Each function sets up its oscillators, filters and envelope
 * as locals, then gives renderLayer a length in seconds and a lambda that turns the time t into
 * one sample. The lambdas advance those locals by reference, so they rely on being called once per
 * frame in time order. Functions taking a Noise draw from the caller's generator, so the order in
 * which notes are rendered changes how they sound.
 */
#include "sound/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sound/Biquad.h"
#include "sound/Noise.h"
#include "sound/OnePole.h"
#include "sound/Oscillator.h"
#include "sound/Render.h"

namespace assetgen::sound {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

Audio brassNote(double note, double held, double brightness) {
    const Envelope env{.attack = 0.025, .decay = 0.35, .sustain = 0.75, .release = 0.25};
    const double f = noteFrequency(note);
    Oscillator sawA(Waveform::Saw, 0.0);
    Oscillator sawB(Waveform::Saw, 0.37);
    Oscillator vibrato(Waveform::Sine);
    Biquad filter;
    return renderLayer(env.end(held) + 0.01, [&](double t) {
        const double level = env.at(t, held);
        // Vibrato only once the note has sounded a while, as a player would.
        const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        // Depth is 0 until 0.25 s and full at 0.55 s; at 0.4 s it is 0.002. Both saws share the
        // wobble, so the ratio between them holds.
        const double wobble = 1.0 + depth * vibrato.next(5.5);
        const double raw = 0.5 * (sawA.next(f * 1.0023 * wobble) + sawB.next(f * 0.9977 * wobble));
        // The cutoff follows the envelope: at brightness 1 it is 6.5 times f at the peak and 5.25
        // times at the 0.75 sustain. It is set before process because the filter is built without
        // settings.
        filter.set(Biquad::Kind::LowPass, f * (1.5 + 5.0 * brightness * level), 0.9);
        return level * filter.process(raw);
    });
}

Audio bellNote(double note, double decaySeconds) {
    const double f = noteFrequency(note);
    Oscillator carrier(Waveform::Sine);
    Oscillator modulator(Waveform::Sine);
    Oscillator octave(Waveform::Sine, 0.25);
    return renderLayer(decaySeconds * 1.2 + 0.02, [&](double t) {
        const double attack = std::min(t / 0.002, 1.0);
        // exp(-4.6) is about 0.01, so decaySeconds is the time to fall to 1% (-40 dB). It must be
        // above zero.
        const double body = std::exp(-4.6 * t / decaySeconds);
        const double strike = std::exp(-t / 0.05);
        const double fm = carrier.nextPhaseModulated(f, 0.25 * strike * modulator.next(f * 3.5));
        // body multiplies this again below, so the octave fades three times as fast as the carrier
        // and reaches 1% at a third of decaySeconds.
        const double value = fm + 0.3 * std::exp(-4.6 * t / (decaySeconds * 0.5)) * octave.next(f * 2.0);
        // The last 20 ms close to exact silence.
        const double end = std::clamp((decaySeconds * 1.2 + 0.02 - t) / 0.02, 0.0, 1.0);
        return attack * body * end * value * 0.8;
    });
}

Audio chipClack(Noise& noise, double size) {
    // Smaller chips ring higher; every clack detunes a little so a pile never sounds looped.
    const double tune = (1.0 + 0.06 * noise.next()) / size;
    // size divides every pitch and must not be zero. At size 1 this band lies between 2162 and
    // 2438 Hz; at size 2 it is an octave lower.
    Biquad low(Biquad::Kind::BandPass, 2300.0 * tune, 14.0);
    Biquad mid(Biquad::Kind::BandPass, 3850.0 * tune, 16.0);
    Biquad high(Biquad::Kind::BandPass, 5600.0 * tune, 12.0);
    Biquad body(Biquad::Kind::BandPass, 900.0 * tune, 2.0);
    return renderLayer(0.06, [&](double t) {
        // Noise is drawn only during the first 1.5 ms. After that the filters are fed zeros but
        // must still run, since the clack is their ringing.
        const double burst = t < 0.0015 ? noise.next() * (1.0 - t / 0.0015) : 0.0;
        const double ring = 3.2 * low.process(burst) + 2.6 * mid.process(burst) + 1.6 * high.process(burst);
        const double thock = 0.9 * body.process(burst);
        return (ring + thock + 0.1 * burst) * std::exp(-t / 0.018);
    });
}

Audio coinPing(double frequency, double decaySeconds) {
    Oscillator first(Waveform::Sine);
    Oscillator second(Waveform::Sine, 0.4);
    return renderLayer(decaySeconds * 1.3, [&](double t) {
        const double attack = std::min(t / 0.001, 1.0);
        // At 1.3 times decaySeconds the first partial is still at about 0.25%; this 10 ms ramp
        // takes it to zero.
        const double fade = std::clamp((decaySeconds * 1.3 - t) / 0.01, 0.0, 1.0);
        const double value = first.next(frequency) * std::exp(-4.6 * t / decaySeconds) +
                             0.5 * second.next(frequency * 2.41) * std::exp(-4.6 * t / (decaySeconds * 0.6));
        return attack * fade * value;
    });
}

Audio electricPiano(double note, double held, double velocity) {
    // Low notes ring longer, as on a real tine piano.
    const double ring = std::clamp(4.5 - (note - 48.0) * 0.06, 1.8, 5.0);
    // With no sustain the note dies away even under a held key. ring is 4.5 s at note 48 and
    // reaches its 1.8 s floor at note 93.
    const Envelope env{.attack = 0.003, .decay = ring, .sustain = 0.0, .release = 0.3};
    const double f = noteFrequency(note);
    Oscillator carrier(Waveform::Sine);
    Oscillator modulator(Waveform::Sine);
    Oscillator tine(Waveform::Sine);
    Oscillator tineModulator(Waveform::Sine);
    OnePole warmth(OnePole::Kind::LowPass, 6000.0);
    return renderLayer(env.end(held) + 0.01, [&](double t) {
        // Dividing by 2 pi turns radians into cycles. At velocity 1 the index falls from 3.6
        // towards 0.6 radians; at velocity 0 it stays at 0.6, so soft notes start duller.
        const double index = (0.6 + 3.0 * velocity * std::exp(-t / 0.35)) / kTwoPi;
        const double body = carrier.nextPhaseModulated(f, index * modulator.next(f));
        const double tineLevel = 0.35 * velocity * std::exp(-t / 0.025);
        const double bell = tine.nextPhaseModulated(f * 4.0, 0.15 * tineModulator.next(f * 14.0));
        // The envelope is applied before the filter, whose short tail runs out in the extra 10 ms.
        // Velocity 0 still sounds, at half level.
        return warmth.process(env.at(t, held) * (body + tineLevel * bell)) * (0.5 + 0.5 * velocity);
    });
}

Audio softBass(double note, double held, double velocity) {
    const Envelope env{.attack = 0.008, .decay = 0.6, .sustain = 0.55, .release = 0.09};
    const double f = noteFrequency(note);
    Oscillator sine(Waveform::Sine);
    Oscillator tri(Waveform::Triangle, 0.25);
    Biquad tone(Biquad::Kind::LowPass, 700.0, 0.7);
    return renderLayer(env.end(held) + 0.01, [&](double t) {
        const double pluck = 1.0 + 0.6 * std::exp(-t / 0.04);
        // pluck scales the triangle alone, taking it from 0.56 down to 0.35.
        const double raw = sine.next(f) + 0.35 * tri.next(f) * pluck;
        return velocity * env.at(t, held) * tone.process(raw);
    });
}

Audio mallet(double note, double held, double velocity) {
    const Envelope env{.attack = 0.002, .decay = 2.2, .sustain = 0.0, .release = 0.35};
    const double f = noteFrequency(note);
    Oscillator fundamental(Waveform::Sine);
    Oscillator partial(Waveform::Sine);
    Oscillator tremolo(Waveform::Sine);
    return renderLayer(env.end(held) + 0.01, [&](double t) {
        // The tremolo only dips: a sine between -1 and 1 gives a gain between 1 and 0.88.
        const double wobble = 1.0 - 0.12 * (0.5 + 0.5 * tremolo.next(4.8));
        const double value = fundamental.next(f) + 0.18 * std::exp(-t / 0.08) * partial.next(f * 4.0);
        return velocity * wobble * env.at(t, held) * value;
    });
}

Audio brushStroke(Noise& noise, double lengthSeconds, double centreHz) {
    Biquad band(Biquad::Kind::BandPass, centreHz, 0.8);
    OnePole airy(OnePole::Kind::HighPass, 1200.0);
    const double total = lengthSeconds + 0.02;
    return renderLayer(total, [&](double t) {
        const double rise = std::min(t / 0.012, 1.0);
        const double fall = std::exp(-4.6 * t / lengthSeconds);
        const double end = std::clamp((total - t) / 0.02, 0.0, 1.0);
        return rise * fall * end * band.process(airy.process(noise.next()));
    });
}

Audio rideTick(Noise& noise) {
    // The metal is a cluster of square waves at unrelated pitches, band-passed: it shimmers like
    // a cymbal instead of ringing one note.
    constexpr double kPartials[] = {2963.0, 3517.0, 4189.0, 4771.0, 5323.0, 6067.0};
    OnePole bright(OnePole::Kind::HighPass, 6500.0);
    std::vector<Oscillator> ring;
    // Start phases from 0.37 to 0.77 of a cycle keep the squares from switching together at the
    // start. ring and kPartials are read by the same index, and the 6.0 below must match their
    // count.
    for (double f : kPartials) ring.emplace_back(Waveform::Square, f / 7919.0);
    Biquad ringTone(Biquad::Kind::BandPass, 7000.0, 1.2);
    OnePole ringAir(OnePole::Kind::HighPass, 3500.0);
    return renderLayer(0.22, [&](double t) {
        const double attack = std::min(t / 0.001, 1.0);
        const double hiss = bright.process(noise.next()) * std::exp(-t / 0.03);
        double cluster = 0.0;
        for (std::size_t i = 0; i < ring.size(); ++i) cluster += ring[i].next(kPartials[i]);
        const double metal = ringTone.process(ringAir.process(cluster / 6.0)) * std::exp(-t / 0.07);
        // 0.22 repeats the length given to renderLayer; change both together or the ramp misses
        // the end.
        const double end = std::clamp((0.22 - t) / 0.02, 0.0, 1.0);
        return attack * end * (hiss + 0.35 * metal);
    });
}

Audio softKick() {
    Oscillator sine(Waveform::Sine);
    return renderLayer(0.35, [&](double t) {
        // The pitch falls from 90 Hz to about 65 Hz at 30 ms and levels out near 50 Hz.
        const double f = 50.0 + 40.0 * std::exp(-t / 0.03);
        const double attack = std::min(t / 0.003, 1.0);
        const double end = std::clamp((0.35 - t) / 0.03, 0.0, 1.0);
        return attack * end * std::exp(-t / 0.12) * sine.next(f);
    });
}

}  // namespace assetgen::sound
