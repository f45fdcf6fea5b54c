#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// What every popup shares: where it sits in its host, the dimmed backdrop the host shows behind
// it, and how its buttons look. Positions are in design units, measured from the visible area.

// The host's dimmed backdrop, the popup layer in the host, and inside a popup its panel and menu
// (at the popup's own z) with the text above them.
inline constexpr int kZPopupBackdrop = 50;
inline constexpr int kZPopup = 53;
inline constexpr int kZPopupText = 54;

// The message area of the popup panel ("common/Popup.webp", 680 x 520 at top - 900), centred on
// the text's place at top - 788: clear of the panel's edges and of the buttons at its foot.
inline constexpr engine::Size kPopupTextBox{600.0f, 250.0f};

// The grey of a button while a finger is on it.
inline constexpr engine::Color3B kPopupPressedTint{166, 166, 166};

// The visible area a popup is laid out in, read once when it is built.
struct PopupFrame {
    float ox = 0.0f;
    float oy = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    [[nodiscard]] float top() const { return oy + h; }
    [[nodiscard]] float centreX() const { return ox + w * 0.5f; }
    [[nodiscard]] float centreY() const { return oy + h * 0.5f; }
};

// The running director's visible area; the design size when no director runs.
[[nodiscard]] PopupFrame currentPopupFrame();

// The sprite that dims the host while a popup is open: stretched over the whole screen, 180 of
// 255 opaque, hidden. The host adds it at kZPopupBackdrop and shows it when it opens a popup.
[[nodiscard]] std::unique_ptr<engine::Sprite> createPopupBackdrop();

// A popup button: the picture as it is, and the same picture in grey while pressed. The popup
// puts it in its one menu at (0, 0), so the position given is a screen position.
[[nodiscard]] std::unique_ptr<engine::MenuItemImage> createPopupButton(const std::string& picture, int tag,
                                                                       engine::Vec2 position);

// Makes the popup modal for touches: a listener under its own buttons takes every touch they do
// not, wherever it lands, so nothing beneath the popup (another popup's buttons, the host's board)
// hears it. Called from the popup's init, with the director that will run it current.
void takeTouchesBelow(engine::Node& popup);
