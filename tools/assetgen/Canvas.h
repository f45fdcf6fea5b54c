#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// An RGBA colour with components 0..1.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    [[nodiscard]] Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes toward another colour: t = 0 keeps this one, 1 gives the other.
    [[nodiscard]] Rgba mix(const Rgba& other, double t) const;
    [[nodiscard]] Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    [[nodiscard]] Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
};

// 0xRRGGBB as a colour.
[[nodiscard]] Rgba hex(std::uint32_t rgb, double alpha = 1.0);

// One picture being drawn: a Cairo image surface with its context. Everything of the asset set is
// drawn on one of these and then written as WebP or PNG.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    [[nodiscard]] cairo_t* cr() const { return m_cr; }
    [[nodiscard]] cairo_surface_t* surface() const { return m_surface; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    // Straight (not premultiplied) RGBA bytes, row by row, as the encoders want them.
    [[nodiscard]] std::vector<std::uint8_t> rgba() const;

    // Mirrors the finished picture left to right (the human seat's bubble, a second dealer pose).
    [[nodiscard]] Canvas mirrored() const;

private:
    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

}  // namespace assetgen
