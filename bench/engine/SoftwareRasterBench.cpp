#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/SoftwareRaster.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/backend/sdl/SdlRenderer.h"

// The lobby's cost in a window without a GPU: our rasteriser against SDL's software renderer on
// the same draw lists, at the window's 450 x 800. The synthetic pictures are made here; the real
// ones come from the generated asset root.
#ifndef ZENTAVO_BENCH_ASSET_ROOT
#error "ZENTAVO_BENCH_ASSET_ROOT names the asset root the lobby's pictures come from"
#endif

namespace {

using namespace engine;

constexpr int kWidth = 450, kHeight = 800;
constexpr Color4B kClear{0, 0, 0, 255};

std::shared_ptr<Texture> picture(int w, int h, bool translucent) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(x)) *
                                            4];
            p[0] = static_cast<std::uint8_t>(x * 255 / w);
            p[1] = static_cast<std::uint8_t>(y * 255 / h);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
            // A beam: brightest down its middle, fading to nothing at its sides.
            const double across = std::fabs(2.0 * (x + 0.5) / w - 1.0);
            p[3] = translucent ? static_cast<std::uint8_t>(std::lround(180.0 * (1.0 - across))) : 255;
        }
    return std::make_shared<Texture>(std::move(image), "(bench picture)");
}

void addPicture(DrawList& list, const Texture* texture, Vec2 centre, Size size, float degrees,
                Color4B color = {255, 255, 255, 255}) {
    const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
    const float hw = size.width / 2, hh = size.height / 2;
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(texture, corners, uvs, color);
}

struct Pictures {
    std::shared_ptr<Texture> background = picture(720, 1280, false);
    std::shared_ptr<Texture> beam = picture(160, 720, true);
    std::shared_ptr<Texture> chip = picture(48, 48, true);
    std::shared_ptr<Texture> button = picture(240, 90, false);
    std::shared_ptr<Texture> windowSized = picture(kWidth, kHeight, false);
};

void addBeams(DrawList& list, const Pictures& p) {
    // 160 x 720 design units: 100 x 450 pixels in the window.
    for (int i = 0; i < 6; ++i)
        addPicture(list, p.beam.get(), {60.0f + 120.0f * static_cast<float>(i), 700}, {160, 720},
                   (i % 2 ? 12.0f : -10.0f) + static_cast<float>(i));
}

// The lobby's own pictures, loaded as the game loads them.
struct RealPictures {
    RealPictures() {
        setAssetRoot(ZENTAVO_BENCH_ASSET_ROOT);
        background = TextureCache::shared().addImage("title/Bg.webp");
        building = TextureCache::shared().addImage("titleani/Build.webp");
        twinkle = TextureCache::shared().addImage("titleani/Twinkle.webp");
        for (std::size_t i = 0; i < beams.size(); ++i)
            beams[i] = TextureCache::shared().addImage("titleani/Light" + std::to_string(i + 1) + ".webp");
        setAssetRoot("");
    }
    [[nodiscard]] bool loaded() const {
        bool all = background && building && twinkle;
        for (const auto& beam : beams) all = all && beam;
        return all;
    }
    std::shared_ptr<Texture> background, building, twinkle;
    std::array<std::shared_ptr<Texture>, 6> beams;
};

