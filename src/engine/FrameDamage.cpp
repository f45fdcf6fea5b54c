#include "engine/FrameDamage.h"

#include <algorithm>

namespace engine {
namespace {

// How far past a difference to look for the item that follows an added or removed one.
constexpr std::size_t kLookAhead = 8;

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

}  // namespace engine
