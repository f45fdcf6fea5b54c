#include "engine/ScriptedUniformRandom.h"

#include <algorithm>
#include <utility>

namespace engine {

int ScriptedUniformRandom::uniformInt(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    const std::size_t index = std::min(m_intDraws, m_ints.empty() ? 0 : m_ints.size() - 1);
    ++m_intDraws;
    if (m_ints.empty()) {
        return a;
    }
    // Clamped so a script written for one range cannot push a caller out of its own range.
    return std::clamp(m_ints[index], a, b);
}

double ScriptedUniformRandom::uniformReal() {
    const std::size_t index = std::min(m_realDraws, m_reals.empty() ? 0 : m_reals.size() - 1);
    ++m_realDraws;
    if (m_reals.empty()) {
        return 0.0;
    }
    return m_reals[index];
}

void ScriptedUniformRandom::setInts(std::vector<int> ints) {
    m_ints = std::move(ints);
    m_intDraws = 0;
}

void ScriptedUniformRandom::setReals(std::vector<double> reals) {
    m_reals = std::move(reals);
    m_realDraws = 0;
}

}  // namespace engine
