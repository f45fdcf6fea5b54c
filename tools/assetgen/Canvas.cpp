#include "Canvas.h"

#include <utility>

namespace assetgen {

Rgba Rgba::mix(const Rgba& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Rgba hex(std::uint32_t rgb, double alpha) {
    return {static_cast<double>((rgb >> 16) & 0xff) / 255.0, static_cast<double>((rgb >> 8) & 0xff) / 255.0,
            static_cast<double>(rgb & 0xff) / 255.0, alpha};
}

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    if (m_cr != nullptr) cairo_destroy(m_cr);
    if (m_surface != nullptr) cairo_surface_destroy(m_surface);
}

Canvas::Canvas(Canvas&& other) noexcept
    : m_width(other.m_width),
      m_height(other.m_height),
      m_surface(std::exchange(other.m_surface, nullptr)),
      m_cr(std::exchange(other.m_cr, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        if (m_cr != nullptr) cairo_destroy(m_cr);
        if (m_surface != nullptr) cairo_surface_destroy(m_surface);
        m_width = other.m_width;
        m_height = other.m_height;
        m_surface = std::exchange(other.m_surface, nullptr);
        m_cr = std::exchange(other.m_cr, nullptr);
    }
    return *this;
}

std::vector<std::uint8_t> Canvas::rgba() const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    std::size_t o = 0;
    for (int y = 0; y < m_height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t r = (p >> 16) & 0xff;
            std::uint32_t g = (p >> 8) & 0xff;
            std::uint32_t b = p & 0xff;
            if (a != 0 && a != 255) {
                // Cairo stores premultiplied colour; undo it with rounding.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[o++] = static_cast<std::uint8_t>(r > 255 ? 255 : r);
            out[o++] = static_cast<std::uint8_t>(g > 255 ? 255 : g);
            out[o++] = static_cast<std::uint8_t>(b > 255 ? 255 : b);
            out[o++] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

Canvas Canvas::mirrored() const {
    Canvas out(m_width, m_height);
    cairo_translate(out.cr(), m_width, 0);
    cairo_scale(out.cr(), -1, 1);
    cairo_set_source_surface(out.cr(), m_surface, 0, 0);
    cairo_paint(out.cr());
    cairo_identity_matrix(out.cr());
    return out;
}

}  // namespace assetgen
