#pragma once

namespace assetgen::sound {

// A second-order filter (low-pass, high-pass, band-pass, peaking) in direct form I. The
// coefficients can be changed on every sample while the state stays, so a filter can sweep.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };

    Biquad() = default;
    Biquad(Kind kind, double frequency, double q, double gainDb = 0.0);

    // Recomputes the coefficients; the frequency is clamped below Nyquist.
    void set(Kind kind, double frequency, double q, double gainDb = 0.0);
    [[nodiscard]] double process(double in);
    void reset();

private:
    double m_b0 = 1.0;
    double m_b1 = 0.0;
    double m_b2 = 0.0;
    double m_a1 = 0.0;
    double m_a2 = 0.0;
    double m_x1 = 0.0;
    double m_x2 = 0.0;
    double m_y1 = 0.0;
    double m_y2 = 0.0;
};

}  // namespace assetgen::sound
