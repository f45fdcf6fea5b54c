#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Renderer.h"
#include "engine/SoftwareRaster.h"

namespace engine {

// A renderer that needs no display: the software rasteriser drawing into a picture of its own.
// Screenshots are taken with it, so they come out as the window's software renderer draws.
class RasterRenderer final : public Renderer {
public:
    RasterRenderer(int width, int height);

    void render(const DrawList& list, Color4B clear) override;
    [[nodiscard]] std::optional<Image> readPixels() override;

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;  // 0xAARRGGBB
    SoftwareRaster m_raster;
};

// The pixels of a 0xAARRGGBB frame as an image (R, G, B, A bytes), rows from the top.
[[nodiscard]] Image imageFromArgb(const std::uint32_t* pixels, int width, int height, int pitch);

}  // namespace engine
