#pragma once

#include <cstdint>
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
    // Starts a frame and returns the seconds it stands for; headless moves its virtual clock on by
    // exactly one frame. A window's waiting is done in framesDue.
    virtual double nextFrame(double interval) = 0;
    // Before the frames of one pass of the loop: how many frames are due, each then run through
    // nextFrame. quietFrames says how many coming frames change nothing on screen. Headless runs
    // one frame a pass without waiting (its clock moves in nextFrame); a window waits until the
    // frame after the quiet ones is due, or the next frame when input arrives, and then gives
    // every frame whose time has come, so that only the last of them needs drawing.
    [[nodiscard]] virtual int framesDue(double interval, std::uint64_t quietFrames) {
        (void)interval;
        (void)quietFrames;
        return 1;
    }
    // Opens a web link in the player's browser; false when the machine cannot (headless).
    [[nodiscard]] virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
