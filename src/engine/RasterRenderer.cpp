#include "engine/RasterRenderer.h"

namespace engine {

RasterRenderer::RasterRenderer(int width, int height)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

void RasterRenderer::render(const DrawList& list, Color4B clear) {
    const PixelTarget target{m_pixels.data(), m_width, m_height, m_width};
    m_raster.draw(list, clear, target, {0, 0, m_width, m_height});
}

std::optional<Image> RasterRenderer::readPixels() {
    if (m_width <= 0 || m_height <= 0) return std::nullopt;
    return imageFromArgb(m_pixels.data(), m_width, m_height, m_width);
}

Image imageFromArgb(const std::uint32_t* pixels, int width, int height, int pitch) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint32_t p = row[x];
            out[0] = static_cast<std::uint8_t>(p >> 16);
            out[1] = static_cast<std::uint8_t>(p >> 8);
            out[2] = static_cast<std::uint8_t>(p);
            out[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    return image;
}

}  // namespace engine
