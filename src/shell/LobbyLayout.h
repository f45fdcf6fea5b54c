#pragma once

#include "engine/Geometry.h"

// Positions in the lobby are read from the top-left of its 720 x 1280 design, as on a screenshot.
[[nodiscard]] inline engine::Vec2 lobbyAt(float x, float yFromTop) { return {x, 1280.0f - yFromTop}; }

// The lobby's backdrop at its edges: the colour of the bars beside the picture in a window of
// another shape, so the picture seems to go on into them.
inline constexpr engine::Color4B kLobbyBackdropColor{10, 6, 15, 255};
