#pragma once

#include "engine/Geometry.h"

namespace engine {
class Label;
}  // namespace engine

// Fitting a label into a box of the layout's own (a popup's text area, a button's face, an options
// row), whatever the language makes of its text. Popups, buttons and rows call it once their
// label has its text, its font and its place.

// The smallest font a fitted text is shrunk to; below it, text is hard to read on a phone.
inline constexpr float kSmallestLegibleFont = 16.0f;

// Leaves a text that fits as it is. Otherwise, when the box has room for two lines of it, the text
// wraps to the box's width; and while it still does not fit, its font shrinks a point at a time
// down to kSmallestLegibleFont (or the label's own font, if smaller). A text too long even then is
// scaled down to the box, so it never runs over its edges. The label stays centred where it is.
// fontSize is the size the text wants (a label fitted again for a new text starts from it).
void fitLabelToBox(engine::Label& label, engine::Size box, float fontSize);
void fitLabelToBox(engine::Label& label, engine::Size box);

// The label's ink as drawn, in the coordinates of its parent (the box the text covers).
[[nodiscard]] engine::Rect labelInk(const engine::Label& label);
