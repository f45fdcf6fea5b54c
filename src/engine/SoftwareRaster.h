#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

namespace raster {
struct Plane;
struct Sampled;
}  // namespace raster

// Where a software frame goes: 32-bit pixels 0xAARRGGBB in native byte order (what an X11 window
// surface holds), rows from the top, pitch counted in pixels.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Draws a frame's draw list on the CPU, for displays without a GPU. It blends as SDL's software
// renderer does (straight-alpha source over, per-corner colour modulating the texel) but samples
// bilinearly and fills each quad or convex fan as one polygon, a row of pixels at a time (two
// pixels a step with SSE2, the same values without), so a full window of moving translucent
// pictures stays cheap. Other shapes go triangle by triangle; pixel centres decide coverage, left
// and top edges included, so triangles that share an edge neither overlap nor leave a gap. The
// design area is stretched over the whole target as the SDL renderer stretches it. It keeps a
// converted copy of every texture it has drawn until the texture is destroyed or its picture
// replaced; the owner calls it from one thread.
class SoftwareRaster final : public TextureObserver {
public:
    SoftwareRaster();
    ~SoftwareRaster() override;
    SoftwareRaster(const SoftwareRaster&) = delete;
    SoftwareRaster& operator=(const SoftwareRaster&) = delete;

    // Clears area to the clear colour and draws every item of the list that overlaps it, in order.
    // Nothing outside area (cut to the target) is written, and a pixel comes out the same whichever
    // area it was drawn in, so a frame can be redrawn piece by piece.
    void draw(const DrawList& list, Color4B clear, const PixelTarget& target, IntRect area);
    void textureDestroyed(std::uint64_t id) override;

    // Texel copies held, for tests of the cache.
    [[nodiscard]] std::size_t cachedTextures() const { return m_textures.size(); }
    // Items the backdrop holds drawn, for tests of the shortcuts.
    [[nodiscard]] std::size_t backdropItems() const { return m_backdropItems.items.size(); }
    // Large upright pictures that stay put are sampled once at their size on screen and then
    // copied. On by default; the pixels are the same either way.
    void setPrescaling(bool on) {
        m_prescaling = on;
        if (!on) m_prescaled.clear();
    }
    // Pixels that would sample only clear texels are skipped, and the items that every frame of a
    // steady scene starts with (the lobby's background) are drawn once into a backdrop that later
    // draws start from. On by default; the pixels are the same either way.
    void setShortcuts(bool on) {
        m_shortcuts = on;
        if (!on) {
            m_backdrop.clear();
            m_backdropItems = {};
        }
    }

    // A texture as the inner loops read it: premultiplied 0xAARRGGBB, one column and one row more
    // than the picture, repeating its last ones, so bilinear sampling never needs a bounds check.
    struct Texels {
        std::uint32_t generation = 0;
        int width = 0;
        int height = 0;
        int stride = 0;  // width + 1
        bool opaque = false;
        std::vector<std::uint32_t> pixels;
        // Per texel row, where a sample between it and the next row can meet a texel that is not
        // fully transparent: from litFirst - 1 to litLast. Empty for an opaque picture.
        std::vector<int> litFirst, litLast;
        // A convex outline (texel coordinates, x then y, in order round it) that every sampling
        // position meeting a texel that is not clear lies well inside, with room for clamping at
        // the edges and for the rounding of fixed-point steps. Empty for an opaque picture.
        std::vector<double> outline;
    };

private:
    // One picture's samples over its bounds in the target, for one placement of it.
    struct Prescaled {
        std::uint64_t textureId = 0;
        std::uint32_t generation = 0;
        int targetWidth = 0, targetHeight = 0;
        std::vector<float> points;  // the outline in output pixels
        double planes[6] = {};      // the texture mapping
        int x0 = 0, y0 = 0, width = 0;
        std::vector<std::uint32_t> texels;  // empty until it is drawn a second time
        std::uint64_t firstDraw = 0, lastDraw = 0;
    };

    // The start of a draw list as it was seen: enough to tell whether another list starts the
    // same way (pictures, corners, colours, triangles and clips alike).
    struct ItemRecord {
        struct Item {
            std::uint64_t textureId = 0;
            std::uint32_t generation = 0;
            int vertexCount = 0, indexCount = 0;
            bool clipped = false;
            Rect clip;
        };
        std::vector<Item> items;
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;  // counted from each item's first vertex
        void keep(const DrawList& list, std::size_t count);
        // How many items the list starts with that are the kept ones.
        [[nodiscard]] std::size_t alike(const DrawList& list) const;
    };

    // The number of the list's first items the backdrop holds drawn, making it first if it pays.
    std::size_t backdropFor(const DrawList& list, Color4B clear, const PixelTarget& target);
    static void clearArea(Color4B clear, const PixelTarget& target, IntRect bounds);
    void drawItems(const DrawList& list, std::size_t first, std::size_t end, const PixelTarget& target,
                   IntRect area);
    const Texels* texelsFor(const Texture& texture);
    // The prescaled samples of the polygon in m_points, when it has them or should have them now.
    bool prescaled(const Texture& texture, const Texels& texels, const raster::Plane& s,
                   const raster::Plane& t, const PixelTarget& target, raster::Sampled& sampled);

    std::unordered_map<std::uint64_t, Texels> m_textures;
    std::vector<Prescaled> m_prescaled;
    std::uint64_t m_draws = 0;  // draw() calls so far
    bool m_prescaling = true;
    bool m_shortcuts = true;
    ItemRecord m_last;                      // the last list drawn
    std::size_t m_still = 0;                // its first items alike the list before it
    int m_stillFrames = 0;                  // lists in a row that started with that many alike
    ItemRecord m_backdropItems;             // what m_backdrop shows, over the clear colour
    std::vector<std::uint32_t> m_backdrop;  // a whole target's pixels
    int m_backdropWidth = 0, m_backdropHeight = 0;
    Color4B m_backdropClear;
    std::vector<float> m_points;           // one item's corners in output pixels, x then y
    std::vector<std::uint32_t> m_blended;  // a texture row pair blended for one output row
    std::vector<double> m_rowLimits;       // per row of a polygon, where its outline lies on it
};

}  // namespace engine