// A picture standing on its foot (anchor 0.5, 0) and turned about it, as the lobby's beams are.
void addStanding(DrawList& list, const Texture* texture, Vec2 foot, Size size, float degrees, Color4B color) {
    const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
    const float hw = size.width / 2;
    const Vec2 local[4] = {{-hw, 0}, {hw, 0}, {hw, size.height}, {-hw, size.height}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {foot.x + local[i].x * c + local[i].y * s, foot.y - local[i].x * s + local[i].y * c};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(texture, corners, uvs, color);
}

enum class RealFrame { Beams, BeamsUnfaded, Lobby };

// The lobby as one frame of its animation shows it: beams part way through their swing, each at
// its own opacity, over the background and the building, under the twinkle.
DrawList realList(RealFrame frame, const RealPictures& p) {
    struct Placed {
        float x, degrees;
        std::uint8_t opacity;
    };
    constexpr std::array<Placed, 6> kPlaced = {
        {{90, 3, 115}, {200, -5, 230}, {300, -4, 148}, {420, -0.5f, 53}, {520, -9, 199}, {630, 7, 151}}};
    DrawList list;
    if (frame == RealFrame::Lobby) {
        addPicture(list, p.background.get(), {360, 640}, {720, 1280}, 0);
        addPicture(list, p.building.get(), {360, 680}, {720, 860}, 0);
    }
    for (std::size_t i = 0; i < kPlaced.size(); ++i) {
        const std::uint8_t a = frame == RealFrame::BeamsUnfaded ? 255 : kPlaced[i].opacity;
        addStanding(list, p.beams[i].get(), {kPlaced[i].x, 280}, {160, 720}, kPlaced[i].degrees,
                    {255, 255, 255, a});
    }
    if (frame == RealFrame::Lobby)
        addPicture(list, p.twinkle.get(), {360, 900}, {640, 400}, 0, {255, 255, 255, 88});
    return list;
}

// The real lobby's pictures over the area that changes while it animates (the beams' and the
// twinkle's, 65 % of the window), drawn whole or in the pieces of the given height.
void BM_RealLobby(benchmark::State& state, RealFrame frame, int pieceHeight, bool shortcuts) {
    const RealPictures pictures;
    if (!pictures.loaded()) {
        state.SkipWithError("the lobby's pictures are not in the asset root");
        return;
    }
    const DrawList list = realList(frame, pictures);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SoftwareRaster raster;
    raster.setShortcuts(shortcuts);
    const PixelTarget target{pixels.data(), kWidth, kHeight, kWidth};
    // Rows 110 to 630 of the window: from the top of the beams to their feet.
    constexpr int kTop = 110, kBottom = 630;
    auto drawAll = [&] {
        for (int y = kTop; y < kBottom; y += pieceHeight)
            raster.draw(list, kClear, target, {0, y, kWidth, std::min(pieceHeight, kBottom - y)});
    };
    drawAll();
    drawAll();  // the still pictures prescaled outside the timing
    for (auto _ : state) {
        drawAll();
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_beam_pixel"] = benchmark::Counter(
        6.0 * 100.0 * 450.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

enum class Frame { Background, Unscaled, Beams, Lobby };

DrawList frameList(Frame frame, const Pictures& p) {
    DrawList list;
    if (frame == Frame::Unscaled) {
        // One texel a pixel: a copy.
        addPicture(list, p.windowSized.get(), {360, 640}, {720, 1280}, 0);
        return list;
    }
    if (frame != Frame::Beams) addPicture(list, p.background.get(), {360, 640}, {720, 1280}, 0);
    if (frame != Frame::Background) addBeams(list, p);
    if (frame == Frame::Lobby) {
        for (int i = 0; i < 3; ++i)
            addPicture(list, p.button.get(), {360, 260.0f + 130.0f * static_cast<float>(i)}, {480, 110}, 0);
        for (int i = 0; i < 24; ++i)
            addPicture(list, p.chip.get(), {40.0f + 28.0f * static_cast<float>(i), 1180}, {48, 48},
                       static_cast<float>(i * 15), {255, 255, 255, static_cast<std::uint8_t>(120 + i * 5)});
        addPicture(list, p.button.get(), {360, 1050}, {700, 60}, 0, {255, 220, 120, 200});
    }
    return list;
}

// Pixels the frame's pictures cover (the beams counted once each), for the cost per pixel.
// Reported as the time per pixel.
double coveredPixels(Frame frame) {
    const double beams = 6.0 * 100.0 * 450.0;
    if (frame == Frame::Beams) return beams;
    return kWidth * kHeight;
}

// With prescaling off, what a picture costs on a frame where it moved.
void BM_SoftwareRaster(benchmark::State& state, Frame frame, bool prescaling) {
    const Pictures pictures;
    const DrawList list = frameList(frame, pictures);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SoftwareRaster raster;
    raster.setPrescaling(prescaling);
    const PixelTarget target{pixels.data(), kWidth, kHeight, kWidth};
    raster.draw(list, kClear, target, {0, 0, kWidth, kHeight});  // textures converted outside the timing
    for (auto _ : state) {
        raster.draw(list, kClear, target, {0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_pixel"] = benchmark::Counter(
        coveredPixels(frame), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SdlSoftwareRenderer(benchmark::State& state, Frame frame) {
    const Pictures pictures;
    const DrawList list = frameList(frame, pictures);
    auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    renderer->render(list, kClear);  // textures uploaded outside the timing
    for (auto _ : state) {
        renderer->render(list, kClear);
        benchmark::ClobberMemory();
    }
    state.counters["per_pixel"] = benchmark::Counter(
        coveredPixels(frame), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_SoftwareRaster, opaque_background, Frame::Background, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRaster, opaque_background_sampled, Frame::Background, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRaster, unscaled_background, Frame::Unscaled, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRaster, six_beams, Frame::Beams, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRaster, lobby_frame, Frame::Lobby, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareRaster, lobby_frame_sampled, Frame::Lobby, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealLobby, beams, RealFrame::Beams, kHeight, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealLobby, beams_no_shortcuts, RealFrame::Beams, kHeight, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealLobby, beams_unfaded, RealFrame::BeamsUnfaded, kHeight, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealLobby, lobby, RealFrame::Lobby, kHeight, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealLobby, lobby_no_shortcuts, RealFrame::Lobby, kHeight, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RealLobby, lobby_in_pieces, RealFrame::Lobby, 40, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, opaque_background, Frame::Background)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, unscaled_background, Frame::Unscaled)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, six_beams, Frame::Beams)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, lobby_frame, Frame::Lobby)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
