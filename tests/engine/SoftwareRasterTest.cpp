#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DrawPictures.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SoftwareRaster.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/backend/sdl/SdlRenderer.h"

using namespace engine;
using testsupport::addPicture;

namespace {

// A picture with a gradient in every channel, so that sampling and blending show in every pixel.
std::shared_ptr<Texture> gradient(int w, int h, std::uint8_t alpha) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(x)) *
                                            4];
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = static_cast<std::uint8_t>(255 - (x + y) * 255 / std::max(1, w + h - 2));
            p[3] = alpha;
        }
    return std::make_shared<Texture>(std::move(image), "(gradient)");
}

// A round spot: opaque inside, clear outside, a soft rim between.
std::shared_ptr<Texture> spot(int size) {
    Image image;
    image.width = image.height = size;
    image.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y * size + x) * 4];
            const double d = std::hypot(x - c, y - c) / c;
            p[0] = 250;
            p[1] = static_cast<std::uint8_t>(40 + x * 200 / size);
            p[2] = 60;
            p[3] = static_cast<std::uint8_t>(std::clamp((1.0 - d) * 2.0, 0.0, 1.0) * 255.0);
        }
    return std::make_shared<Texture>(std::move(image), "(spot)");
}

// A beam: clear outside a wedge that widens upwards, soft at its sides, like the lobby's lights.
std::shared_ptr<Texture> wedge(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y * w + x) * 4];
            const double half = 0.5 * w * (0.15 + 0.85 * (1.0 - static_cast<double>(y) / h));
            const double across = std::fabs(x + 0.5 - 0.5 * w) / half;
            p[0] = 255;
            p[1] = static_cast<std::uint8_t>(200 + y * 55 / h);
            p[2] = static_cast<std::uint8_t>(x * 255 / w);
            p[3] = static_cast<std::uint8_t>(std::clamp((1.0 - across) * 1.5, 0.0, 1.0) * 220.0);
        }
    return std::make_shared<Texture>(std::move(image), "(wedge)");
}

// A radial gauge as the game draws one: a fan from the centre, convex up to half way round.
void addGauge(DrawList& list, const std::shared_ptr<Texture>& texture, Vec2 centre, float size, float percent,
              std::uint8_t opacity = 255) {
    Director director;
    auto scene = Scene::create();
    auto gauge = ProgressTimer::create(Sprite::createWithTexture(texture));
    gauge->setContentSize({size, size});
    gauge->setPosition(centre.x, centre.y);
    gauge->setPercentage(percent);
    gauge->setOpacity(opacity);
    scene->addChild(std::move(gauge));
    director.runScene(std::move(scene));
    DrawList gaugeList;
    director.buildDrawList(gaugeList);
    for (const DrawItem& item : gaugeList.items())
        list.addFan(texture.get(), &gaugeList.vertices()[static_cast<std::size_t>(item.firstVertex)],
                    item.vertexCount);
}

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    [[nodiscard]] PixelTarget target() { return {pixels.data(), width, height, width}; }
};

Frame blankFrame(int w, int h, std::uint32_t fill) {
    return {w, h,
            std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill)};
}

Frame rasterise(SoftwareRaster& raster, const DrawList& list, Color4B clear, int w, int h) {
    Frame frame = blankFrame(w, h, 0);
    raster.draw(list, clear, frame.target(), {0, 0, w, h});
    return frame;
}

// The textures a scene draws stay alive with it.
struct SceneCase {
    const char* name;
    std::function<void(DrawList&, std::vector<std::shared_ptr<Texture>>&)> build;
};

const Color4B kClear{20, 30, 40, 255};

