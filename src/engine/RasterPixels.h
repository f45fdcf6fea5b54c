#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::raster {

// Pixel arithmetic of the software rasteriser on premultiplied 0xAARRGGBB, and the 16.16 fixed point
// of its sampling positions; every part of SoftwareRaster shares them.

// value = a x + b y + c over output pixel coordinates.
struct Plane {
    double a = 0.0, b = 0.0, c = 0.0;
    [[nodiscard]] double at(double x, double y) const { return a * x + b * y + c; }
};

// An upright picture sampled at its size on screen, read in place of the texture.
struct Sampled {
    const std::uint32_t* texels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0;
};

inline constexpr std::uint32_t kRedBlue = 0x00FF00FFu;
inline constexpr std::uint32_t kAlphaGreen = 0xFF00FF00u;

// a * b / 255 for bytes, rounded to nearest.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128u;
    return (t + (t >> 8)) >> 8;
}

// Every channel of p times f / 255, rounded; two channels per multiply.
inline std::uint32_t scale(std::uint32_t p, std::uint32_t f) {
    std::uint32_t rb = (p & kRedBlue) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;
    std::uint32_t ag = ((p >> 8) & kRedBlue) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & kRedBlue)) & kAlphaGreen;
    return rb | ag;
}

// a + (b - a) * f / 256 on every channel, f in 0..255. lerp(a, a, f) and lerp(a, b, 0) are a.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256u - f;
    const std::uint32_t rb = (((a & kRedBlue) * g + (b & kRedBlue) * f) >> 8) & kRedBlue;
    const std::uint32_t ag = (((a >> 8) & kRedBlue) * g + ((b >> 8) & kRedBlue) * f) & kAlphaGreen;
    return rb | ag;
}

// Premultiplied source over the destination. The sum cannot carry from one channel into the next:
// each source channel is at most its alpha, and the destination is scaled by what the alpha leaves.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    return src + scale(dst, 255u - (src >> 24));
}

inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Sampling positions are 16.16 fixed point in texels, texel centres on whole numbers.
inline constexpr int kFractionBits = 16;
inline constexpr double kOne = 65536.0;

inline std::int64_t fixedOf(double v) {
    // Far outside any texture the value only needs to stay clamped, not exact.
    constexpr double kLimit = 4.0e12;
    return static_cast<std::int64_t>(std::llround(std::clamp(v, -kLimit, kLimit)));
}

}  // namespace engine::raster
