#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

// The renderer on SDL_Renderer: textured triangles with per-corner colour (SDL_RenderGeometry).
// For the window where there is a GPU; and SDL's own software renderer drawing into a surface,
// which the tests and benchmarks hold the engine's software rasteriser against.
class SdlRenderer final : public Renderer, public TextureObserver {
public:
    // SDL's accelerated renderer for the window, with vsync; nothing when none opens, or when
    // OpenGL turns out to run on the CPU and emulated is false.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createAccelerated(SDL_Window* window, bool emulated);
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setBarColor(Color4B color) override { m_barColor = color; }
    void render(const DrawList& list, Color4B clear) override;
    void present() override;
    [[nodiscard]] std::optional<Image> readPixels() override;
    void textureDestroyed(std::uint64_t id) override;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
    void convertVertices(const DrawList& list, float sx, float sy, const IntRect& fit);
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
    bool m_software = false;
    Color4B m_barColor{0, 0, 0, 255};
    std::unordered_map<std::uint64_t, Uploaded> m_textures;
    std::vector<SDL_Vertex> m_vertices;      // reused every frame
    std::vector<SDL_Vertex> m_tessVertices;  // small triangles for the software rasteriser
    std::vector<int> m_tessIndices;
};

}  // namespace engine