const SceneCase kScenes[] = {
    {"opaque full-screen picture",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(64, 96, 255));
         addPicture(l, keep[0].get(), {360, 640}, {720, 1280}, 0);
     }},
    {"rotated translucent quads",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(96, 256, 160));
         keep.push_back(gradient(60, 60, 255));
         for (int i = 0; i < 5; ++i)
             addPicture(l, keep[0].get(), {100.0f + 120.0f * static_cast<float>(i), 640}, {160, 720},
                        -15.0f + 7.5f * static_cast<float>(i));
         addPicture(l, keep[1].get(), {360, 300}, {300, 200}, 33);
     }},
    {"tinted and faded quads",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(40, 40, 255));
         keep.push_back(gradient(40, 40, 200));
         addPicture(l, keep[0].get(), {200, 400}, {300, 300}, 0, {255, 128, 64, 255});
         addPicture(l, keep[0].get(), {500, 500}, {300, 300}, 20, {255, 255, 255, 90});
         addPicture(l, keep[1].get(), {360, 900}, {400, 250}, -8, {100, 200, 255, 180});
     }},
    {"soft-edged pictures over a background",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(64, 96, 255));
         keep.push_back(spot(64));
         addPicture(l, keep[0].get(), {360, 640}, {720, 1280}, 0);
         addPicture(l, keep[1].get(), {200, 300}, {256, 256}, 0);
         addPicture(l, keep[1].get(), {500, 800}, {180, 180}, 45, {255, 255, 255, 200});
     }},
    {"clipped quads",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(50, 50, 255));
         l.pushClip({100.3f, 150.7f, 300.2f, 61.1f});
         addPicture(l, keep[0].get(), {250, 180}, {500, 200}, 0);
         l.pushClip({0, 0, 200, 1280});
         addPicture(l, keep[0].get(), {150, 170}, {200, 300}, 25);
         l.popClip();
         l.popClip();
         l.pushClip({400, 700, 250, 400});
         addPicture(l, keep[0].get(), {520, 900}, {400, 400}, -30, {255, 255, 255, 150});
         l.popClip();
     }},
    {"gauge fans, convex and not",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(32, 32, 255));
         addGauge(l, keep[0], {200, 900}, 240, 30);
         addGauge(l, keep[0], {500, 900}, 240, 80);
         addGauge(l, keep[0], {360, 400}, 300, 100, 128);
     }},
    {"fan with a colour per corner",
     [](DrawList& l, auto& keep) {
         keep.push_back(Texture::white());
         const DrawVertex fan[5] = {{{360, 640}, {255, 255, 255, 255}, {0.5f, 0.5f}},
                                    {{160, 440}, {255, 0, 0, 255}, {0, 1}},
                                    {{560, 440}, {0, 255, 0, 200}, {1, 1}},
                                    {{560, 840}, {0, 0, 255, 120}, {1, 0}},
                                    {{160, 840}, {255, 255, 0, 255}, {0, 0}}};
         l.addFan(keep[0].get(), fan, 5);
     }},
    {"tiny and huge quads",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(64, 64, 230));
         addPicture(l, keep[0].get(), {360, 640}, {5000, 4000}, 17);
         // Plain colour: a picture shrunk to a few pixels has no one right sample.
         for (int i = 0; i < 12; ++i)
             addPicture(l, Texture::white().get(), {50.0f + 53.0f * static_cast<float>(i), 300},
                        {0.5f + static_cast<float>(i), 0.5f + static_cast<float>(i)},
                        static_cast<float>(i) * 13.0f, {200, static_cast<std::uint8_t>(20 * i), 90, 255});
     }},
    {"quads partly off-screen",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(40, 60, 255));
         keep.push_back(gradient(40, 60, 170));
         addPicture(l, keep[0].get(), {-50, 300}, {300, 400}, 10);
         addPicture(l, keep[1].get(), {700, 1250}, {300, 400}, -20);
         addPicture(l, keep[1].get(), {360, -100}, {600, 400}, 5);
         addPicture(l, keep[0].get(), {800, 600}, {300, 300}, 40);
     }},
    {"swinging beams with clear corners",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(64, 96, 255));
         keep.push_back(wedge(40, 180));
         addPicture(l, keep[0].get(), {360, 640}, {720, 1280}, 0);
         for (int i = 0; i < 6; ++i)
             addPicture(
                 l, keep[1].get(), {60.0f + 120.0f * static_cast<float>(i), 650}, {160, 720},
                 -14.0f + 5.5f * static_cast<float>(i),
                 {255, static_cast<std::uint8_t>(255 - 30 * i), 255, static_cast<std::uint8_t>(50 + 40 * i)});
         addPicture(l, keep[1].get(), {360, 300}, {200, 400}, 0, {255, 255, 255, 140});
         const DrawVertex fan[4] = {{{100, 900}, {255, 0, 0, 255}, {0, 1}},
                                    {{400, 950}, {0, 255, 0, 200}, {1, 1}},
                                    {{350, 1250}, {0, 0, 255, 120}, {1, 0}},
                                    {{150, 1200}, {255, 255, 0, 255}, {0, 0}}};
         l.addFan(keep[1].get(), fan, 4);
     }},
    {"picture at its own size",
     [](DrawList& l, auto& keep) {
         keep.push_back(gradient(90, 120, 255));
         keep.push_back(gradient(90, 120, 140));
         // 90 x 120 pixels at 720 x 1280 output: one texel a pixel, on whole pixels.
         addPicture(l, keep[0].get(), {145, 260}, {90, 120}, 0);
         addPicture(l, keep[1].get(), {185, 300}, {90, 120}, 0);
     }},
};

