// The lobby animates for as long as it is shown: one frame of it, its update (actions, the 0.1 s
// timer) and its draw list, measured on the real screen with the real pictures.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/PlayerState.h"
#include "app/shell/MainLayer.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/FileSystem.h"
#include "engine/backend/headless/HeadlessAudio.h"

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

}  // namespace

BENCHMARK_MAIN();
