#pragma once

namespace assetgen::sound {

// A first-order low-pass or high-pass: gentle tone shaping for noise and the reverb's damping.
class OnePole {
public:
    enum class Kind { LowPass, HighPass };

    OnePole() = default;
    OnePole(Kind kind, double frequency);

    void set(Kind kind, double frequency);
    [[nodiscard]] double process(double in);

private:
    Kind m_kind = Kind::LowPass;
    double m_coefficient = 0.0;
    double m_low = 0.0;
};

}  // namespace assetgen::sound
