#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/RunOptions.h"
#include "engine/Texture.h"

namespace engine {

// The renderer on SDL_Renderer: textured triangles with per-corner colour (SDL_RenderGeometry),
// so rotation, scale, tint and opacity come out the same in the window and offscreen. The
// offscreen one is SDL's software renderer drawing into a surface; it needs no window and no
// video driver.
class SdlRenderer final : public Renderer, public TextureObserver {
public:
    // The window's renderer. Where the display has a GPU, SDL's accelerated renderer with vsync;
    // where OpenGL would itself run on the CPU, SDL's software renderer drawing into the window's
    // surface, which can redraw and show only the rectangles that changed. The software one also
    // stands in when no accelerated renderer opens.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window,
                                                                      RendererChoice choice);
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list, Color4B clear) override;
    void present() override;
    [[nodiscard]] std::optional<Image> readPixels() override;
    void textureDestroyed(std::uint64_t id) override;
    [[nodiscard]] bool isSoftware() const { return m_software; }
    // True for the software renderer on a window: renderRegions() can redraw part of a frame.
    [[nodiscard]] bool drawsRegions() const { return m_software && m_window != nullptr; }
    // Draws the frame again inside the regions (design units) only and shows just those on the
    // window; the rest keeps the previous frame, which must be the same list's picture outside
    // them. Falls back to a whole frame when the regions cover most of it. Returns the output
    // pixels pushed to the screen.
    long long renderRegions(const DrawList& list, Color4B clear, const std::vector<Rect>& regions);

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, bool software);
    void convertVertices(const DrawList& list, float sx, float sy);
    void drawItems(const DrawList& list, const SDL_Rect& area, float sx, float sy);
    void drawTriangles(SDL_Texture* texture, const int* indices, int count);
    SDL_Texture* upload(const Texture& texture);
    void tessellate(const int* indices, int count);
    void addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint32_t generation = 0;
    };
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // offscreen only
    SDL_Window* m_window = nullptr;    // the window's software renderer only
    bool m_software = false;
    std::unordered_map<std::uint64_t, Uploaded> m_textures;
    std::vector<SDL_Vertex> m_vertices;      // reused every frame
    std::vector<SDL_Vertex> m_tessVertices;  // small triangles for the software rasteriser
    std::vector<int> m_tessIndices;
    std::vector<SDL_Rect> m_areas;      // the output rectangles of renderRegions()
    std::vector<SDL_Rect> m_itemAreas;  // each item's output bounds, its clip applied
};

}  // namespace engine