// Where the two renderers may disagree by more than sampling explains: SDL fills triangle edges by
// its own rules, so pixels near an item's outline or its clip edge are counted apart.
std::vector<bool> edgePixels(const DrawList& list, int w, int h) {
    std::vector<bool> edge(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    const float sx = static_cast<float>(w) / kDesignSize.width,
                sy = static_cast<float>(h) / kDesignSize.height;
    auto markSegment = [&](float ax, float ay, float bx, float by) {
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx))) - 2);
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(ax, bx))) + 2);
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by))) - 2);
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(ay, by))) + 2);
        const float dx = bx - ax, dy = by - ay, len2 = std::max(1e-6f, dx * dx + dy * dy);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f - ax, py = static_cast<float>(y) + 0.5f - ay;
                const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
                if (std::hypot(px - t * dx, py - t * dy) <= 1.5f)
                    edge[static_cast<std::size_t>(y * w + x)] = true;
            }
    };
    auto pixelOf = [&](Vec2 p) { return Vec2{p.x * sx, (kDesignSize.height - p.y) * sy}; };
    for (const DrawItem& item : list.items()) {
        for (int i = 0; i < item.vertexCount; ++i) {
            const auto& v = list.vertices();
            const Vec2 a = pixelOf(v[static_cast<std::size_t>(item.firstVertex + i)].position);
            const Vec2 b =
                pixelOf(v[static_cast<std::size_t>(item.firstVertex + (i + 1) % item.vertexCount)].position);
            markSegment(a.x, a.y, b.x, b.y);
        }
    }
    // SDL's triangles inside an item may meet with a seam; ours do not, which another test checks.
    for (std::size_t i = 0; i + 2 < list.indices().size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const auto& v = list.vertices();
            const Vec2 a = pixelOf(
                v[static_cast<std::size_t>(list.indices()[i + static_cast<std::size_t>(k)])].position);
            const Vec2 b =
                pixelOf(v[static_cast<std::size_t>(list.indices()[i + static_cast<std::size_t>((k + 1) % 3)])]
                            .position);
            markSegment(a.x, a.y, b.x, b.y);
        }
    }
    for (const Rect& r : list.clips()) {
        const Vec2 c[4] = {pixelOf({r.minX(), r.minY()}), pixelOf({r.maxX(), r.minY()}),
                           pixelOf({r.maxX(), r.maxY()}), pixelOf({r.minX(), r.maxY()})};
        for (int i = 0; i < 4; ++i) markSegment(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y);
    }
    return edge;
}

// SDL samples the nearest texel where we blend four, so inside a picture the two differ by up to
// the largest step between neighbouring texels, plus rounding.
int samplingTolerance(const std::vector<std::shared_ptr<Texture>>& textures) {
    int step = 0;
    for (const auto& texture : textures) {
        const Image& im = texture->image();
        auto at = [&](int x, int y, int c) {
            return static_cast<int>(im.pixels[static_cast<std::size_t>((y * im.width + x) * 4 + c)]);
        };
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    if (x + 1 < im.width) step = std::max(step, std::abs(at(x + 1, y, c) - at(x, y, c)));
                    if (y + 1 < im.height) step = std::max(step, std::abs(at(x, y + 1, c) - at(x, y, c)));
                }
    }
    return step + 6;
}

