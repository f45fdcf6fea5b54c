#pragma once

#include <memory>

#include "engine/Scene.h"

namespace engine {

// The engine's own first screen until the game's screens exist: pictures (from the sheets when
// they are there, drawn shapes when not), labels in several scripts, a menu that counts its taps,
// a slider, a radial gauge and a few running actions.
[[nodiscard]] std::unique_ptr<Scene> createDemoScene();

}  // namespace engine
