/*
 * Paints a DrawList into a block of pixels in memory. draw cuts the requested area to the target,
 * lays down the clear colour or a saved backdrop, and hands the remaining items to drawItems,
 * which paints them in list order so later ones cover earlier ones. Each item is scaled to pixels,
 * clipped, and filled either as one polygon or triangle by triangle. Data cached per texture lives
 * in m_textures and m_prescaled until textureDestroyed drops it.
 */
#include "engine/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/RasterFill.h"
#include "engine/RasterPixels.h"

namespace engine {

using namespace raster;

// Registration is by address and lasts until the destructor removes it, so textureDestroyed can
// reach this object throughout its life.
SoftwareRaster::SoftwareRaster() { addTextureObserver(this); }

SoftwareRaster::~SoftwareRaster() { removeTextureObserver(this); }

// A texture may have several prescaled copies, so the whole list is searched, while m_textures is
// erased by its key.
void SoftwareRaster::textureDestroyed(std::uint64_t id) {
    m_textures.erase(id);
    std::erase_if(m_prescaled, [id](const Prescaled& p) { return p.textureId == id; });
}

namespace {

// The plane through three points' values; false when the points are (nearly) on one line.
bool fitPlane(const double x[3], const double y[3], const double v[3], Plane& out) {
    // Cramer's rule, with det as twice the signed area of the triangle. Points (0,0), (10,0),
    // (0,10) with values 0, 5, 0 give det 100, a = 0.5, b = 0 and c = 0.
    const double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    // Returns before the division, leaving out as it was.
    if (std::fabs(det) < 1e-9) return false;
    const double dv1 = v[1] - v[0], dv2 = v[2] - v[0];
    out.a = (dv1 * (y[2] - y[0]) - dv2 * (y[1] - y[0])) / det;
    out.b = (dv2 * (x[1] - x[0]) - dv1 * (x[2] - x[0])) / det;
    out.c = v[0] - out.a * x[0] - out.b * y[0];
    return true;
}

// An item's clip rectangle (design units, y up) in output pixels, as the SDL renderer cuts it.
Clip clipPixels(const Rect& r, float sx, float sy) {
    // The size is rounded up on its own and added to the rounded-down corner. A left edge of 21
    // and a width of 10 at scale 0.5 cover pixels 10 up to 15, not 16.
    const int x = static_cast<int>(std::floor(r.minX() * sx));
    // Rows count downward, so the top row comes from the rectangle's upper edge, maxY.
    const int y = static_cast<int>(std::floor((kDesignSize.height - r.maxY()) * sy));
    return {x, y, x + static_cast<int>(std::ceil(r.size.width * sx)),
            y + static_cast<int>(std::ceil(r.size.height * sy))};
}

// Whether the outline turns one way only (collinear corners allowed).
bool convex(const float* xy, int n) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n, k = (i + 2) % n;
        const double cross = (static_cast<double>(xy[2 * j]) - xy[2 * i]) * (xy[2 * k + 1] - xy[2 * j + 1]) -
                             (static_cast<double>(xy[2 * j + 1]) - xy[2 * i + 1]) * (xy[2 * k] - xy[2 * j]);
        // A turn this small counts as straight on, so collinear or repeated corners do not decide
        // the direction.
        if (std::fabs(cross) < 1e-6) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

}  // namespace

// Writes without checking, so bounds must already lie inside the target, as draw makes sure. The
// pitch counts pixels, not bytes.
void SoftwareRaster::clearArea(Color4B clear, const PixelTarget& target, IntRect bounds) {
    const std::uint32_t clearPixel = pack(clear.a, clear.r, clear.g, clear.b);
    for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        std::fill(row + bounds.x, row + bounds.x + bounds.width, clearPixel);
    }
}

void SoftwareRaster::draw(const DrawList& list, Color4B clear, const PixelTarget& target, IntRect area) {
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    ++m_draws;
    // Everything below writes straight to memory and relies on this cut to stay within the target.
    const Clip cut = intersect({area.x, area.y, area.x + area.width, area.y + area.height},
                               {0, 0, target.width, target.height});
    if (empty(cut)) return;
    const IntRect bounds{cut.x0, cut.y0, cut.x1 - cut.x0, cut.y1 - cut.y0};
    // first is the number of leading items the backdrop already contains; 0 means there is none to
    // use and every item is drawn.
    const std::size_t first = m_shortcuts ? backdropFor(list, clear, target) : 0;
    if (first == 0) {
        clearArea(clear, target, bounds);
    } else {
        // The backdrop's rows are exactly target.width long, while the target's rows are pitch
        // apart. In a 720-wide target, pixel (5, 2) is backdrop element 1445.
        for (int y = bounds.y; y < bounds.y + bounds.height; ++y)
            std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + bounds.x,
                        &m_backdrop[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                    static_cast<std::size_t>(bounds.x)],
                        static_cast<std::size_t>(bounds.width) * sizeof(std::uint32_t));
    }
    drawItems(list, first, list.items().size(), target, bounds);
}

