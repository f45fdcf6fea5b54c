/*
 * Moves a running low-pass value a fixed fraction of the way towards each input; the high-pass
 * output is the input less that value.
 */
#include "sound/OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/Audio.h"

namespace assetgen::sound {

OnePole::OnePole(Kind kind, double frequency) { set(kind, frequency); }

void OnePole::set(Kind kind, double frequency) {
    m_kind = kind;
    // Stays above zero and just below half the sample rate.
    const double f = std::clamp(frequency, 1.0, kSampleRateF * 0.49);
    m_coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * f / kSampleRateF);
}

double OnePole::process(double in) {
    m_low += m_coefficient * (in - m_low);
    return m_kind == Kind::LowPass ? m_low : in - m_low;
}

}  // namespace assetgen::sound
