#pragma once

#include <cstdint>

namespace assetgen::sound {

// White noise from a fixed seed, so every run renders the same hiss, brush and chip scatter.
// xorshift64*: small, fast, and good enough for audio and for spreading hits in time.
class Noise {
public:
    explicit Noise(std::uint64_t seed);

    // Uniform in -1..1.
    [[nodiscard]] double next();
    // Uniform in 0..1.
    [[nodiscard]] double unit();
    // Uniform in lo..hi.
    [[nodiscard]] double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t m_state = 1;
};

}  // namespace assetgen::sound
