#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/SoftwareRaster.h"
#include "engine/Texture.h"
#include "engine/backend/sdl/SdlRenderer.h"

// The lobby's cost in a window without a GPU: our rasteriser against SDL's software renderer on
// the same draw lists, at the window's 450 x 800.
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
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, opaque_background, Frame::Background)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, unscaled_background, Frame::Unscaled)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, six_beams, Frame::Beams)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlSoftwareRenderer, lobby_frame, Frame::Lobby)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
