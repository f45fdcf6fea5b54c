#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "ui/LabelFit.h"

namespace testsupport {

// Where things are drawn, for the layout checks: a label's ink and a picture's opaque pixels, in
// scene space (y up), read off the real layout and the real pictures.

// Half a unit of slack for the rounding of measured text.
inline constexpr float kInkSlack = 0.5f;

inline bool insideRect(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - kInkSlack && inner.maxX() <= outer.maxX() + kInkSlack &&
           inner.minY() >= outer.minY() - kInkSlack && inner.maxY() <= outer.maxY() + kInkSlack;
}

inline bool rectsOverlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.intersection(b);
    return both.size.width > kInkSlack && both.size.height > kInkSlack;
}

inline std::string describeRect(const engine::Rect& r) {
    // Appended piece by piece: GCC 12 warns falsely on a chain starting with a literal.
    std::string text = "(";
    text += std::to_string(r.minX());
    text += ", ";
    text += std::to_string(r.minY());
    text += ") - (";
    text += std::to_string(r.maxX());
    text += ", ";
    text += std::to_string(r.maxY());
    text += ")";
    return text;
}

// The label's ink in scene space.
inline engine::Rect labelWorldInk(const engine::Label& label) {
    const engine::Rect ink = labelInk(label);
    const engine::Node* parent = label.parent();
    if (parent == nullptr) {
        return ink;
    }
    const engine::Vec2 low = parent->convertToWorldSpace(ink.origin);
    const engine::Vec2 high = parent->convertToWorldSpace({ink.maxX(), ink.maxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The part of a picture whose pixels pass `drawn`, looked for within `area` (pixels from the
// picture's top-left; empty: all of it), as a rectangle in the scene space of the sprite showing
// it; nothing when the picture cannot be read or nothing in the area passes.
template <class Drawn>
std::optional<engine::Rect> pictureInk(const engine::Sprite& sprite, Drawn drawn, engine::IntRect area = {}) {
    const std::optional<engine::Image> image = engine::loadImageFile(sprite.imageName());
    if (!image || image->width <= 0) {
        return std::nullopt;
    }
    if (area.width <= 0 || area.height <= 0) {
        area = {0, 0, image->width, image->height};
    }
    int left = image->width, right = -1, topRow = image->height, bottomRow = -1;
    for (int y = std::max(0, area.y); y < std::min(image->height, area.y + area.height); ++y) {
        for (int x = std::max(0, area.x); x < std::min(image->width, area.x + area.width); ++x) {
            const std::uint8_t* p = &image->pixels[static_cast<std::size_t>((y * image->width + x) * 4)];
            if (drawn(p)) {
                left = std::min(left, x);
                right = std::max(right, x);
                topRow = std::min(topRow, y);
                bottomRow = std::max(bottomRow, y);
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    const engine::Rect box = sprite.worldBoundingBox();
    const float sx = box.size.width / static_cast<float>(image->width);
    const float sy = box.size.height / static_cast<float>(image->height);
    return engine::Rect{
        box.minX() + static_cast<float>(left) * sx, box.maxY() - static_cast<float>(bottomRow + 1) * sy,
        static_cast<float>(right - left + 1) * sx, static_cast<float>(bottomRow - topRow + 1) * sy};
}

// A pixel that shows: alpha above a faint edge.
inline bool opaquePixel(const std::uint8_t* rgba) { return rgba[3] > 20; }

}  // namespace testsupport