// Draws the items from first up to but not including end. area must already lie inside the target,
// because it is not cut again here.
void SoftwareRaster::drawItems(const DrawList& list, std::size_t first, std::size_t end,
                               const PixelTarget& target, IntRect area) {
    const Clip bounds{area.x, area.y, area.x + area.width, area.y + area.height};
    // Exact fit, as the SDL renderer stretches the design area.
    const float sx = static_cast<float>(target.width) / kDesignSize.width;
    // The two scales are independent, so a window of another shape stretches the picture instead
    // of leaving bars.
    const float sy = static_cast<float>(target.height) / kDesignSize.height;
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    for (std::size_t itemIndex = first; itemIndex < end; ++itemIndex) {
        const DrawItem& item = list.items()[itemIndex];
        if (item.indexCount < 3 || item.vertexCount < 3) continue;
        const DrawCommand& command = list.commands()[static_cast<std::size_t>(item.command)];
        if (!command.texture) continue;
        Clip clip = bounds;
        // A negative clip index means the item has no clip rectangle and only the area limits it.
        if (command.clip >= 0) {
            const Rect& r = list.clips()[static_cast<std::size_t>(command.clip)];
            const Clip own = clipPixels(r, sx, sy);
            if (empty(own)) continue;
            clip = intersect(clip, own);
        }
        if (empty(clip)) continue;

        const DrawVertex* v = &vertices[static_cast<std::size_t>(item.firstVertex)];
        const int n = item.vertexCount;
        // The buffer is reused from item to item. Its pointer is taken after the resize, which may
        // move the storage.
        m_points.resize(static_cast<std::size_t>(n) * 2);
        float* xy = m_points.data();
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (int i = 0; i < n; ++i) {
            xy[2 * i] = v[i].position.x * sx;
            xy[2 * i + 1] = (kDesignSize.height - v[i].position.y) * sy;
            x0 = i == 0 ? xy[0] : std::min(x0, xy[2 * i]);
            x1 = i == 0 ? xy[0] : std::max(x1, xy[2 * i]);
            y0 = i == 0 ? xy[1] : std::min(y0, xy[2 * i + 1]);
            y1 = i == 0 ? xy[1] : std::max(y1, xy[2 * i + 1]);
        }
        // Leaves out items whose bounding box misses the clip before their texels are asked for.
        if (x1 < static_cast<float>(clip.x0) || x0 > static_cast<float>(clip.x1) ||
            y1 < static_cast<float>(clip.y0) || y0 > static_cast<float>(clip.y1))
            continue;
        const Texels* tex = texelsFor(*command.texture);
        if (!tex) continue;
        // A coordinate of 0.5 on a picture 64 texels wide becomes 31.5, halfway between the
        // centres of texels 31 and 32.
        const double tw = tex->width, th = tex->height;
        // Texture coordinates in texels with the texel centres on whole numbers.
        auto sOf = [&](const DrawVertex& d) { return static_cast<double>(d.uv.x) * tw - 0.5; };
        auto tOf = [&](const DrawVertex& d) { return static_cast<double>(d.uv.y) * th - 0.5; };

        // Quads and fans whose picture maps affinely onto the whole outline, in one colour, are
        // filled as one polygon: one pass over every row, and no seam along inner edges.
        const int* idx = &indices[static_cast<std::size_t>(item.firstIndex)];
        // A convex outline of n corners splits into n - 2 triangles, so a quad must have 6
        // indices. The loop below then checks their order.
        bool whole = convex(xy, n) && item.indexCount == 3 * (n - 2);
        for (int i = 0; whole && i < n - 2; ++i) {
            // A quad's two triangles (0 1 2, 0 2 3) and a fan's (0 i i+1) cover the outline.
            whole = idx[3 * i] == item.firstVertex && idx[3 * i + 1] == item.firstVertex + i + 1 &&
                    idx[3 * i + 2] == item.firstVertex + i + 2;
        }
        // A single polygon carries one colour, so any corner that differs sends the item to the
        // triangle path.
        for (int i = 1; whole && i < n; ++i) whole = v[i].color == v[0].color;
        if (whole && v[0].color.a == 0) continue;  // faded out: blending it changes nothing
        Shading shading;
        shading.tex = tex;
        shading.skipClear = m_shortcuts;
        shading.color = v[0].color;
        if (whole) {
            // The widest corner triangle gives the map; every corner must agree with it.
            int bi = 1, bj = 2;
            // Starts below zero so the first pair is always taken. Corner 0 belongs to every
            // candidate, and a wide triangle keeps rounding errors in the fitted map small.
            double best = -1;
            for (int i = 1; i < n; ++i)
                for (int j = i + 1; j < n; ++j) {
                    const double area2 =
                        std::fabs((static_cast<double>(xy[2 * i]) - xy[0]) * (xy[2 * j + 1] - xy[1]) -
                                  (static_cast<double>(xy[2 * j]) - xy[0]) * (xy[2 * i + 1] - xy[1]));
                    if (area2 > best) {
                        best = area2;
                        bi = i;
                        bj = j;
                    }
                }
            const double px[3] = {xy[0], xy[2 * bi], xy[2 * bj]};
            const double py[3] = {xy[1], xy[2 * bi + 1], xy[2 * bj + 1]};
            const double ps[3] = {sOf(v[0]), sOf(v[bi]), sOf(v[bj])};
            const double pt[3] = {tOf(v[0]), tOf(v[bi]), tOf(v[bj])};
            // If even the widest triangle is flat, the outline has no area and there is nothing to
            // fill.
            if (!fitPlane(px, py, ps, shading.s) || !fitPlane(px, py, pt, shading.t)) continue;
            constexpr double kTolerance = 1.0 / 64.0;  // texels
            // Three corners fix the map, and the others must land within 1/64 texel of it. A
            // picture squeezed into a trapezoid fails here and falls through to the triangles.
            for (int i = 0; whole && i < n; ++i) {
                whole = std::fabs(shading.s.at(xy[2 * i], xy[2 * i + 1]) - sOf(v[i])) < kTolerance &&
                        std::fabs(shading.t.at(xy[2 * i], xy[2 * i + 1]) - tOf(v[i])) < kTolerance;
            }
            if (whole) {
                const Output out{target.pixels, target.pitch, 0, 0};
                Sampled sampled;
                // sampled is used only when prescaled returns true; otherwise fillPolygon gets a
                // null pointer and works from the shading alone.
                const bool usePrescaled =
                    prescaled(*command.texture, *tex, shading.s, shading.t, target, sampled);
                fillPolygon(xy, n, clip, shading, out, usePrescaled ? &sampled : nullptr, false, m_blended,
                            m_rowLimits);
                continue;
            }
        }
        // Anything else triangle by triangle, each with its own map and colours.
        for (int i = 0; i + 2 < item.indexCount; i += 3) {
            float tri[6] = {};
            double px[3] = {}, py[3] = {}, ps[3] = {}, pt[3] = {};
            const DrawVertex* corner[3];
            for (int k = 0; k < 3; ++k) {
                // Indices count from the start of the list's vertices, while v and xy start at the
                // item's first one: with firstVertex 100, index 103 is corner 3.
                const int local = idx[i + k] - item.firstVertex;
                // An index outside the item would read beyond v and xy, so its corner stays null
                // and the triangle is skipped below.
                if (local < 0 || local >= n) {
                    corner[k] = nullptr;
                    continue;
                }
                corner[k] = &v[local];
                tri[2 * k] = xy[2 * local];
                tri[2 * k + 1] = xy[2 * local + 1];
                px[k] = tri[2 * k];
                py[k] = tri[2 * k + 1];
                ps[k] = sOf(*corner[k]);
                pt[k] = tOf(*corner[k]);
            }
            if (!corner[0] || !corner[1] || !corner[2]) continue;
            // Replaces any map left by the whole-outline attempt or the previous triangle; a flat
            // triangle is skipped.
            if (!fitPlane(px, py, ps, shading.s) || !fitPlane(px, py, pt, shading.t)) continue;
            shading.color = corner[0]->color;
            shading.varying = !(corner[1]->color == corner[0]->color && corner[2]->color == corner[0]->color);
            if (shading.varying) {
                // One plane per channel, in the order r, g, b, a, blends the corner colours across
                // the triangle. The fit's result can be ignored because these same points have
                // just passed the flatness test.
                for (int c = 0; c < 4; ++c) {
                    double value[3];
                    for (int k = 0; k < 3; ++k) {
                        const Color4B& col = corner[k]->color;
                        const std::uint8_t channels[4] = {col.r, col.g, col.b, col.a};
                        value[k] = channels[c];
                    }
                    (void)fitPlane(px, py, value, shading.colour[c]);
                }
            }
            // Triangles are passed without a prescaled picture; that is tried only for a whole
            // outline.
            fillPolygon(tri, 3, clip, shading, {target.pixels, target.pitch, 0, 0}, nullptr, false, m_blended,
                        m_rowLimits);
        }
    }
}

}  // namespace engine
