#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/Log.h"
#include "engine/WindowFit.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : m_renderer(renderer), m_surface(surface), m_software(software) {
    addTextureObserver(this);
}

SdlRenderer::~SdlRenderer() {
    removeTextureObserver(this);
    for (auto& [id, up] : m_textures) SDL_DestroyTexture(up.texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

namespace {

// The name of the OpenGL implementation behind an accelerated renderer, empty when it has none.
std::string openGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool namesSoftwareGl(const std::string& name) {
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createAccelerated(SDL_Window* window, bool emulated) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        logf("no hardware renderer (%s)", SDL_GetError());
        return nullptr;
    }
    if (!emulated) {
        const std::string gl = openGlRendererName(r);
        if (namesSoftwareGl(gl)) {
            logf("OpenGL runs in software here (%s); drawing with the software renderer", gl.c_str());
            SDL_DestroyRenderer(r);
            return nullptr;
        }
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, false));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logf("no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        logf("no offscreen renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, true));
}

void SdlRenderer::textureDestroyed(std::uint64_t id) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    m_textures.erase(it);
}

SDL_Texture* SdlRenderer::upload(const Texture& texture) {
    Uploaded& up = m_textures[texture.id()];
    if (up.texture && up.generation == texture.generation()) return up.texture;
    const Image& image = texture.image();
    int w = 0, h = 0;
    if (up.texture) SDL_QueryTexture(up.texture, nullptr, nullptr, &w, &h);
    if (!up.texture || w != image.width || h != image.height) {
        if (up.texture) SDL_DestroyTexture(up.texture);
        up.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
        if (!up.texture) {
            logf("texture %s cannot be uploaded: %s", texture.name().c_str(), SDL_GetError());
            m_textures.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(up.texture, nullptr, image.pixels.data(), image.width * 4);
    up.generation = texture.generation();
    // SDL holds the pixels now (in the GPU, or in its own surface for the software renderers).
    texture.releasePixels();
    return up.texture;
}

namespace {

// A clip rectangle (design units, y up) in output pixels, y down, of the picture at fit.
SDL_Rect clipPixels(const Rect& r, float sx, float sy, const IntRect& fit) {
    return {fit.x + static_cast<int>(std::floor(r.minX() * sx)),
            fit.y + static_cast<int>(std::floor((kDesignSize.height - r.maxY()) * sy)),
            static_cast<int>(std::ceil(r.size.width * sx)), static_cast<int>(std::ceil(r.size.height * sy))};
}

}  // namespace

void SdlRenderer::convertVertices(const DrawList& list, float sx, float sy, const IntRect& fit) {
    const auto& in = list.vertices();
    m_vertices.resize(in.size());
    const auto dx = static_cast<float>(fit.x);
    const auto dy = static_cast<float>(fit.y);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const DrawVertex& v = in[i];
        m_vertices[i].position = {dx + v.position.x * sx, dy + (kDesignSize.height - v.position.y) * sy};
        m_vertices[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        m_vertices[i].tex_coord = {v.uv.x, v.uv.y};
    }
}

void SdlRenderer::drawTriangles(SDL_Texture* texture, const int* indices, int count) {
    if (m_software) {
        // SDL's software rasteriser maps textures wrongly on very large triangles (a full-screen
        // background comes out sheared), so big triangles are cut into small ones first.
        tessellate(indices, count);
        SDL_RenderGeometry(m_renderer, texture, m_tessVertices.data(),
                           static_cast<int>(m_tessVertices.size()), m_tessIndices.data(),
                           static_cast<int>(m_tessIndices.size()));
        return;
    }
    SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()), indices,
                       count);
}

void SdlRenderer::render(const DrawList& list, Color4B clear) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (outW <= 0 || outH <= 0) return;
    // The picture keeps its shape: bars where the output is wider or taller than 9:16.
    const IntRect fit = fitDesignInWindow(outW, outH);
    SDL_SetRenderDrawColor(m_renderer, m_barColor.r, m_barColor.g, m_barColor.b, m_barColor.a);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    const SDL_Rect picture{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderFillRect(m_renderer, &picture);
    const float sx = static_cast<float>(fit.width) / kDesignSize.width;
    const float sy = static_cast<float>(fit.height) / kDesignSize.height;
    convertVertices(list, sx, sy, fit);
    int clip = -1;
    for (const DrawCommand& command : list.commands()) {
        if (command.indexCount == 0 || !command.texture) continue;
        if (command.clip != clip) {
            clip = command.clip;
            if (clip < 0) {
                SDL_RenderSetClipRect(m_renderer, nullptr);
            } else {
                const SDL_Rect pixels = clipPixels(list.clips()[static_cast<std::size_t>(clip)], sx, sy, fit);
                if (pixels.w <= 0 || pixels.h <= 0) continue;
                SDL_RenderSetClipRect(m_renderer, &pixels);
            }
        }
        SDL_Texture* texture = upload(*command.texture);
        if (!texture) continue;
        drawTriangles(texture, list.indices().data() + command.firstIndex, command.indexCount);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

namespace {

constexpr float kLargestTriangleSide = 96.0f;  // output pixels

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {
        static_cast<Uint8>((a.color.r + b.color.r) / 2), static_cast<Uint8>((a.color.g + b.color.g) / 2),
        static_cast<Uint8>((a.color.b + b.color.b) / 2), static_cast<Uint8>((a.color.a + b.color.a) / 2)};
    return m;
}

float longestSide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    auto side = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::max(std::fabs(p.position.x - q.position.x), std::fabs(p.position.y - q.position.y));
    };
    return std::max({side(a, b), side(b, c), side(c, a)});
}

}  // namespace

void SdlRenderer::addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
    if (depth >= 6 || longestSide(a, b, c) <= kLargestTriangleSide) {
        const int first = static_cast<int>(m_tessVertices.size());
        m_tessVertices.push_back(a);
        m_tessVertices.push_back(b);
        m_tessVertices.push_back(c);
        m_tessIndices.push_back(first);
        m_tessIndices.push_back(first + 1);
        m_tessIndices.push_back(first + 2);
        return;
    }
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    addTriangle(a, ab, ca, depth + 1);
    addTriangle(ab, b, bc, depth + 1);
    addTriangle(ca, bc, c, depth + 1);
    addTriangle(ab, bc, ca, depth + 1);
}

void SdlRenderer::tessellate(const int* indices, int count) {
    m_tessVertices.clear();
    m_tessIndices.clear();
    for (int i = 0; i + 2 < count; i += 3) {
        addTriangle(m_vertices[static_cast<std::size_t>(indices[i])],
                    m_vertices[static_cast<std::size_t>(indices[i + 1])],
                    m_vertices[static_cast<std::size_t>(indices[i + 2])], 0);
    }
}

void SdlRenderer::present() {
    if (!m_surface) SDL_RenderPresent(m_renderer);
}

std::optional<Image> SdlRenderer::readPixels() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (w <= 0 || h <= 0) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0) {
        logf("cannot read the frame back: %s", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
