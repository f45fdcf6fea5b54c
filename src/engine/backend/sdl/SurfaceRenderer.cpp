#include "engine/backend/sdl/SurfaceRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/FrameDamage.h"
#include "engine/Log.h"
#include "engine/RasterRenderer.h"
#include "engine/WindowFit.h"

namespace engine {
namespace {

bool isArgbLayout(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

std::unique_ptr<SurfaceRenderer> SurfaceRenderer::create(SDL_Window* window) {
    // The window's surface must be SDL's plain framebuffer, not one emulated with an OpenGL
    // texture, or drawing in software would pay for OpenGL after all.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    std::unique_ptr<SurfaceRenderer> renderer(new SurfaceRenderer(window));
    PixelTarget probe;
    if (!renderer->target(probe)) {
        logf("no surface for the window: %s", SDL_GetError());
        return nullptr;
    }
    return renderer;
}

SurfaceRenderer::~SurfaceRenderer() {
    if (m_frame) SDL_FreeSurface(m_frame);
}

bool SurfaceRenderer::target(PixelTarget& out) {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    m_surface = surface;
    if (isArgbLayout(surface->format->format)) {
        out = {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
        return true;
    }
    if (!m_frame || m_frame->w != surface->w || m_frame->h != surface->h) {
        if (m_frame) SDL_FreeSurface(m_frame);
        m_framePixels.assign(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h), 0);
        m_frame = SDL_CreateRGBSurfaceWithFormatFrom(m_framePixels.data(), surface->w, surface->h, 32,
                                                     surface->w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!m_frame) return false;
        SDL_SetSurfaceBlendMode(m_frame, SDL_BLENDMODE_NONE);
    }
    out = {m_framePixels.data(), surface->w, surface->h, surface->w};
    return true;
}

bool SurfaceRenderer::target(PixelTarget& window, PixelTarget& fitted) {
    if (!target(window)) return false;
    m_fit = fitDesignInWindow(window.width, window.height);
    fitted = {window.pixels + static_cast<std::ptrdiff_t>(m_fit.y) * window.pitch + m_fit.x, m_fit.width,
              m_fit.height, window.pitch};
    return true;
}

void SurfaceRenderer::fillBars(const PixelTarget& window) {
    const std::uint32_t bar = (std::uint32_t{m_barColor.a} << 24) | (std::uint32_t{m_barColor.r} << 16) |
                              (std::uint32_t{m_barColor.g} << 8) | m_barColor.b;
    const SDL_Rect bars[2] = {
        m_fit.x > 0 ? SDL_Rect{0, 0, m_fit.x, window.height} : SDL_Rect{0, 0, window.width, m_fit.y},
        m_fit.x > 0
            ? SDL_Rect{m_fit.x + m_fit.width, 0, window.width - m_fit.x - m_fit.width, window.height}
            : SDL_Rect{0, m_fit.y + m_fit.height, window.width, window.height - m_fit.y - m_fit.height}};
    const bool locked = SDL_MUSTLOCK(m_surface) && m_frame == nullptr;
    if (locked && SDL_LockSurface(m_surface) != 0) return;
    for (const SDL_Rect& r : bars)
        for (int y = r.y; y < r.y + r.h; ++y)
            std::fill_n(window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch + r.x, std::max(0, r.w),
                        bar);
    if (locked) SDL_UnlockSurface(m_surface);
    if (m_frame)
        for (const SDL_Rect& r : bars) {
            SDL_Rect at = r;
            if (r.w > 0 && r.h > 0) (void)SDL_BlitSurface(m_frame, &r, m_surface, &at);
        }
}

SDL_Rect SurfaceRenderer::draw(const DrawList& list, Color4B clear, const PixelTarget& fitted,
                               const IntRect& area) {
    const bool locked = SDL_MUSTLOCK(m_surface) && m_frame == nullptr;
    const SDL_Rect inWindow{area.x + m_fit.x, area.y + m_fit.y, area.width, area.height};
    if (locked && SDL_LockSurface(m_surface) != 0) return inWindow;
    m_raster.draw(list, clear, fitted, area);
    if (locked) SDL_UnlockSurface(m_surface);
    if (m_frame) {
        SDL_Rect at = inWindow;
        (void)SDL_BlitSurface(m_frame, &inWindow, m_surface, &at);
    }
    return inWindow;
}

void SurfaceRenderer::render(const DrawList& list, Color4B clear) {
    PixelTarget window, fitted;
    if (!target(window, fitted)) return;
    fillBars(window);
    (void)draw(list, clear, fitted, {0, 0, fitted.width, fitted.height});
}

void SurfaceRenderer::present() { (void)SDL_UpdateWindowSurface(m_window); }

long long SurfaceRenderer::renderRegions(const DrawList& list, Color4B clear,
                                         const std::vector<Rect>& regions) {
    PixelTarget window, fitted;
    if (!target(window, fitted)) return 0;
    if (!redrawAreas(regions, fitted.width, fitted.height, m_pieces)) {
        fillBars(window);
        (void)draw(list, clear, fitted, {0, 0, fitted.width, fitted.height});
        present();
        return static_cast<long long>(window.width) * window.height;
    }
    m_areas.clear();
    long long covered = 0;
    for (const IntRect& piece : m_pieces) {
        m_areas.push_back(draw(list, clear, fitted, piece));
        covered += static_cast<long long>(piece.width) * piece.height;
    }
    if (!m_areas.empty())
        (void)SDL_UpdateWindowSurfaceRects(m_window, m_areas.data(), static_cast<int>(m_areas.size()));
    return covered;
}

std::optional<Image> SurfaceRenderer::readPixels() {
    PixelTarget out;
    if (!target(out)) return std::nullopt;
    if (m_frame) return imageFromArgb(m_framePixels.data(), out.width, out.height, out.width);
    const bool locked = SDL_MUSTLOCK(m_surface);
    if (locked && SDL_LockSurface(m_surface) != 0) return std::nullopt;
    Image image = imageFromArgb(out.pixels, out.width, out.height, out.pitch);
    if (locked) SDL_UnlockSurface(m_surface);
    if (m_surface->format->format == SDL_PIXELFORMAT_RGB888)
        for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            image.pixels[i] = 255;  // no alpha of its own
    return image;
}

}  // namespace engine