struct Difference {
    int maxInside = 0;
    double meanInside = 0.0;
    int maxAtEdges = 0;
    long long edgePixels = 0;
    long long edgeOverTolerance = 0;
};

// Red, green and blue of our frame against SDL's RGBA bytes.
Difference compare(const Frame& ours, const Image& sdl, const std::vector<bool>& edges, int tolerance) {
    Difference d;
    long long sum = 0, count = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const auto i = static_cast<std::size_t>(y * ours.width + x);
            const std::uint32_t p = ours.pixels[i];
            const std::uint8_t* q = &sdl.pixels[i * 4];
            const int mine[3] = {static_cast<int>((p >> 16) & 255u), static_cast<int>((p >> 8) & 255u),
                                 static_cast<int>(p & 255u)};
            int diff = 0;
            for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(mine[c] - q[c]));
            if (edges[i]) {
                ++d.edgePixels;
                d.maxAtEdges = std::max(d.maxAtEdges, diff);
                d.edgeOverTolerance += diff > tolerance;
            } else {
                d.maxInside = std::max(d.maxInside, diff);
                for (int c = 0; c < 3; ++c) sum += std::abs(mine[c] - q[c]);
                count += 3;
            }
        }
    d.meanInside = static_cast<double>(sum) / static_cast<double>(std::max(1LL, count));
    return d;
}

}  // namespace

// Away from edges every pixel is within sampling distance of SDL's, and on average much closer;
// at edges, where the fill rules differ, most pixels still agree.
TEST(SoftwareRaster, MatchesSdlsSoftwareRenderer) {
    constexpr int kW = 270, kH = 480;
    for (const SceneCase& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        DrawList list;
        std::vector<std::shared_ptr<Texture>> textures;
        scene.build(list, textures);
        auto sdl = SdlRenderer::createOffscreen(kW, kH);
        ASSERT_TRUE(sdl);
        sdl->render(list, kClear);
        const auto expected = sdl->readPixels();
        ASSERT_TRUE(expected);
        SoftwareRaster raster;
        const Frame ours = rasterise(raster, list, kClear, kW, kH);
        const int tolerance = samplingTolerance(textures);
        const Difference d = compare(ours, *expected, edgePixels(list, kW, kH), tolerance);
        std::printf("%-40s tolerance %2d inside max %3d mean %.3f, edges %5lld max %3d over %4lld\n",
                    scene.name, tolerance, d.maxInside, d.meanInside, d.edgePixels, d.maxAtEdges,
                    d.edgeOverTolerance);
        EXPECT_LE(d.maxInside, tolerance);
        EXPECT_LE(d.meanInside, 3.0);
        EXPECT_LE(d.edgeOverTolerance * 4, d.edgePixels);
    }
}

namespace {

constexpr std::uint32_t kUntouched = 0x12345678u;

// Areas that cut the frame unevenly, one pixel wide in places, and one that overlaps the others.
std::vector<IntRect> pieces(int w, int h) {
    const int xs[] = {0, 1, 37, 38, w / 2 + 3, w - 1, w};
    const int ys[] = {0, 99, 100, h / 3, h / 2 + 1, h - 2, h};
    std::vector<IntRect> out;
    for (std::size_t j = 0; j + 1 < std::size(ys); ++j)
        for (std::size_t i = 0; i + 1 < std::size(xs); ++i)
            out.push_back({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]});
    out.push_back({w / 4, h / 4, w / 2, h / 2});
    return out;
}

}  // namespace

