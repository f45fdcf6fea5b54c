#include "engine/backend/sdl/SurfaceRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/RasterRenderer.h"

namespace engine {
namespace {

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Joins rectangles that overlap, and ones whose union costs little more than the two apart, until
// none do: fewer, larger rectangles draw every item under them once instead of once per piece.
void mergeAreas(std::vector<SDL_Rect>& areas) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const SDL_Rect both = unite(areas[i], areas[j]);
                if (overlap(areas[i], areas[j]) ||
                    areaOf(both) <= (areaOf(areas[i]) + areaOf(areas[j])) * 5 / 4) {
                    areas[i] = both;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

// More pieces than this, or more than this share of the window, and one whole frame is cheaper.
constexpr std::size_t kMostAreas = 32;
constexpr long long kWholeFramePercent = 70;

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

void SurfaceRenderer::draw(const DrawList& list, Color4B clear, const PixelTarget& target,
                           const SDL_Rect& area) {
    const bool locked = SDL_MUSTLOCK(m_surface) && m_frame == nullptr;
    if (locked && SDL_LockSurface(m_surface) != 0) return;
    m_raster.draw(list, clear, target, {area.x, area.y, area.w, area.h});
    if (locked) SDL_UnlockSurface(m_surface);
    if (m_frame) {
        SDL_Rect at = area;
        (void)SDL_BlitSurface(m_frame, &area, m_surface, &at);
    }
}

void SurfaceRenderer::render(const DrawList& list, Color4B clear) {
    PixelTarget out;
    if (!target(out)) return;
    draw(list, clear, out, {0, 0, out.width, out.height});
}

void SurfaceRenderer::present() { (void)SDL_UpdateWindowSurface(m_window); }

long long SurfaceRenderer::renderRegions(const DrawList& list, Color4B clear,
                                         const std::vector<Rect>& regions) {
    PixelTarget out;
    if (!target(out)) return 0;
    const float sx = static_cast<float>(out.width) / kDesignSize.width;
    const float sy = static_cast<float>(out.height) / kDesignSize.height;
    // Output rectangles a pixel wider all round, for the filtering at the edges of what moved.
    m_areas.clear();
    for (const Rect& r : regions) {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.minX() * sx)) - 1);
        const int x1 = std::min(out.width, static_cast<int>(std::ceil(r.maxX() * sx)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor((kDesignSize.height - r.maxY()) * sy)) - 1);
        const int y1 =
            std::min(out.height, static_cast<int>(std::ceil((kDesignSize.height - r.minY()) * sy)) + 1);
        if (x1 > x0 && y1 > y0) m_areas.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    mergeAreas(m_areas);
    long long covered = 0;
    for (const SDL_Rect& a : m_areas) covered += areaOf(a);
    const long long whole = static_cast<long long>(out.width) * out.height;
    if (m_areas.size() > kMostAreas || covered * 100 > whole * kWholeFramePercent) {
        draw(list, clear, out, {0, 0, out.width, out.height});
        present();
        return whole;
    }
    for (const SDL_Rect& area : m_areas) draw(list, clear, out, area);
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
