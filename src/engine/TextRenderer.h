#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace engine {

// Measures text with Pango and draws it into a picture with Pango and Cairo; used by Label.
struct TextStyle {
    std::string family = "Sans";  // a family name; a registered font file's family for TTF labels
    float size = 12.0f;           // pixels
    Color4B color{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 255};
    float outlineWidth = 0.0f;
    TextAlign align = TextAlign::Center;
    float maxWidth = 0.0f;  // 0: no line breaks but the text's own
    bool operator==(const TextStyle&) const = default;
};

// The family name of a TrueType file among the assets, registering it with fontconfig the first
// time; empty when the file cannot be used.
[[nodiscard]] std::string registerFontFile(const std::string& assetName);

// The size of the picture renderText() gives for the same text and style (the outline's pad
// included), found by laying the text out without drawing it; 0 x 0 for an empty picture.
[[nodiscard]] Size measureText(const std::string& text, const TextStyle& style);

// The rendered text; an empty text gives an empty picture.
[[nodiscard]] Image renderText(const std::string& text, const TextStyle& style);

}  // namespace engine
