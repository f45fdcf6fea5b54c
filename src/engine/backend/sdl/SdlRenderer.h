#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

// The renderer on SDL_Renderer: textured triangles with per-corner colour (SDL_RenderGeometry),
// so rotation, scale, tint and opacity come out the same in the window and offscreen. The
// offscreen one is SDL's software renderer drawing into a surface; it needs no window and no
// video driver.
class SdlRenderer final : public Renderer, public TextureObserver {
public:
    // A hardware renderer for the window (with vsync), or the software one when that fails.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    [[nodiscard]] static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list, Color4B clear) override;
    void present() override;
    [[nodiscard]] std::optional<Image> readPixels() override;
    void textureDestroyed(std::uint64_t id) override;
    [[nodiscard]] bool isSoftware() const { return m_software; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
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
    std::unordered_map<std::uint64_t, Uploaded> m_textures;
    std::vector<SDL_Vertex> m_vertices;      // reused every frame
    std::vector<SDL_Vertex> m_tessVertices;  // small triangles for the software rasteriser
    std::vector<int> m_tessIndices;
};

}  // namespace engine
