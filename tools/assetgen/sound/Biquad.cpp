/*
 * Turns a filter kind, frequency and Q into five normalised coefficients, then filters one sample
 * per call. Changing coefficients leaves the past two inputs and outputs alone, so each instance
 * must be fed a single stream in order.
 */
#include "sound/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/Audio.h"

namespace assetgen::sound {

Biquad::Biquad(Kind kind, double frequency, double q, double gainDb) { set(kind, frequency, q, gainDb); }

void Biquad::set(Kind kind, double frequency, double q, double gainDb) {
    // The upper limit, 21609 Hz, keeps w below pi, so alpha stays positive and a0 above 1.
    const double f = std::clamp(frequency, 10.0, kSampleRateF * 0.49);
    const double w = 2.0 * std::numbers::pi * f / kSampleRateF;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a0 = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            b2 = b0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha;
            break;
        case Kind::HighPass:
            b0 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            b2 = b0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha;
            break;
        case Kind::BandPass:
            // Unity gain at the centre frequency.
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha;
            break;
        case Kind::Peak: {
            // Dividing by 40 gives the square root of the gain, because a shapes both numerator
            // and denominator: 6 dB gives a near 1.41 and a centre gain of a * a, about 2.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1.0 + alpha * a;
            b1 = -2.0 * cosW;
            b2 = 1.0 - alpha * a;
            a0 = 1.0 + alpha / a;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha / a;
            break;
        }
    }
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

double Biquad::process(double in) {
    const double out = m_b0 * in + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older value moves first, or the previous sample would be lost.
    m_x2 = m_x1;
    m_x1 = in;
    m_y2 = m_y1;
    m_y1 = out;
    return out;
}

// Clears only the history; the coefficients stay.
void Biquad::reset() { m_x1 = m_x2 = m_y1 = m_y2 = 0.0; }

}  // namespace assetgen::sound
