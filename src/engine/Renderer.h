#pragma once

#include <optional>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

// Draws a frame's draw list. The design area (720 x 1280, y up) is stretched over the whole
// output, whatever its size and aspect.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Clears to the colour and draws the list; shown at present().
    virtual void render(const DrawList& list, Color4B clear) = 0;
    virtual void present() {}
    // The pixels of the last rendered frame at the output's size.
    [[nodiscard]] virtual std::optional<Image> readPixels() = 0;
};

}  // namespace engine
