#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/UniformRandom.h"

namespace engine {

// A generator for tests: hands out the listed values in order and then repeats the last one, so a
// test writes down exactly the draws a computer player will make. Ints and reals have separate lists.
// A scripted int outside the asked range is clamped into it; with no ints listed the low bound is
// returned, with no reals listed 0.0. Reals are returned exactly as listed.
class ScriptedUniformRandom final : public UniformRandom {
public:
    ScriptedUniformRandom() = default;
    ScriptedUniformRandom(std::vector<int> ints, std::vector<double> reals)
        : m_ints(std::move(ints)), m_reals(std::move(reals)) {}

    [[nodiscard]] int uniformInt(int a, int b) override;
    [[nodiscard]] double uniformReal() override;

    // Replace the scripts and start again from their first values.
    void setInts(std::vector<int> ints);
    void setReals(std::vector<double> reals);

    // How many draws of each kind have been made.
    [[nodiscard]] std::size_t intDraws() const { return m_intDraws; }
    [[nodiscard]] std::size_t realDraws() const { return m_realDraws; }

private:
    std::vector<int> m_ints;
    std::vector<double> m_reals;
    std::size_t m_intDraws = 0;
    std::size_t m_realDraws = 0;
};

}  // namespace engine
