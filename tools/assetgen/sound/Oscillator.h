#pragma once

namespace assetgen::sound {

enum class Waveform { Sine, Triangle, Square, Saw };

// A phase-accumulating oscillator. Square and saw are band-limited (polyBLEP), so high notes and
// sweeps do not fold back as harsh aliasing; the frequency may change on every sample.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, double startPhase = 0.0);

    // The next sample at this frequency in Hz, in -1..1.
    [[nodiscard]] double next(double frequency);
    // A sine with its phase pushed by phaseOffset (in cycles): the carrier of simple FM.
    [[nodiscard]] double nextPhaseModulated(double frequency, double phaseOffset);

    [[nodiscard]] double phase() const { return m_phase; }

private:
    Waveform m_waveform = Waveform::Sine;
    double m_phase = 0.0;  // cycles, 0..1
};

// Note number to frequency, with A4 = note 69 = 440 Hz.
[[nodiscard]] double noteFrequency(double note);

}  // namespace assetgen::sound
