#include "engine/UniformRandom.h"

#include <random>

#include "engine/MtUniformRandom.h"

namespace engine {

namespace {

MtUniformRandom& defaultRandom() {
    // Seeded once from the machine's entropy; --seed replaces that with seedSharedRandom.
    static MtUniformRandom random{std::random_device{}()};
    return random;
}

UniformRandom* g_installed = nullptr;  // main thread only, like every draw

}  // namespace

UniformRandom& sharedRandom() { return g_installed != nullptr ? *g_installed : defaultRandom(); }

void setSharedRandom(UniformRandom* random) { g_installed = random; }

void seedSharedRandom(std::uint32_t seed) {
    defaultRandom().seed(seed);
    g_installed = nullptr;
}

}  // namespace engine
