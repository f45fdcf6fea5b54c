#pragma once

#include <optional>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

// Draws a frame's draw list. The design area (720 x 1280, y up) fills the largest rectangle of its
// own shape in the output (fitDesignInWindow); a window's renderer paints the rest as bars.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Clears to the colour and draws the list; shown at present().
    virtual void render(const DrawList& list, Color4B clear) = 0;
    virtual void present() {}
    // The bars' colour, for outputs that have bars.
    virtual void setBarColor(Color4B /*color*/) {}
    // The pixels of the last rendered frame at the output's size.
    [[nodiscard]] virtual std::optional<Image> readPixels() = 0;
};

}  // namespace engine
