#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Texture;

// One corner of a textured triangle, in design units, with its colour (tint and opacity) and its
// place in the texture (0..1 from the texture's top-left corner).
struct DrawVertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// A run of triangles that share a texture and a clip rectangle.
struct DrawCommand {
    const Texture* texture = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
    int clip = -1;  // index into clips(), -1 for none
};

// One quad or fan as it was added: what a frame-to-frame comparison looks at. The texture is named
// by id and generation, which stay meaningful after the texture itself is gone.
struct DrawItem {
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    int command = 0;  // index into commands()
    std::uint64_t textureId = 0;
    std::uint32_t textureGeneration = 0;
};

// What one frame draws, built by visiting the scene and handed to a renderer. Its storage is kept
// from frame to frame, so a steady scene builds it without allocating.
class DrawList {
public:
    void clear();

    // A quad with its corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color);
    // A convex fan around vertices[0].
    void addFan(const Texture* texture, const DrawVertex* vertices, int count);

    // Clip rectangles nest: a pushed rectangle is cut by the current one.
    void pushClip(const Rect& rect);
    void popClip();

    [[nodiscard]] const std::vector<DrawVertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<int>& indices() const { return m_indices; }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return m_commands; }
    [[nodiscard]] const std::vector<Rect>& clips() const { return m_clips; }
    [[nodiscard]] const std::vector<DrawItem>& items() const { return m_items; }

private:
    DrawCommand& commandFor(const Texture* texture);
    void addItem(const Texture* texture, int firstVertex, int firstIndex);

    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<DrawCommand> m_commands;
    std::vector<DrawItem> m_items;
    std::vector<Rect> m_clips;     // every clip used this frame
    std::vector<int> m_clipStack;  // indices into m_clips
};

}  // namespace engine
