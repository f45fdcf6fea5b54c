#include "cards/Random.h"

#include <cstdlib>

void RandSource::reseedFromClock() {
    if (m_seconds) {
        srand(static_cast<unsigned>(m_seconds()));
    }
}

void StdRand::srand(unsigned seed) { std::srand(seed); }

int StdRand::rand() { return std::rand(); }

void ScriptedRand::srand(unsigned seed) { m_seeds.push_back(seed); }

int ScriptedRand::rand() {
    if (m_values.empty()) {
        ++m_draws;
        return 0;
    }
    const std::size_t index = m_draws < m_values.size() ? m_draws : m_values.size() - 1;
    ++m_draws;
    return m_values[index];
}
