#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/DrawList.h"
#include "engine/Image.h"

namespace engine {

class Director;

// Everything the frame loop asks of the machine: the clock, input, a place to draw and
// screenshots. SdlPlatform opens a window; HeadlessPlatform has none and a virtual clock.
class Platform {
public:
    virtual ~Platform() = default;

    [[nodiscard]] virtual bool isHeadless() const = 0;
    [[nodiscard]] virtual Clock& clock() = 0;
    // Hands window and input events to the director; false once the player closed the window.
    [[nodiscard]] virtual bool pollEvents(Director& director) = 0;
    // Shows a frame (the window; headless draws nothing). False when nothing was shown because the
    // frame looks like the one already on screen.
    virtual bool drawFrame(const DrawList& list, Color4B clear) = 0;
    // The frame drawn offscreen at 720 x 1280, as a screenshot shows it.
    [[nodiscard]] virtual std::optional<Image> screenshot(const DrawList& list, Color4B clear) = 0;
    // Waits until the next frame is due and returns the seconds it stands for; headless moves its
    // virtual clock on by exactly one frame instead of waiting. A window sleeps in the event wait,
    // keeping what arrives for the next pollEvents.
    virtual double nextFrame(double interval) = 0;
    // Opens a web link in the player's browser; false when the machine cannot (headless).
    [[nodiscard]] virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
