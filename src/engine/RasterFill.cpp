#include "engine/RasterFill.h"

#include <cmath>

#include "engine/RasterSpans.h"

namespace engine::raster {
namespace {

// The left and right crossings of a convex polygon's edges with the horizontal line at yc.
// Every edge is taken from its upper end, so two polygons sharing an edge compute the same
// crossing and split its pixels between them exactly.
bool crossings(const float* xy, int n, double yc, double& left, double& right) {
    left = 1e300;
    right = -1e300;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
        if (ay == by) continue;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        // Half-open in y: a vertex between two edges is counted once, and a row through a
        // polygon's lowest point belongs to the polygon below it.
        if (yc < ay || yc >= by) continue;
        const double x = ax + (yc - ay) * (bx - ax) / (by - ay);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return left < right;
}

// Cuts the pixels [x0, x1) of a span starting at pixel `first` down to the ones from the first to
// the last whose bilinear footprint holds a texel that is not fully transparent. The pixels cut
// off sample nothing but zeros, and blending zero changes nothing, so they are left as they are.
// False when no pixel is left.
bool darkEnds(const SoftwareRaster::Texels& tex, const Limits& lim, std::int64_t s, std::int64_t t,
              std::int64_t ds, std::int64_t dt, std::int64_t first, std::int64_t& x0, std::int64_t& x1) {
    if (tex.litFirst.empty()) return true;
    auto dark = [&](std::int64_t x) {
        const std::int64_t i = x - first;
        const std::int64_t sc = std::clamp<std::int64_t>(s + i * ds, 0, lim.sMax);
        const std::int64_t tc = std::clamp<std::int64_t>(t + i * dt, 0, lim.tMax);
        const auto row = static_cast<std::size_t>(tc >> kFractionBits);
        const auto column = static_cast<int>(sc >> kFractionBits);
        return column + 1 < tex.litFirst[row] || column > tex.litLast[row];
    };
    while (x0 < x1 && dark(x0)) ++x0;
    while (x1 > x0 && dark(x1 - 1)) --x1;
    return x0 < x1;
}

// Per row of [rowFirst, rowEnd), the left and right ends of the picture's outline mapped onto it
// (empty rows get left > right), so that the pixels of a row outside them sample nothing but clear
// texels. False where that cannot be promised: a mapping that folds the picture flat, spans too
// long for the drift allowed, or corners sampled more than a texel outside the picture, past what
// clamping is allowed to move.
bool outlineRows(const SoftwareRaster::Texels& tex, const Plane& s, const Plane& t, const float* xy, int n,
                 int rowFirst, int rowEnd, std::vector<double>& limits) {
    const double det = s.a * t.b - s.b * t.a;
    if (tex.outline.empty() || std::fabs(det) < 1e-12) return false;
    double x0 = xy[0], x1 = xy[0];
    for (int i = 0; i < n; ++i) {
        const double x = xy[2 * i], y = xy[2 * i + 1];
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        const double u = s.at(x, y), v = t.at(x, y);
        if (!(u >= -1.0 && u <= tex.width && v >= -1.0 && v <= tex.height)) return false;
    }
    if (x1 - x0 >= kOutlineLongestSpan) return false;
    const auto rows = static_cast<std::size_t>(rowEnd - rowFirst);
    limits.assign(2 * rows, 0.0);
    for (std::size_t r = 0; r < rows; ++r) {
        limits[2 * r] = 1e300;
        limits[2 * r + 1] = -1e300;
    }
    // The outline's corners on screen, then each edge into the rows whose centres it spans.
    const std::size_t corners = tex.outline.size() / 2;
    auto screen = [&](std::size_t i, double& x, double& y) {
        const double u = tex.outline[2 * i] - s.c, v = tex.outline[2 * i + 1] - t.c;
        x = (t.b * u - s.b * v) / det;
        y = (s.a * v - t.a * u) / det;
    };
    double ax = 0, ay = 0;
    screen(corners - 1, ax, ay);
    for (std::size_t i = 0; i < corners; ++i) {
        double bx = 0, by = 0;
        screen(i, bx, by);
        double px = ax, py = ay, qx = bx, qy = by;
        if (py > qy) {
            std::swap(px, qx);
            std::swap(py, qy);
        }
        const double first = std::max<double>(rowFirst, std::ceil(std::max(py - 0.5, -1e9)));
        const double last = std::min<double>(rowEnd - 1, std::floor(std::min(qy - 0.5, 1e9)));
        for (double y = first; y <= last; ++y) {
            const double yc = y + 0.5;
            const double x = qy > py ? px + (yc - py) * (qx - px) / (qy - py) : std::min(px, qx);
            const double xEnd = qy > py ? x : std::max(px, qx);
            const auto r = static_cast<std::size_t>(y - rowFirst);
            limits[2 * r] = std::min(limits[2 * r], x);
            limits[2 * r + 1] = std::max(limits[2 * r + 1], xEnd);
        }
        ax = bx;
        ay = by;
    }
    return true;
}

}  // namespace

void fillPolygon(const float* xy, int n, const Clip& clip, const Shading& shading, const Output& out,
                 const Sampled* sampled, bool storeTexels, std::vector<std::uint32_t>& rowBuffer,
                 std::vector<double>& rowLimits) {
    double ymin = xy[1], ymax = xy[1];
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, static_cast<double>(xy[2 * i + 1]));
        ymax = std::max(ymax, static_cast<double>(xy[2 * i + 1]));
    }
    const int rowFirst = static_cast<int>(std::max<double>(clip.y0, std::ceil(ymin - 0.5)));
    const int rowEnd = static_cast<int>(std::min<double>(clip.y1, std::ceil(ymax - 0.5)));
    if (rowFirst >= rowEnd) return;

    const SoftwareRaster::Texels& tex = *shading.tex;
    const Limits lim{static_cast<std::int64_t>(tex.width - 1) << kFractionBits,
                     static_cast<std::int64_t>(tex.height - 1) << kFractionBits};
    const std::int64_t ds = fixedOf(shading.s.a * kOne);
    const std::int64_t dt = fixedOf(shading.t.a * kOne);
    const bool alongRows = dt == 0;
    // Far enough down for a row's worth of texel fetches to arrive in time, near enough to stay on
    // the picture's rows.
    constexpr double kRowsAhead = 3.0;
    const double aheadRows = std::clamp(std::round(kRowsAhead * shading.t.b), -1e6, 1e6);
    const double aheadColumns = std::clamp(std::round(kRowsAhead * shading.s.b), -1e6, 1e6);
    const auto ahead =
        static_cast<std::ptrdiff_t>(aheadRows) * tex.stride + static_cast<std::ptrdiff_t>(aheadColumns);

    Plain plain;
    Faded faded{shading.color.a};
    Tinted tinted{mul255(shading.color.r, shading.color.a), mul255(shading.color.g, shading.color.a),
                  mul255(shading.color.b, shading.color.a), shading.color.a};
    const bool white =
        storeTexels || (shading.color.r == 255 && shading.color.g == 255 && shading.color.b == 255);
    const bool opaque = storeTexels || (tex.opaque && !shading.varying && shading.color.a == 255);
    const bool skipClear = !opaque && shading.skipClear;
    // Where the picture's outline bounds each row, so that the pixel by pixel search for the first
    // and last pixel to draw starts close to them.
    const bool outlined =
        skipClear && outlineRows(tex, shading.s, shading.t, xy, n, rowFirst, rowEnd, rowLimits);

    // Positions far outside the window still get an integer pixel column; only its difference
    // to the clip edge matters.
    constexpr double kFar = 1 << 24;
    for (int y = rowFirst; y < rowEnd; ++y) {
        const double yc = y + 0.5;
        double left = 0.0, right = 0.0;
        if (!crossings(xy, n, yc, left, right)) continue;
        const auto spanFirst = static_cast<std::int64_t>(std::ceil(std::clamp(left, -kFar, kFar) - 0.5));
        const auto spanEnd = static_cast<std::int64_t>(std::ceil(std::clamp(right, -kFar, kFar) - 0.5));
        std::int64_t x0 = std::max<std::int64_t>(spanFirst, clip.x0);
        std::int64_t x1 = std::min<std::int64_t>(spanEnd, clip.x1);
        if (x0 >= x1) continue;
        // The sampling position at the span's own first pixel, then whole steps from there: the
        // same pixel gets the same value whatever clip it is drawn with.
        const double xc = static_cast<double>(spanFirst) + 0.5;
        const std::int64_t sFirst = fixedOf(shading.s.at(xc, yc) * kOne);
        const std::int64_t tFirst = fixedOf(shading.t.at(xc, yc) * kOne);
        if (outlined) {
            const double lo = rowLimits[2 * static_cast<std::size_t>(y - rowFirst)];
            const double hi = rowLimits[2 * static_cast<std::size_t>(y - rowFirst) + 1];
            if (lo > hi) continue;
            // A pixel of room either side, for the rounding of the mapping onto the screen.
            x0 = std::max(x0, static_cast<std::int64_t>(std::ceil(std::clamp(lo, -kFar, kFar) - 0.5)) - 1);
            x1 = std::min(x1, static_cast<std::int64_t>(std::floor(std::clamp(hi, -kFar, kFar) - 0.5)) + 2);
            if (x0 >= x1) continue;
        }
        if (skipClear && !darkEnds(tex, lim, sFirst, tFirst, ds, dt, spanFirst, x0, x1)) continue;
        const std::int64_t skip = x0 - spanFirst;
        Span span;
        span.dst = out.pixels + static_cast<std::ptrdiff_t>(y - out.y0) * out.pitch + (x0 - out.x0);
        span.count = static_cast<int>(x1 - x0);
        span.ds = ds;
        span.dt = dt;
        span.s = sFirst + skip * ds;
        span.t = tFirst + skip * dt;
        span.ahead = ahead;

        if (shading.varying) {
            Varying v;
            std::int64_t* value[4] = {&v.r, &v.g, &v.b, &v.a};
            std::int64_t* step[4] = {&v.dr, &v.dg, &v.db, &v.da};
            for (int c = 0; c < 4; ++c) {
                *step[c] = fixedOf(shading.colour[c].a * kOne);
                *value[c] = fixedOf(shading.colour[c].at(xc, yc) * kOne) + skip * *step[c];
            }
            spanBilinear<false>(tex, lim, span, v);
            continue;
        }
        if (!alongRows) {
            if (opaque && white) {
                spanBilinear<true>(tex, lim, span, plain);
            } else if (white && shading.color.a == 255) {
                spanBilinear<false>(tex, lim, span, plain);
            } else if (white) {
                spanBilinear<false>(tex, lim, span, faded);
            } else {
                spanBilinear<false>(tex, lim, span, tinted);
            }
            continue;
        }
        if (sampled) {
            const std::uint32_t* src = sampled->texels +
                                       static_cast<std::ptrdiff_t>(y - sampled->y0) * sampled->pitch +
                                       (x0 - sampled->x0);
            if (opaque && white) {
                spanFrom<true>(src, span, plain);
            } else if (opaque) {
                spanFrom<true>(src, span, tinted);
            } else if (white && shading.color.a == 255) {
                spanFrom<false>(src, span, plain);
            } else if (white) {
                spanFrom<false>(src, span, faded);
            } else {
                spanFrom<false>(src, span, tinted);
            }
            continue;
        }
        // The texture row pair this output row samples, blended over the texels the span reads.
        const std::int64_t tc = std::clamp<std::int64_t>(span.t, 0, lim.tMax);
        const auto fy = static_cast<std::uint32_t>(tc >> 8) & 255u;
        const std::uint32_t* row0 = tex.pixels.data() + (tc >> kFractionBits) * tex.stride;
        const std::int64_t sA = std::clamp<std::int64_t>(span.s, 0, lim.sMax);
        const std::int64_t sB = std::clamp<std::int64_t>(span.s + (span.count - 1) * ds, 0, lim.sMax);
        const int first = static_cast<int>(std::min(sA, sB) >> kFractionBits);
        const int last = static_cast<int>(std::max(sA, sB) >> kFractionBits) + 1;
        const std::uint32_t* row = row0 + first;
        if (fy != 0) {
            rowBuffer.resize(static_cast<std::size_t>(last - first + 1));
            blendRows(row0 + first, row0 + first + tex.stride, last - first + 1, fy, rowBuffer.data());
            row = rowBuffer.data();
        }
        if (opaque && white) {
            spanAlongRow<true>(row, first, lim, span, plain);
        } else if (opaque) {
            spanAlongRow<true>(row, first, lim, span, tinted);
        } else if (white && shading.color.a == 255) {
            spanAlongRow<false>(row, first, lim, span, plain);
        } else if (white) {
            spanAlongRow<false>(row, first, lim, span, faded);
        } else {
            spanAlongRow<false>(row, first, lim, span, tinted);
        }
    }
}

}  // namespace engine::raster
