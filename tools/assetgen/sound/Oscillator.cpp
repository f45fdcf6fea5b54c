/*
 * Reads a waveform from a phase counted in cycles, then advances the phase by frequency over
 * sample rate, so the pitch can change between samples without a jump in phase.
 */
#include "sound/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/Audio.h"

namespace assetgen::sound {
namespace {

// Smooths the jump of a saw or square over the sample it happens in.
double polyBlep(double t, double dt) {
    // Just after the jump the correction rises from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 to 1. A dt of 0 gets no correction, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Using floor brings negative phases into range too: -0.25 becomes 0.75.
double wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

Oscillator::Oscillator(Waveform waveform, double startPhase)
    : m_waveform(waveform), m_phase(wrap(startPhase)) {}

double Oscillator::next(double frequency) {
    const double dt = std::min(std::abs(frequency) / kSampleRateF, 0.5);
    const double t = m_phase;
    double value = 0.0;
    switch (m_waveform) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Triangle:
            value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
        case Waveform::Square:
            // The square jumps up at phase 0 and down at 0.5, so the second correction is shifted
            // half a cycle and subtracted.
            value = (t < 0.5 ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(wrap(t + 0.5), dt);
            break;
        case Waveform::Saw:
            value = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
    }
    m_phase = wrap(m_phase + frequency / kSampleRateF);
    return value;
}

double Oscillator::nextPhaseModulated(double frequency, double phaseOffset) {
    const double value = std::sin(2.0 * std::numbers::pi * (m_phase + phaseOffset));
    m_phase = wrap(m_phase + frequency / kSampleRateF);
    return value;
}

// Twelve notes double the frequency: note 81 gives 880 Hz.
double noteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace assetgen::sound
