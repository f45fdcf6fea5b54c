#include "engine/MtUniformRandom.h"

#include <utility>

namespace engine {

int MtUniformRandom::uniformInt(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    return std::uniform_int_distribution<int>(a, b)(m_engine);
}

double MtUniformRandom::uniformReal() {
    // generate_canonical may round up to exactly 1.0 on some libraries; keep the promise of [0, 1).
    const double value = std::generate_canonical<double, 53>(m_engine);
    return value < 1.0 ? value : 0.0;
}

}  // namespace engine
