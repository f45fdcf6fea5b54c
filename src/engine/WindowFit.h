#pragma once

#include "engine/Geometry.h"

namespace engine {

// Where the 720 x 1280 picture lies in a window of any shape: the largest rectangle of the
// picture's own 9:16 shape, centred; what is left on either side is bars. The renderers draw into
// it and the platform maps the pointer through it, so a resized window never stretches the game.
[[nodiscard]] IntRect fitDesignInWindow(int windowWidth, int windowHeight);

// A window pixel (y down) as a point of the design (y up); a point on a bar lies outside the
// design's 720 x 1280, where nothing takes a touch.
[[nodiscard]] Vec2 windowToDesign(float x, float y, const IntRect& fit);

}  // namespace engine
