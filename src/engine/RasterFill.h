#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RasterPixels.h"
#include "engine/SoftwareRaster.h"

namespace engine::raster {

// The software rasteriser's polygon fill: the shading and clip of one polygon, and the fill itself,
// which SoftwareRaster calls for every quad, fan and triangle it draws and for each picture it
// prescales.

// One polygon's shading: sampling positions as planes over the output, and the colour.
struct Shading {
    const SoftwareRaster::Texels* tex = nullptr;
    Plane s, t;
    bool varying = false;
    bool skipClear = true;  // pixels that sample only clear texels are left alone
    Color4B color;          // when not varying
    Plane colour[4];        // r, g, b, a in 0..255, when varying
};

struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
};

// Where a polygon's pixels go: the target, or a buffer holding the pixels from (x0, y0) on.
struct Output {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0;
};

inline Clip intersect(const Clip& a, const Clip& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

inline bool empty(const Clip& c) { return c.x0 >= c.x1 || c.y0 >= c.y1; }

// How far the outline of a picture's non-clear texels stands off each of them, in texels: a sample
// reads texels up to one away, clamping at the picture's edge moves it by up to one more (see
// outlineRows), and the fixed-point steps along a span drift by less than a quarter.
inline constexpr double kOutlineMargin = 3.0;
// Spans at most this long (pixels) drift by at most half a step's rounding each pixel: a quarter
// of a texel.
inline constexpr double kOutlineLongestSpan = 32768.0;

// Fills a convex polygon (output pixels, either winding): every pixel whose centre lies inside,
// taking the left and top edges and leaving the right and bottom ones to the neighbours.
// With storeTexels the sampled, premultiplied texels are stored as they are, colour left out: how
// a prescaled picture is made.
void fillPolygon(const float* xy, int n, const Clip& clip, const Shading& shading, const Output& out,
                 const Sampled* sampled, bool storeTexels, std::vector<std::uint32_t>& rowBuffer,
                 std::vector<double>& rowLimits);

}  // namespace engine::raster
