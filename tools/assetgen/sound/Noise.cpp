#include "sound/Noise.h"

namespace assetgen::sound {

Noise::Noise(std::uint64_t seed) {
    // Spread the seed first (splitmix64 step) so nearby seeds give unrelated streams; zero is not
    // a valid xorshift state.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    m_state = z == 0 ? 1 : z;
}

double Noise::unit() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t value = m_state * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(value >> 11) * (1.0 / 9007199254740992.0);
}

double Noise::next() { return unit() * 2.0 - 1.0; }

}  // namespace assetgen::sound
