#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/FrameDamage.h"
#include "engine/Renderer.h"
#include "engine/RunOptions.h"
#include "engine/WindowPlace.h"
#include "engine/backend/Platform.h"
#include "engine/backend/sdl/SdlSoundDevice.h"
#include "engine/backend/sdl/SdlWindow.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SurfaceRenderer;

// The desktop platform: a resizable SDL2 window with the AppIdentity's title, the picture in it at
// its own shape between bars, F11 for fullscreen, the mouse as the finger, Escape and Backspace (and
// the phone's back key) as the back key, minimising or hiding as going to the background (a click
// on another window is not), the system clock, and SDL_mixer sound (silent, recording audio when
// no sound device opens). A frame that looks like the one on screen is not drawn again.
class SdlPlatform final : public Platform {
public:
    // Nothing (with a log line) when SDL's video cannot start or no window opens. A place without a
    // size opens at 60 % of the screen's height; one off every screen, or larger than the screen,
    // is brought back onto it.
    [[nodiscard]] static std::unique_ptr<SdlPlatform> create(
        const WindowPlace& place, RendererChoice renderer = RendererChoice::Automatic);
    // A window of exactly this size, centred (--window, tests).
    [[nodiscard]] static std::unique_ptr<SdlPlatform> create(
        int width, int height, RendererChoice renderer = RendererChoice::Automatic);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    [[nodiscard]] bool isHeadless() const override { return false; }
    [[nodiscard]] Clock& clock() override { return m_clock; }
    [[nodiscard]] bool pollEvents(Director& director) override;
    bool drawFrame(const DrawList& list, Color4B clear) override;
    [[nodiscard]] std::optional<Image> screenshot(const DrawList& list, Color4B clear) override;
    double nextFrame(double interval) override { return interval; }
    [[nodiscard]] int framesDue(double interval, std::uint64_t quietFrames) override;
    [[nodiscard]] bool openUrl(const std::string& url) override;

    // False until the sound device opened, which happens on a thread of its own after start;
    // meanwhile a silent device stands in and what the game asked of it is handed over.
    [[nodiscard]] bool hasSoundDevice() const { return m_sound->hasDevice(); }
    // Waits for the sound device to open or fail (tests; the frame loop never waits for it).
    void waitForSoundDevice() { m_sound->waitForIt(); }

    [[nodiscard]] bool drawsInSoftware() const;
    // Frames shown on the window, and the output pixels they redrew, since the start.
    [[nodiscard]] long long framesPresented() const { return m_framesPresented; }
    [[nodiscard]] long long pixelsPresented() const { return m_pixelsPresented; }
    // The next frame is drawn whole, as after the window was exposed.
    void repaintWhole() { m_damage.invalidate(); }
    // The window's last shown picture at its own size.
    [[nodiscard]] std::optional<Image> windowPixels();
    // The colour beside the picture where the window is not of its shape.
    void setBarColor(Color4B color) { m_renderer->setBarColor(color); }

    // The window: fullscreen, and its place for the next run.
    [[nodiscard]] SdlWindow& window() const { return *m_window; }

private:
    SdlPlatform();
    [[nodiscard]] static std::unique_ptr<SdlPlatform> open(const WindowPlace& place, RendererChoice renderer);
    void handle(const SDL_Event& event, Director& director);
    void handleWindow(const SDL_Event& event, Director& director);

    SystemClock m_clock;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<Renderer> m_renderer;
    SurfaceRenderer* m_surfaceRenderer = nullptr;  // m_renderer when the window draws in software
    std::unique_ptr<Renderer> m_offscreen;
    FrameDamage m_damage;
    std::unique_ptr<SdlSoundDevice> m_sound;
    std::deque<SDL_Event> m_waitedEvents;  // taken while waiting for the next frame
    // When the next frame is due, in performance-counter ticks; 0 before the first frame, which
    // goes out at once.
    std::uint64_t m_nextDue = 0;
    long long m_framesPresented = 0;
    long long m_pixelsPresented = 0;
    bool m_mouseDown = false;
    bool m_quit = false;  // the player closed the window
};

// A 720 x 1280 software renderer for screenshots.
[[nodiscard]] std::unique_ptr<Renderer> makeOffscreenRenderer();

}  // namespace engine
