#pragma once

namespace engine {

class KeyValueStore;

// Where the desktop window was when the game last closed: its size and position as a window (also
// while it was fullscreen, so leaving fullscreen goes back there), and whether it was fullscreen.
// Kept in the settings store, read back at the next start.
struct WindowPlace {
    int width = 0;  // 0: no size known, the platform picks its default
    int height = 0;
    bool positioned = false;  // x and y hold a position
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

// A place read from the store; values that make no window (a size below the smallest, a missing
// key) are left out, so the platform falls back to its default for them.
[[nodiscard]] WindowPlace loadWindowPlace(KeyValueStore& store);
// Writes the place into the store (the caller flushes).
void saveWindowPlace(KeyValueStore& store, const WindowPlace& place);

// The smallest window the game opens: below it no text is readable.
inline constexpr int kSmallestWindowWidth = 180;
inline constexpr int kSmallestWindowHeight = 320;

}  // namespace engine
