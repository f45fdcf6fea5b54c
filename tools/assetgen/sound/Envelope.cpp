#include "sound/Envelope.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {
namespace {

// ln(100): after one time span an exponential has fallen to 1 %.
constexpr double kFall = 4.605170186;

double heldLevel(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    const double since = t - e.attack;
    return e.sustain + (1.0 - e.sustain) * std::exp(-kFall * since / std::max(e.decay, 1e-6));
}

}  // namespace

double Envelope::at(double t, double held) const {
    if (t < 0.0) return 0.0;
    if (t < held) return heldLevel(*this, t);
    const double since = t - held;
    if (since >= release) return 0.0;
    const double fromLevel = heldLevel(*this, held);
    const double x = since / std::max(release, 1e-6);
    // Exponential fall shaped by a linear ramp, which pins the very end to zero.
    return fromLevel * std::exp(-kFall * x) * (1.0 - x);
}

}  // namespace assetgen::sound
