#pragma once

#include <memory>

#include "engine/WindowPlace.h"

struct SDL_Window;

namespace engine {

// The desktop window itself: opened at a place, switched to fullscreen and back, and the place it
// has as a window (size and position, kept through fullscreen) for the next run. SdlPlatform owns
// it and keeps it up to date from the window's events.
class SdlWindow {
public:
    // The wanted place made real on the screens there are: a default size where none is given (the
    // picture's shape at 60 % of the screen's height), no larger than the usable area, and a
    // position only where enough of the window would be on some screen to take hold of it. SDL's
    // video must be started.
    [[nodiscard]] static WindowPlace placeOnScreen(WindowPlace wanted);
    // Nothing (with a log line) when no window opens. Video must be started.
    [[nodiscard]] static std::unique_ptr<SdlWindow> open(const WindowPlace& place);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* get() const { return m_window; }
    void setFullscreen(bool on);
    [[nodiscard]] bool isFullscreen() const;
    // Where the window is now, to open it there next time.
    [[nodiscard]] WindowPlace place() const;
    // Follows the window's size and position while it is a plain window (not fullscreen,
    // maximised or minimised).
    void noteWindowed();

private:
    explicit SdlWindow(SDL_Window* window, const WindowPlace& place);

    SDL_Window* m_window;
    WindowPlace m_windowed;
};

}  // namespace engine
