#pragma once

#include <cstdint>
#include <random>

#include "engine/UniformRandom.h"

namespace engine {

// The real generator behind sharedRandom(): a Mersenne twister, so a given seed replays a game.
class MtUniformRandom final : public UniformRandom {
public:
    explicit MtUniformRandom(std::uint32_t seed = std::mt19937::default_seed) : m_engine(seed) {}

    [[nodiscard]] int uniformInt(int a, int b) override;
    [[nodiscard]] double uniformReal() override;

    void seed(std::uint32_t seed) { m_engine.seed(seed); }

private:
    std::mt19937 m_engine;
};

}  // namespace engine