// A frame redrawn piece by piece must show exactly what drawing it whole shows, or the window's
// partial redraws would leave seams where the pieces meet; and a frame drawn from prescaled
// pictures must show what sampling the textures shows.
TEST(SoftwareRaster, DrawingInPiecesGivesTheWholeFramesPixels) {
    for (const auto& [w, h] : {std::pair{450, 800}, std::pair{271, 479}}) {
        for (const SceneCase& scene : kScenes) {
            SCOPED_TRACE(std::string(scene.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            DrawList list;
            std::vector<std::shared_ptr<Texture>> textures;
            scene.build(list, textures);
            // Big upright pictures are sampled once, on their second draw, and copied after that;
            // the pieces are drawn with and without that.
            SoftwareRaster sampling;
            sampling.setPrescaling(false);
            const Frame whole = rasterise(sampling, list, kClear, w, h);
            SoftwareRaster raster;
            Frame pieced = blankFrame(w, h, kUntouched);
            for (const IntRect& area : pieces(w, h)) raster.draw(list, kClear, pieced.target(), area);
            const Frame again = rasterise(raster, list, kClear, w, h);
            std::size_t differing = 0, differingAgain = 0;
            for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
                differing += whole.pixels[i] != pieced.pixels[i];
                differingAgain += whole.pixels[i] != again.pixels[i];
            }
            EXPECT_EQ(differing, 0u);
            EXPECT_EQ(differingAgain, 0u) << "drawn whole from the prescaled pictures";
        }
    }
}

// Outside the area, cut to the target, not one pixel changes, nor the padding past a row's end.
TEST(SoftwareRaster, WritesOnlyInsideTheArea) {
    constexpr int kW = 270, kH = 480, kPitch = kW + 13;
    const IntRect areas[] = {{37, 51, 100, 77}, {-20, 400, 100, 200}, {200, 0, 500, 1}, {0, 0, kW, kH}};
    for (const SceneCase& scene : kScenes) {
        DrawList list;
        std::vector<std::shared_ptr<Texture>> textures;
        scene.build(list, textures);
        SoftwareRaster raster;
        for (const IntRect& area : areas) {
            SCOPED_TRACE(std::string(scene.name) + ", area at " + std::to_string(area.x) + "," +
                         std::to_string(area.y));
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPitch) * kH, kUntouched);
            raster.draw(list, kClear, {pixels.data(), kW, kH, kPitch}, area);
            long long outsideWritten = 0, insideUnwritten = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kPitch; ++x) {
                    const bool inside = x < kW && x >= area.x && x < area.x + area.width && y >= area.y &&
                                        y < area.y + area.height;
                    const bool untouched = pixels[static_cast<std::size_t>(y * kPitch + x)] == kUntouched;
                    outsideWritten += !inside && !untouched;
                    insideUnwritten += inside && untouched;
                }
            EXPECT_EQ(outsideWritten, 0);
            EXPECT_EQ(insideUnwritten, 0) << "the area is cleared first";
        }
    }
}

// Half-opaque white over black: a pixel blended twice where two triangles meet would come out
// lighter, and one left out would stay black inside a convex shape.
TEST(SoftwareRaster, SharedEdgesAreBlendedOnceAndLeaveNoGap) {
    struct ShapeCase {
        const char* name;
        bool convex;
        std::function<void(DrawList&)> build;
    };
    const auto white = Texture::white();
    const Color4B half{255, 255, 255, 128};
    const ShapeCase shapes[] = {
        {"upright quad on half pixels", true,
         [&](DrawList& l) {
             addPicture(l, white.get(), {300.3f, 500.7f}, {211.1f, 333.3f}, 0, half);
         }},
        {"quad at 7 degrees", true,
         [&](DrawList& l) {
             addPicture(l, white.get(), {360, 640}, {160, 720}, 7, half);
         }},
        {"quad at 45 degrees", true,
         [&](DrawList& l) {
             addPicture(l, white.get(), {360, 640}, {400, 400}, 45, half);
         }},
        {"quad at -71 degrees", true,
         [&](DrawList& l) {
             addPicture(l, white.get(), {333, 611}, {500, 90}, -71, half);
         }},
        {"trapezoid, drawn triangle by triangle", true,
         [&](DrawList& l) {
             const Vec2 corners[4] = {{100, 200}, {600, 260}, {500, 900}, {180, 800}};
             const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
             l.addQuad(white.get(), corners, uvs, half);
         }},
        {"gauge past half way", false,
         [&](DrawList& l) {
             addGauge(l, white, {360, 640}, 500, 80, 128);
         }},
        {"full gauge", true,
         [&](DrawList& l) {
             addGauge(l, white, {360, 640}, 500, 100, 128);
         }},
    };
    for (const ShapeCase& shape : shapes) {
        SCOPED_TRACE(shape.name);
        DrawList list;
        shape.build(list);
        SoftwareRaster raster;
        const Frame frame = rasterise(raster, list, {0, 0, 0, 255}, 450, 800);
        std::set<std::uint32_t> values;
        for (std::uint32_t p : frame.pixels)
            if (p != 0xFF000000u) values.insert(p);
        ASSERT_EQ(values.size(), 1u);
        if (!shape.convex) continue;
        for (int y = 0; y < frame.height; ++y) {
            int runs = 0;
            for (int x = 0; x < frame.width; ++x) {
                const bool on = frame.pixels[static_cast<std::size_t>(y * frame.width + x)] != 0xFF000000u;
                const bool before =
                    x > 0 && frame.pixels[static_cast<std::size_t>(y * frame.width + x - 1)] != 0xFF000000u;
                runs += on && !before;
            }
            ASSERT_LE(runs, 1) << "row " << y;
        }
    }
}

