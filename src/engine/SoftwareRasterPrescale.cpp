// SoftwareRaster's prescaled pictures: a large upright picture that stays put is sampled once at
// its size on screen and then copied.
#include <algorithm>
#include <cmath>

#include "engine/RasterFill.h"
#include "engine/RasterPixels.h"
#include "engine/SoftwareRaster.h"

namespace engine {

using namespace raster;

namespace {

// Prescaling pays for pictures this large only (output pixels), and only this many are kept.
constexpr long long kSmallestPrescaled = 128 * 128;
constexpr long long kMostPrescaledPixels = 4 * 1024 * 1024;
constexpr std::size_t kMostPrescaled = 8;
// Draws after which a prescaled picture nobody asked for again is let go.
constexpr std::uint64_t kPrescaledLifetime = 120;

}  // namespace

bool SoftwareRaster::prescaled(const Texture& texture, const Texels& texels, const Plane& s, const Plane& t,
                               const PixelTarget& target, Sampled& sampled) {
    if (!m_prescaling || fixedOf(t.a * kOne) != 0) return false;
    const std::size_t n = m_points.size() / 2;
    float x0 = m_points[0], x1 = m_points[0], y0 = m_points[1], y1 = m_points[1];
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, m_points[2 * i]);
        x1 = std::max(x1, m_points[2 * i]);
        y0 = std::min(y0, m_points[2 * i + 1]);
        y1 = std::max(y1, m_points[2 * i + 1]);
    }
    const Clip extent = intersect(
        {static_cast<int>(std::max(-1.0f, std::floor(x0))), static_cast<int>(std::max(-1.0f, std::floor(y0))),
         static_cast<int>(std::min(1e7f, std::ceil(x1) + 1)),
         static_cast<int>(std::min(1e7f, std::ceil(y1) + 1))},
        {0, 0, target.width, target.height});
    if (empty(extent)) return false;
    const long long pixels = static_cast<long long>(extent.x1 - extent.x0) * (extent.y1 - extent.y0);
    if (pixels < kSmallestPrescaled || pixels > kMostPrescaledPixels) return false;
    const double planes[6] = {s.a, s.b, s.c, t.a, t.b, t.c};

    Prescaled* entry = nullptr;
    for (Prescaled& p : m_prescaled) {
        if (p.textureId == texture.id() && p.generation == texture.generation() &&
            p.targetWidth == target.width && p.targetHeight == target.height && p.points == m_points &&
            std::equal(planes, planes + 6, p.planes)) {
            entry = &p;
            break;
        }
    }
    if (!entry) {
        // Stale pictures go first, then the least recently drawn ones while there are too many.
        std::erase_if(m_prescaled,
                      [&](const Prescaled& p) { return p.lastDraw + kPrescaledLifetime < m_draws; });
        long long held = pixels;
        for (const Prescaled& p : m_prescaled) held += static_cast<long long>(p.texels.size());
        while (!m_prescaled.empty() &&
               (m_prescaled.size() >= kMostPrescaled || held > kMostPrescaledPixels)) {
            auto oldest = std::min_element(
                m_prescaled.begin(), m_prescaled.end(),
                [](const Prescaled& a, const Prescaled& b) { return a.lastDraw < b.lastDraw; });
            held -= static_cast<long long>(oldest->texels.size());
            m_prescaled.erase(oldest);
        }
        Prescaled p;
        p.textureId = texture.id();
        p.generation = texture.generation();
        p.targetWidth = target.width;
        p.targetHeight = target.height;
        p.points = m_points;
        std::copy(planes, planes + 6, p.planes);
        p.firstDraw = m_draws;
        m_prescaled.push_back(std::move(p));
        entry = &m_prescaled.back();
    }
    entry->lastDraw = m_draws;
    // A picture seen in one draw only may be moving; one that stays put is sampled once for all.
    if (entry->texels.empty() && entry->firstDraw != m_draws) {
        entry->x0 = extent.x0;
        entry->y0 = extent.y0;
        entry->width = extent.x1 - extent.x0;
        entry->texels.assign(static_cast<std::size_t>(pixels), 0);
        Shading store;
        store.tex = &texels;
        store.s = s;
        store.t = t;
        fillPolygon(m_points.data(), static_cast<int>(n), extent, store,
                    {entry->texels.data(), entry->width, entry->x0, entry->y0}, nullptr, true, m_blended,
                    m_rowLimits);
    }
    if (entry->texels.empty()) return false;
    sampled = {entry->texels.data(), entry->width, entry->x0, entry->y0};
    return true;
}

}  // namespace engine
