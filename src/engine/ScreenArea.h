#pragma once

#include "engine/Geometry.h"

namespace engine {

// What the game's picture covers: the design area, the window's size in pixels and the colour
// behind every frame. A base of Director; the screens lay out against the design area, the
// renderers read the rest.
class ScreenArea {
public:
    // The design area: always 720 x 1280 with its origin at (0, 0), because the picture is
    // stretched to the window.
    [[nodiscard]] Size visibleSize() const { return kDesignSize; }
    [[nodiscard]] Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }
    [[nodiscard]] Size winSize() const { return kDesignSize; }
    // The window's size in pixels (the design size when headless); resizing reapplies the fit.
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    [[nodiscard]] Size frameSize() const { return m_frameSize; }
    // Background colour of every frame.
    void setClearColor(Color4B color) { m_clearColor = color; }
    [[nodiscard]] Color4B clearColor() const { return m_clearColor; }

protected:
    ScreenArea() = default;
    ~ScreenArea() = default;

private:
    Size m_frameSize = kDesignSize;
    Color4B m_clearColor{0, 0, 0, 255};
};

}  // namespace engine
