#include "engine/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far past a difference to look for the item that follows an added or removed one.
constexpr std::size_t kLookAhead = 8;

bool overlap(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

IntRect unite(const IntRect& a, const IntRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long areaOf(const IntRect& r) { return static_cast<long long>(r.width) * r.height; }

// Joins rectangles that overlap, and ones whose union costs little more than the two apart, until
// none do.
void mergeAreas(std::vector<IntRect>& areas) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const IntRect both = unite(areas[i], areas[j]);
                if (overlap(areas[i], areas[j]) ||
                    areaOf(both) <= (areaOf(areas[i]) + areaOf(areas[j])) * 5 / 4) {
                    areas[i] = both;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

// More pieces than this, or more than this share of the window, and one whole frame is cheaper.
constexpr std::size_t kMostAreas = 32;
constexpr long long kWholeFramePercent = 70;

}  // namespace

void FrameDamage::collect(const DrawList& list) {
    m_next.clear();
    const auto& vertices = list.vertices();
    for (const DrawItem& item : list.items()) {
        Kept kept;
        kept.item = item;
        const int clip = list.commands()[static_cast<std::size_t>(item.command)].clip;
        if (clip >= 0) {
            kept.clipped = true;
            kept.clip = list.clips()[static_cast<std::size_t>(clip)];
        }
        if (item.vertexCount > 0) {
            Vec2 lo = vertices[static_cast<std::size_t>(item.firstVertex)].position;
            Vec2 hi = lo;
            for (int i = 1; i < item.vertexCount; ++i) {
                const Vec2 p = vertices[static_cast<std::size_t>(item.firstVertex + i)].position;
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            kept.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            if (kept.clipped) kept.bounds = kept.bounds.intersection(kept.clip);
        }
        m_next.push_back(kept);
    }
}

bool FrameDamage::same(const Kept& before, const Kept& now, const DrawList& list) const {
    const DrawItem& a = before.item;
    const DrawItem& b = now.item;
    if (a.textureId != b.textureId || a.textureGeneration != b.textureGeneration ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || before.clipped != now.clipped)
        return false;
    if (before.clipped && !(before.clip == now.clip)) return false;
    const auto& vertices = list.vertices();
    for (int i = 0; i < a.vertexCount; ++i) {
        const DrawVertex& p = m_vertices[static_cast<std::size_t>(a.firstVertex + i)];
        const DrawVertex& q = vertices[static_cast<std::size_t>(b.firstVertex + i)];
        if (!(p.position == q.position) || !(p.color == q.color) || !(p.uv == q.uv)) return false;
    }
    return true;
}

void FrameDamage::addRegion(const Rect& rect) {
    if (rect.size.width > 0.0f && rect.size.height > 0.0f) m_regions.push_back(rect);
}

bool FrameDamage::update(const DrawList& list, Color4B clear) {
    collect(list);
    m_regions.clear();
    bool changed = false;
    if (!m_valid || !(clear == m_clear)) {
        m_whole = true;
        changed = true;
    } else {
        m_whole = false;
        // Most frames change a few things in place: skip the equal run at each end first. Items
        // matched below keep their order, and everything unmatched is marked on both sides, so a
        // pixel outside the regions is drawn by the same items in the same order as before.
        const std::size_t before = m_items.size(), now = m_next.size();
        std::size_t head = 0;
        while (head < before && head < now && same(m_items[head], m_next[head], list)) ++head;
        std::size_t tail = 0;
        while (tail < before - head && tail < now - head &&
               same(m_items[before - 1 - tail], m_next[now - 1 - tail], list))
            ++tail;
        // Walk the two middles side by side. Where items differ, look a few items ahead on each
        // side for the other's item: a node added or removed in the middle of the scene (a card
        // dealt) then marks just itself, not everything drawn after it.
        std::size_t i = head, j = head;
        const std::size_t oldEnd = before - tail, newEnd = now - tail;
        while (i < oldEnd && j < newEnd) {
            if (same(m_items[i], m_next[j], list)) {
                ++i;
                ++j;
                continue;
            }
            std::size_t skipOld = 0, skipNew = 0;
            for (std::size_t k = 1; k <= kLookAhead && !skipOld && !skipNew; ++k) {
                if (j + k < newEnd && same(m_items[i], m_next[j + k], list))
                    skipNew = k;
                else if (i + k < oldEnd && same(m_items[i + k], m_next[j], list))
                    skipOld = k;
            }
            if (skipNew) {
                for (std::size_t k = 0; k < skipNew; ++k) addRegion(m_next[j + k].bounds);
                j += skipNew;
            } else if (skipOld) {
                for (std::size_t k = 0; k < skipOld; ++k) addRegion(m_items[i + k].bounds);
                i += skipOld;
            } else {
                addRegion(m_items[i++].bounds);
                addRegion(m_next[j++].bounds);
            }
        }
        for (; i < oldEnd; ++i) addRegion(m_items[i].bounds);
        for (; j < newEnd; ++j) addRegion(m_next[j].bounds);
        // A change that covers no area (an empty quad moving) shows nothing.
        changed = !m_regions.empty();
    }
    m_vertices.assign(list.vertices().begin(), list.vertices().end());
    std::swap(m_items, m_next);
    m_clear = clear;
    m_valid = true;
    return changed;
}

bool redrawAreas(const std::vector<Rect>& regions, int width, int height, std::vector<IntRect>& out) {
    out.clear();
    const float sx = static_cast<float>(width) / kDesignSize.width;
    const float sy = static_cast<float>(height) / kDesignSize.height;
    for (const Rect& r : regions) {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.minX() * sx)) - 1);
        const int x1 = std::min(width, static_cast<int>(std::ceil(r.maxX() * sx)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor((kDesignSize.height - r.maxY()) * sy)) - 1);
        const int y1 =
            std::min(height, static_cast<int>(std::ceil((kDesignSize.height - r.minY()) * sy)) + 1);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    mergeAreas(out);
    long long covered = 0;
    for (const IntRect& a : out) covered += areaOf(a);
    const long long whole = static_cast<long long>(width) * height;
    return out.size() <= kMostAreas && covered * 100 <= whole * kWholeFramePercent;
}

}  // namespace engine
