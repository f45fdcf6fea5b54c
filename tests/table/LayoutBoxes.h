#pragma once

#include <string>
#include <utility>

#include "table/TableLayout.h"

namespace testsupport {

// A named rectangle of the table's layout (design units from the top-left, as the layout's places
// are), for the tests that check nothing shown lies on something else.
struct LayoutBox {
    std::string what;
    float left, top, right, bottom;

    [[nodiscard]] bool overlaps(const LayoutBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

[[nodiscard]] inline LayoutBox layoutBox(std::string what, Place centre, float width, float height) {
    return {std::move(what), centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
            centre.y + height / 2};
}

// The card sheet's faces, and the showdown's hand bubble (ingame/npc/Made01.webp), before scaling.
inline constexpr float kLayoutCardWidth = 60;
inline constexpr float kLayoutCardHeight = 84;
inline constexpr float kLayoutBubbleWidth = 164;
inline constexpr float kLayoutBubbleHeight = 40;

}  // namespace testsupport
