#pragma once

#include "engine/Geometry.h"

namespace engine {

// One finger (or the mouse) on the screen, in scene coordinates (design units, y up).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// Keys the game reacts to. Escape and the phone's back key arrive as Back; both Enter keys as
// Enter. The letters are the ones the table plays with on a desktop, the digits (the row's and the
// keypad's) type amounts. Backspace arrives as Back to every listener but one that takes it as
// itself (KeyListener::takesBackspace), which treats it as Back where it has nothing to erase.
enum class KeyCode {
    Unknown,
    Back,
    Menu,
    Enter,
    Space,
    Up,
    Down,
    Left,
    Right,
    A,
    C,
    F,
    H,
    R,
    Backspace,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// 0 to 9 for a digit key, -1 for any other.
[[nodiscard]] constexpr int digitOf(KeyCode key) {
    const int index = static_cast<int>(key) - static_cast<int>(KeyCode::Digit0);
    return index >= 0 && index <= 9 ? index : -1;
}

}  // namespace engine
