#pragma once

#include <memory>
#include <optional>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/backend/Platform.h"

struct SDL_Window;

namespace engine {

class SdlAudio;
class HeadlessAudio;

// The desktop platform: a resizable SDL2 window with the AppIdentity's title, the mouse as the finger,
// Escape and Backspace (and the phone's back key) as the back key, focus loss and minimising as
// going to the background, the system clock, and SDL_mixer sound (silent, recording audio when
// no sound device opens).
class SdlPlatform final : public Platform {
public:
    // Nothing (with a log line) when SDL's video cannot start or no window opens.
    [[nodiscard]] static std::unique_ptr<SdlPlatform> create(int width, int height);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    [[nodiscard]] bool isHeadless() const override { return false; }
    [[nodiscard]] Clock& clock() override { return m_clock; }
    [[nodiscard]] bool pollEvents(Director& director) override;
    void drawFrame(const DrawList& list, Color4B clear) override;
    [[nodiscard]] std::optional<Image> screenshot(const DrawList& list, Color4B clear) override;
    double nextFrame(double interval) override;
    [[nodiscard]] bool openUrl(const std::string& url) override;

    [[nodiscard]] bool hasSoundDevice() const;

private:
    SdlPlatform();

    SystemClock m_clock;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Renderer> m_offscreen;
    std::unique_ptr<SdlAudio> m_sdlAudio;
    std::unique_ptr<HeadlessAudio> m_silentAudio;
    std::uint64_t m_lastFrameCounter = 0;
    bool m_mouseDown = false;
};

// A 720 x 1280 software renderer for screenshots.
[[nodiscard]] std::unique_ptr<Renderer> makeOffscreenRenderer();

}  // namespace engine
