/*
 * Collects one frame's quads and fans into shared vertex and index arrays, and splits the indices
 * into commands for a renderer. Adding a shape picks or opens a command, appends vertices and
 * indices, then records an item that spans what was appended. The top of the clip stack decides,
 * together with the texture, when a new command starts.
 */
#include "engine/DrawList.h"

#include "engine/Texture.h"

namespace engine {

void DrawList::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    m_items.clear();
    m_clips.clear();
    m_clipStack.clear();
}

// Only the last command can be extended, which keeps the drawing order: textures A, B, A give
// three commands. The reference holds until the next push to m_commands.
DrawCommand& DrawList::commandFor(const Texture* texture) {
    const int clip = m_clipStack.empty() ? -1 : m_clipStack.back();
    if (m_commands.empty() || m_commands.back().texture != texture || m_commands.back().clip != clip) {
        m_commands.push_back({texture, static_cast<int>(m_indices.size()), 0, clip});
    }
    return m_commands.back();
}

// Call it after the shape's data is appended, since counts are sizes minus starts: a second quad
// starts at vertex 4 and has 8 - 4 = 4 vertices.
void DrawList::addItem(const Texture* texture, int firstVertex, int firstIndex) {
    DrawItem item;
    item.firstVertex = firstVertex;
    item.vertexCount = static_cast<int>(m_vertices.size()) - firstVertex;
    item.firstIndex = firstIndex;
    item.indexCount = static_cast<int>(m_indices.size()) - firstIndex;
    item.command = static_cast<int>(m_commands.size()) - 1;
    if (texture) {
        item.textureId = texture->id();
        item.textureGeneration = texture->generation();
    }
    m_items.push_back(item);
}

void DrawList::addQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color) {
    DrawCommand& command = commandFor(texture);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) m_vertices.push_back({corners[i], color, uvs[i]});
    const int firstIndex = static_cast<int>(m_indices.size());
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
    command.indexCount += 6;
    addItem(texture, base, firstIndex);
}

void DrawList::addFan(const Texture* texture, const DrawVertex* vertices, int count) {
    if (count < 3) return;
    DrawCommand& command = commandFor(texture);
    const int base = static_cast<int>(m_vertices.size());
    const int firstIndex = static_cast<int>(m_indices.size());
    for (int i = 0; i < count; ++i) m_vertices.push_back(vertices[i]);
    // Five vertices give triangles 0-1-2, 0-2-3 and 0-3-4, nine indices in all.
    for (int i = 1; i + 1 < count; ++i) {
        m_indices.push_back(base);
        m_indices.push_back(base + i);
        m_indices.push_back(base + i + 1);
        command.indexCount += 3;
    }
    addItem(texture, base, firstIndex);
}

void DrawList::pushClip(const Rect& rect) {
    Rect clip = rect;
    if (!m_clipStack.empty()) clip = clip.intersection(m_clips[static_cast<std::size_t>(m_clipStack.back())]);
    // Popping leaves the rectangle in m_clips, because commands keep its index.
    m_clips.push_back(clip);
    m_clipStack.push_back(static_cast<int>(m_clips.size()) - 1);
}

void DrawList::popClip() {
    if (!m_clipStack.empty()) m_clipStack.pop_back();
}

}  // namespace engine