// The converted copy follows the texture: a replaced picture is drawn anew, and a destroyed
// texture's copy is let go.
TEST(SoftwareRaster, ConvertedPicturesFollowTheirTexture) {
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Image image;
        image.width = image.height = 4;
        for (int i = 0; i < 16; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
        return image;
    };
    auto texture = std::make_shared<Texture>(solid(200, 10, 10), "(solid)");
    DrawList list;
    addPicture(list, texture.get(), {360, 640}, {720, 1280}, 0);
    SoftwareRaster raster;
    EXPECT_EQ(rasterise(raster, list, kClear, 90, 160).pixels[800], 0xFFC80A0Au);
    texture->replaceImage(solid(10, 200, 30));
    EXPECT_EQ(rasterise(raster, list, kClear, 90, 160).pixels[800], 0xFF0AC81Eu);
    EXPECT_EQ(raster.cachedTextures(), 1u);
    list.clear();
    texture.reset();
    EXPECT_EQ(raster.cachedTextures(), 0u);
}

namespace {

// One frame of a steady scene that animates on top: a still background and building, then beams
// that swing and fade, frame by frame. From frame 16 on the building stands elsewhere, and a
// backdrop drawn before must not show it where it stood.
void animatedFrame(DrawList& list, const std::vector<std::shared_ptr<Texture>>& keep, int frame) {
    addPicture(list, keep[0].get(), {360, 640}, {720, 1280}, 0);
    addPicture(list, keep[1].get(), {360, frame < 16 ? 500.0f : 540.0f}, {720, 600}, 0);
    for (int i = 0; i < 4; ++i)
        addPicture(list, keep[2].get(), {100.0f + 170.0f * static_cast<float>(i), 700}, {160, 720},
                   static_cast<float>((frame * (i + 1)) % 21 - 10),
                   {255, 255, 255, static_cast<std::uint8_t>(50 + (frame * 23 + i * 40) % 200)});
}

}  // namespace

