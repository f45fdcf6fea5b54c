#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/AppIdentity.h"
#include "engine/Geometry.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The part of the screen a window may take: the display's usable area (without panels), or the
// whole display where the system does not tell it.
SDL_Rect usableArea(int display) {
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
        (void)SDL_GetDisplayBounds(display, &area);
    return area;
}

// The share of the screen's height a first window takes: large enough to read on a desktop
// monitor, with room left for the panels.
constexpr double kDefaultWindowShare = 0.6;
constexpr int kGrip = 64;  // pixels of the title bar that must be on a screen

}  // namespace

WindowPlace SdlWindow::placeOnScreen(WindowPlace place) {
    const int displays = std::max(1, SDL_GetNumVideoDisplays());
    int display = 0;
    bool onScreen = false;
    for (int i = 0; place.positioned && i < displays && !onScreen; ++i) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const int w = std::max(place.width, kGrip);
        onScreen = place.x + w - kGrip >= bounds.x && place.x + kGrip <= bounds.x + bounds.w &&
                   place.y >= bounds.y && place.y + kGrip <= bounds.y + bounds.h;
        if (onScreen) display = i;
    }
    place.positioned = onScreen;
    const SDL_Rect area = usableArea(display);
    SDL_Rect whole{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &whole) != 0) whole = area;
    if (place.width <= 0 || place.height <= 0) {
        place.height = static_cast<int>(std::lround(whole.h * kDefaultWindowShare));
        place.width = static_cast<int>(std::lround(place.height * kDesignSize.width / kDesignSize.height));
    }
    if (area.w > 0 && area.h > 0) {
        place.width = std::min(place.width, area.w);
        place.height = std::min(place.height, area.h);
    }
    place.width = std::max(place.width, kSmallestWindowWidth);
    place.height = std::max(place.height, kSmallestWindowHeight);
    return place;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowPlace& place) {
    // A window first, made fullscreen once it exists: so it has its own place to go back to, and
    // X servers without a window manager size it to the screen as they do for F11.
    SDL_Window* window =
        SDL_CreateWindow(appIdentity().windowTitle.c_str(),
                         place.positioned ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
                         place.positioned ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), place.width,
                         place.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        logf("the window cannot open: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> opened(new SdlWindow(window, place));
    opened->noteWindowed();
    if (place.fullscreen) opened->setFullscreen(true);
    return opened;
}

SdlWindow::SdlWindow(SDL_Window* window, const WindowPlace& place) : m_window(window), m_windowed(place) {
    m_windowed.fullscreen = false;
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(m_window); }

void SdlWindow::noteWindowed() {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    m_windowed.positioned = true;
}

bool SdlWindow::isFullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (on) noteWindowed();
    if (SDL_SetWindowFullscreen(m_window, on ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U) != 0)
        logf("fullscreen cannot be %s: %s", on ? "entered" : "left", SDL_GetError());
}

WindowPlace SdlWindow::place() const {
    WindowPlace place = m_windowed;
    place.fullscreen = isFullscreen();
    return place;
}

}  // namespace engine
