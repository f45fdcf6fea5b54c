#pragma once

#include <cstdint>

namespace engine {

// The engine's shared uniform generator: computer stacks, portraits, seat refills, thinking time
// and betting draws come from it. It never shares state with the standard rand().
class UniformRandom {
public:
    virtual ~UniformRandom() = default;

    // A whole number in the closed range [a, b]. When a > b the bounds are swapped, so a caller's
    // reversed range still yields a value between the two.
    [[nodiscard]] virtual int uniformInt(int a, int b) = 0;
    // A real number in [0, 1).
    [[nodiscard]] virtual double uniformReal() = 0;
};

// The shared generator the game draws from. Defaults to an MtUniformRandom seeded once from
// std::random_device; a test installs its own (ScriptedUniformRandom) with setSharedRandom.
[[nodiscard]] UniformRandom& sharedRandom();
// nullptr restores the default generator. The caller keeps ownership and keeps it alive.
void setSharedRandom(UniformRandom* random);
// Restarts the default generator from a seed (--seed N) and makes it the shared one again.
void seedSharedRandom(std::uint32_t seed);

}  // namespace engine
