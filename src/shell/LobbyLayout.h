#pragma once

#include "engine/Geometry.h"

// Positions in the lobby are read from the top-left of its 720 x 1280 design, as on a screenshot.
[[nodiscard]] inline engine::Vec2 lobbyAt(float x, float yFromTop) { return {x, 1280.0f - yFromTop}; }
