#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Renderer.h"
#include "engine/SoftwareRaster.h"

namespace engine {

// The window's renderer where there is no GPU: the engine's software rasteriser drawing straight
// into the window's surface (SDL's plain framebuffer, no OpenGL behind it). It can redraw just the
// rectangles that changed and push just those to the screen.
class SurfaceRenderer final : public Renderer {
public:
    [[nodiscard]] static std::unique_ptr<SurfaceRenderer> create(SDL_Window* window);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    void setBarColor(Color4B color) override { m_barColor = color; }
    void render(const DrawList& list, Color4B clear) override;
    void present() override;
    [[nodiscard]] std::optional<Image> readPixels() override;

    // Draws the frame again inside the regions (design units) only and shows just those; the rest
    // of the window keeps the previous frame, which must be the same list's picture outside them.
    // Regions that cover most of the window make it a whole frame. Returns the pixels redrawn.
    long long renderRegions(const DrawList& list, Color4B clear, const std::vector<Rect>& regions);

private:
    explicit SurfaceRenderer(SDL_Window* window) : m_window(window) {}
    // The window's surface as a target; a surface of another pixel layout gets a frame of ours
    // that is copied into it.
    [[nodiscard]] bool target(PixelTarget& out);
    // The same, and the part of it the picture fills (m_fit), as a target of its own.
    [[nodiscard]] bool target(PixelTarget& window, PixelTarget& fitted);
    void fillBars(const PixelTarget& window);
    // Draws area (pixels of the fitted part) and returns it in the window's pixels.
    SDL_Rect draw(const DrawList& list, Color4B clear, const PixelTarget& fitted, const IntRect& area);

    SDL_Window* m_window;
    IntRect m_fit;
    Color4B m_barColor{0, 0, 0, 255};
    SoftwareRaster m_raster;
    SDL_Surface* m_surface = nullptr;          // the window's, as last fetched
    SDL_Surface* m_frame = nullptr;            // ours, only where the window's layout is not 0xAARRGGBB
    std::vector<std::uint32_t> m_framePixels;  // behind m_frame
    std::vector<IntRect> m_pieces;             // what renderRegions() redraws
    std::vector<SDL_Rect> m_areas;             // the same, as SDL shows them
};

}  // namespace engine
