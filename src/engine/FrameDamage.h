#pragma once

#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace engine {

// What changed on screen from one frame's draw list to the next. A frame that shows what the last
// one showed is not drawn at all, and a renderer that can redraw part of its output redraws only
// the rectangles around what moved, faded or changed its picture. Its storage is kept from frame
// to frame, so a steady scene compares without allocating.
class FrameDamage {
public:
    // Compares the list with the one of the previous call and keeps it for the next. False when
    // both show the same picture; otherwise whole() or regions() tells where they differ.
    bool update(const DrawList& list, Color4B clear);
    // The next update reports the whole frame as changed (a new, resized or exposed window).
    void invalidate() { m_valid = false; }

    [[nodiscard]] bool whole() const { return m_whole; }
    // Design-unit rectangles around everything drawn differently, before or after the change;
    // they may overlap. Empty when whole().
    [[nodiscard]] const std::vector<Rect>& regions() const { return m_regions; }

private:
    struct Kept {
        DrawItem item;
        bool clipped = false;
        Rect clip;
        Rect bounds;  // what the item can cover, its clip applied
    };

    void collect(const DrawList& list);
    [[nodiscard]] bool same(const Kept& before, const Kept& now, const DrawList& list) const;
    void addRegion(const Rect& rect);

    std::vector<DrawVertex> m_vertices;  // the previous frame's
    std::vector<Kept> m_items;           // the previous frame's
    std::vector<Kept> m_next;
    std::vector<Rect> m_regions;
    Color4B m_clear;
    bool m_valid = false;
    bool m_whole = true;
};

// The output rectangles (pixels, y down) of a width x height target that redraw the regions: each
// region a pixel wider all round, for the filtering at the edges of what moved, and joined with
// the ones it overlaps or nearly touches, so that fewer, larger rectangles draw every item under
// them once instead of once per piece. False when one whole frame is cheaper than the pieces.
[[nodiscard]] bool redrawAreas(const std::vector<Rect>& regions, int width, int height,
                               std::vector<IntRect>& out);

}  // namespace engine
