// The lobby animates for as long as it is shown: one frame of it, its update (actions, the 0.1 s
// timer) and its draw list, measured on the real screen with the real pictures.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/PlayerState.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/FileSystem.h"
#include "engine/FrameDamage.h"
#include "engine/SoftwareRaster.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "shell/MainLayer.h"

#ifndef ZENTAVO_BENCH_ASSET_ROOT
#error "ZENTAVO_BENCH_ASSET_ROOT names the asset root the lobby's pictures come from"
#endif

namespace {

void BM_LobbyFrame(benchmark::State& state) {
    engine::setAssetRoot(ZENTAVO_BENCH_ASSET_ROOT);
    engine::HeadlessAudio audio;
    engine::setAudio(&audio);
    engine::VirtualClock clock;
    (void)clock.setLocal("2026-01-01 12:00:00");
    engine::setCurrentClock(&clock);
    engine::setWritablePath("/tmp/zentavo-lobby-bench/");
    (void)engine::makeDirectories(engine::writablePath());
    resetPlayerState();
    loadPlayerState();
    {
        engine::Director director;
        director.runScene(MainLayer::createScene({}));
        engine::DrawList list;
        for (int i = 0; i < 120; ++i) {  // past the entrance animations
            director.step(1.0 / 60.0);
        }
        for (auto _ : state) {
            director.step(1.0 / 60.0);
            director.buildDrawList(list);
            benchmark::DoNotOptimize(list);
        }
        // What a frame holds, so that a figure from an empty screen cannot pass for a fast one.
        state.counters["draw_commands"] = static_cast<double>(list.commands().size());
    }
    engine::setCurrentClock(nullptr);
    engine::setAudio(nullptr);
    engine::setAssetRoot("");
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

// The lobby's pixels in a 450 x 800 window without a GPU, as the window draws them: each frame
// compared with the one before, and only the rectangles that changed drawn again by the software
// rasteriser. Two seconds of the real scene are recorded first and then played over and over.
void BM_LobbyRedraw(benchmark::State& state, bool prescaling, bool shortcuts) {
    constexpr int kWidth = 450, kHeight = 800, kFrames = 120;
    constexpr engine::Color4B kClear{0, 0, 0, 255};
    engine::setAssetRoot(ZENTAVO_BENCH_ASSET_ROOT);
    engine::HeadlessAudio audio;
    engine::setAudio(&audio);
    engine::VirtualClock clock;
    (void)clock.setLocal("2026-01-01 12:00:00");
    engine::setCurrentClock(&clock);
    engine::setWritablePath("/tmp/zentavo-lobby-bench/");
    (void)engine::makeDirectories(engine::writablePath());
    resetPlayerState();
    loadPlayerState();
    {
        engine::Director director;
        director.runScene(MainLayer::createScene({}));
        for (int i = 0; i < 120; ++i) director.step(1.0 / 60.0);
        std::vector<engine::DrawList> frames(kFrames);
        for (engine::DrawList& list : frames) {
            director.step(1.0 / 60.0);
            director.buildDrawList(list);
        }
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        const engine::PixelTarget target{pixels.data(), kWidth, kHeight, kWidth};
        engine::SoftwareRaster raster;
        raster.setPrescaling(prescaling);
        raster.setShortcuts(shortcuts);
        engine::FrameDamage damage;
        std::vector<engine::IntRect> areas;
        // Textures converted and the first picture drawn outside the timing.
        (void)damage.update(frames.back(), kClear);
        raster.draw(frames.back(), kClear, target, {0, 0, kWidth, kHeight});
        long long redrawn = 0, drawn = 0, pieces = 0;
        std::size_t next = 0;
        for (auto _ : state) {
            const engine::DrawList& list = frames[next];
            next = (next + 1) % frames.size();
            ++drawn;
            if (!damage.update(list, kClear)) continue;
            if (damage.whole() || !engine::redrawAreas(damage.regions(), kWidth, kHeight, areas)) {
                raster.draw(list, kClear, target, {0, 0, kWidth, kHeight});
                redrawn += static_cast<long long>(kWidth) * kHeight;
                ++pieces;
            } else {
                for (const engine::IntRect& area : areas) {
                    raster.draw(list, kClear, target, area);
                    redrawn += static_cast<long long>(area.width) * area.height;
                }
                pieces += static_cast<long long>(areas.size());
            }
            benchmark::DoNotOptimize(pixels.data());
            benchmark::ClobberMemory();
        }
        // How much of the window a frame redraws, and in how many pieces.
        state.counters["changed_percent"] =
            100.0 * static_cast<double>(redrawn) / (static_cast<double>(drawn) * kWidth * kHeight);
        state.counters["areas"] = static_cast<double>(pieces) / static_cast<double>(drawn);
    }
    engine::setCurrentClock(nullptr);
    engine::setAudio(nullptr);
    engine::setAssetRoot("");
}
BENCHMARK_CAPTURE(BM_LobbyRedraw, prescaled, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LobbyRedraw, prescaled_no_shortcuts, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LobbyRedraw, sampled, false, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