// Pictures whose non-clear texels reach their edges, drawn so that sampling clamps there, turned,
// and blown up or shrunk far: where the outline of a picture's non-clear texels cuts a row short,
// every pixel it leaves out must be one that samples only clear texels.
const SceneCase kClearEdgeScenes[] = {
    {"corners sampled just past the picture",
     [](DrawList& l, auto& keep) {
         keep.push_back(wedge(40, 180));
         keep.push_back(spot(24));
         const Vec2 corners[4] = {{100, 200}, {600, 260}, {560, 1100}, {140, 1040}};
         const Vec2 past[4] = {{-0.012f, 1.004f}, {1.012f, 1.004f}, {1.012f, -0.004f}, {-0.012f, -0.004f}};
         l.addQuad(keep[0].get(), corners, past, {255, 255, 255, 200});
         const Vec2 spotCorners[4] = {{300, 300}, {700, 340}, {660, 740}, {260, 700}};
         const Vec2 spotPast[4] = {{-0.04f, 1.04f}, {1.04f, 1.04f}, {1.04f, -0.04f}, {-0.04f, -0.04f}};
         l.addQuad(keep[1].get(), spotCorners, spotPast, {255, 255, 255, 160});
     }},
    {"beams blown up and shrunk",
     [](DrawList& l, auto& keep) {
         keep.push_back(wedge(12, 40));
         keep.push_back(wedge(160, 720));
         addPicture(l, keep[0].get(), {360, 640}, {900, 3000}, 23, {255, 255, 255, 180});
         addPicture(l, keep[0].get(), {200, 900}, {700, 700}, -61);
         for (int i = 0; i < 5; ++i)
             addPicture(l, keep[1].get(), {80.0f + 140.0f * static_cast<float>(i), 400}, {24, 108},
                        static_cast<float>(37 * i), {255, 255, 255, static_cast<std::uint8_t>(90 + 30 * i)});
     }},
    {"beam with a colour per corner",
     [](DrawList& l, auto& keep) {
         keep.push_back(wedge(40, 180));
         const DrawVertex fan[4] = {{{120, 300}, {255, 0, 0, 255}, {0, 1}},
                                    {{600, 380}, {0, 255, 0, 200}, {1, 1}},
                                    {{520, 1200}, {0, 0, 255, 120}, {1, 0}},
                                    {{90, 1100}, {255, 255, 0, 255}, {0, 0}}};
         l.addFan(keep[0].get(), fan, 4);
     }},
};

// Skipping clear texels and starting from the backdrop of still items are shortcuts: every scene,
// drawn whole or in pieces, and every frame of an animation, drawn in pieces as the window draws
// what changed, must come out as drawing everything does.
TEST(SoftwareRaster, ShortcutsChangeNoPixel) {
    constexpr int kW = 271, kH = 479;
    auto differing = [](const Frame& a, const Frame& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    };
    std::vector<const SceneCase*> scenes;
    for (const SceneCase& scene : kScenes) scenes.push_back(&scene);
    for (const SceneCase& scene : kClearEdgeScenes) scenes.push_back(&scene);
    for (const SceneCase* scene : scenes) {
        SCOPED_TRACE(scene->name);
        DrawList list;
        std::vector<std::shared_ptr<Texture>> textures;
        scene->build(list, textures);
        SoftwareRaster plain;
        plain.setShortcuts(false);
        const Frame expected = rasterise(plain, list, kClear, kW, kH);
        SoftwareRaster fast;
        EXPECT_EQ(differing(rasterise(fast, list, kClear, kW, kH), expected), 0u);
        Frame pieced = blankFrame(kW, kH, kUntouched);
        for (const IntRect& area : pieces(kW, kH)) fast.draw(list, kClear, pieced.target(), area);
        EXPECT_EQ(differing(pieced, expected), 0u) << "in pieces";
    }

    const std::vector<std::shared_ptr<Texture>> keep = {gradient(64, 96, 255), spot(64), wedge(40, 180)};
    SoftwareRaster fast;
    Frame window = blankFrame(kW, kH, kUntouched);
    std::size_t mostInBackdrop = 0;
    for (int frame = 0; frame < 24; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        DrawList list;
        animatedFrame(list, keep, frame);
        SoftwareRaster plain;
        plain.setShortcuts(false);
        const Frame expected = rasterise(plain, list, kClear, kW, kH);
        // The beams' part of the window in uneven pieces, the rest kept from the frame before.
        if (frame == 0) {
            fast.draw(list, kClear, window.target(), {0, 0, kW, kH});
        } else {
            for (int y = 0; y < kH; y += 37 + frame % 5)
                fast.draw(list, kClear, window.target(), {0, y, kW, 37 + frame % 5});
        }
        EXPECT_EQ(differing(window, expected), 0u);
        mostInBackdrop = std::max(mostInBackdrop, fast.backdropItems());
    }
    EXPECT_EQ(mostInBackdrop, 2u) << "the background and the building, drawn once";
}
