// SoftwareRaster's backdrop: the items every frame of a steady scene starts with, drawn once and
// copied in as the start of later frames.
#include <algorithm>

#include "engine/SoftwareRaster.h"

namespace engine {

namespace {

// Lists that start with this many items alike, frame after frame, have those drawn once into the
// backdrop; and only after the same start was seen this many frames running, so that a scene in
// the middle of changing does not pay for a backdrop it throws away at once.
constexpr int kStillFramesForBackdrop = 8;

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

}  // namespace

void SoftwareRaster::ItemRecord::keep(const DrawList& list, std::size_t count) {
    items.clear();
    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = list.items()[i];
        const DrawCommand& command = list.commands()[static_cast<std::size_t>(item.command)];
        Item kept{item.textureId,  item.textureGeneration, item.vertexCount,
                  item.indexCount, command.clip >= 0,      {}};
        if (kept.clipped) kept.clip = list.clips()[static_cast<std::size_t>(command.clip)];
        items.push_back(kept);
        for (int v = 0; v < item.vertexCount; ++v)
            vertices.push_back(list.vertices()[static_cast<std::size_t>(item.firstVertex + v)]);
        for (int k = 0; k < item.indexCount; ++k)
            indices.push_back(list.indices()[static_cast<std::size_t>(item.firstIndex + k)] -
                              item.firstVertex);
    }
}

std::size_t SoftwareRaster::ItemRecord::alike(const DrawList& list) const {
    std::size_t vertex = 0, index = 0;
    const std::size_t most = std::min(items.size(), list.items().size());
    for (std::size_t i = 0; i < most; ++i) {
        const Item& kept = items[i];
        const DrawItem& item = list.items()[i];
        const DrawCommand& command = list.commands()[static_cast<std::size_t>(item.command)];
        if (kept.textureId != item.textureId || kept.generation != item.textureGeneration ||
            kept.vertexCount != item.vertexCount || kept.indexCount != item.indexCount ||
            kept.clipped != (command.clip >= 0) ||
            (kept.clipped && !(kept.clip == list.clips()[static_cast<std::size_t>(command.clip)])))
            return i;
        for (int v = 0; v < item.vertexCount; ++v)
            if (!sameVertex(vertices[vertex + static_cast<std::size_t>(v)],
                            list.vertices()[static_cast<std::size_t>(item.firstVertex + v)]))
                return i;
        for (int k = 0; k < item.indexCount; ++k)
            if (indices[index + static_cast<std::size_t>(k)] !=
                list.indices()[static_cast<std::size_t>(item.firstIndex + k)] - item.firstVertex)
                return i;
        vertex += static_cast<std::size_t>(item.vertexCount);
        index += static_cast<std::size_t>(item.indexCount);
    }
    return most;
}

std::size_t SoftwareRaster::backdropFor(const DrawList& list, Color4B clear, const PixelTarget& target) {
    // A new frame's list: how far it starts as the last one did.
    const std::size_t alike = m_last.alike(list);
    if (alike != m_last.items.size() || alike != list.items().size()) {
        m_stillFrames = alike == m_still ? m_stillFrames + 1 : 0;
        m_still = alike;
        m_last.keep(list, list.items().size());
    }
    const bool fits = m_backdropWidth == target.width && m_backdropHeight == target.height &&
                      m_backdropClear == clear && !m_backdropItems.items.empty();
    if (fits && m_backdropItems.alike(list) == m_backdropItems.items.size())
        return m_backdropItems.items.size();
    if (m_still == 0 || m_stillFrames < kStillFramesForBackdrop) return 0;
    // The items every frame starts with, drawn once over the whole target.
    m_backdropWidth = target.width;
    m_backdropHeight = target.height;
    m_backdropClear = clear;
    m_backdrop.assign(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height), 0);
    m_backdropItems.keep(list, m_still);
    const PixelTarget own{m_backdrop.data(), target.width, target.height, target.width};
    const IntRect all{0, 0, target.width, target.height};
    clearArea(clear, own, all);
    drawItems(list, 0, m_still, own, all);
    return m_still;
}

}  // namespace engine
