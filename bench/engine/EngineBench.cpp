#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/FrameDamage.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/backend/sdl/SdlPlatform.h"

// Every allocation of the process is counted, so a frame can be checked for allocating.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

std::shared_ptr<Texture> chipTexture() {
    Image image;
    image.width = image.height = 48;
    image.pixels.assign(48 * 48 * 4, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool inside = std::hypot(x - 23.5, y - 23.5) < 23.0;
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y * 48 + x) * 4];
            p[0] = 220;
            p[1] = static_cast<std::uint8_t>(x * 5);
            p[2] = static_cast<std::uint8_t>(y * 5);
            p[3] = inside ? 255 : 0;
        }
    return std::make_shared<Texture>(std::move(image), "(bench chip)");
}

// 400 sprites moved every frame by the layer's update, 40 labels, and 20 running actions; or, still,
// the same nodes with nothing moving.
class BusyLayer : public Layer {
public:
    explicit BusyLayer(bool still) {
        auto texture = chipTexture();
        for (int i = 0; i < 400; ++i) {
            Sprite* s = addChild(Sprite::createWithTexture(texture), i % 7);
            s->setPosition(static_cast<float>(i % 20) * 36.0f, static_cast<float>(i / 20) * 64.0f);
            m_sprites.push_back(s);
        }
        for (int i = 0; i < 40; ++i) {
            Label* l = addChild(
                Label::createWithSystemFont("Seat " + std::to_string(i) + " 1,250,000", "Arial", 22), 10);
            l->setPosition(90.0f + static_cast<float>(i % 4) * 180.0f,
                           60.0f + static_cast<float>(i / 4) * 120.0f);
        }
        for (int i = 0; i < 20 && !still; ++i) {
            m_sprites[static_cast<std::size_t>(i) * 20]->runAction(RepeatForever::create(Sequence::create(
                MoveBy::create(0.5, {100, 0}), RotateBy::create(0.25, 90), FadeTo::create(0.25, 128),
                MoveBy::create(0.5, {-100, 0}), FadeTo::create(0.25, 255))));
        }
    }
    void update(float dt) override {
        m_time += dt;
        for (std::size_t i = 0; i < m_sprites.size(); ++i) {
            Sprite* s = m_sprites[i];
            if (i % 20 == 0) continue;  // those run actions
            s->setPositionY(s->position().y + std::sin(m_time * 3.0f + static_cast<float>(i)) * 0.5f);
        }
    }

private:
    std::vector<Sprite*> m_sprites;
    float m_time = 0.0f;
};

struct BusyScene {
    Director director;
    DrawList list;
    explicit BusyScene(bool still = false) {
        auto scene = Scene::create();
        Layer* layer = scene->addChild(std::make_unique<BusyLayer>(still));
        if (!still) layer->scheduleUpdate();
        director.runScene(std::move(scene));
        // Warm up: every vector reaches its steady size.
        for (int i = 0; i < 120; ++i) {
            director.step(1.0 / 60.0);
            director.buildDrawList(list);
        }
    }
};

void BM_UpdateAndDrawList(benchmark::State& state) {
    BusyScene busy;
    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        busy.director.step(1.0 / 60.0);
        busy.director.buildDrawList(busy.list);
        benchmark::DoNotOptimize(busy.list.vertices().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max(1LL, frames));
    state.counters["triangles"] = static_cast<double>(busy.list.indices().size() / 3);
}
BENCHMARK(BM_UpdateAndDrawList)->Unit(benchmark::kMicrosecond);

// What the window's loop does every frame: step, build the draw list, compare it with the frame on
// screen. A still scene ends there (nothing is drawn); a busy one goes on to draw what changed.
void frameLoopBench(benchmark::State& state, bool still) {
    BusyScene scene(still);
    FrameDamage damage;
    (void)damage.update(scene.list, {0, 0, 0, 255});
    long long frames = 0, drawn = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        scene.director.step(1.0 / 60.0);
        scene.director.buildDrawList(scene.list);
        drawn += damage.update(scene.list, {0, 0, 0, 255});
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max(1LL, frames));
    state.counters["frames_to_draw"] =
        static_cast<double>(drawn) / static_cast<double>(std::max(1LL, frames));
}

void BM_StillFrame(benchmark::State& state) { frameLoopBench(state, true); }
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameWithDamage(benchmark::State& state) { frameLoopBench(state, false); }
BENCHMARK(BM_BusyFrameWithDamage)->Unit(benchmark::kMicrosecond);

void BM_OffscreenRender720x1280(benchmark::State& state) {
    BusyScene busy;
    auto renderer = makeOffscreenRenderer();
    renderer->render(busy.list, {0, 0, 0, 255});  // textures uploaded once, outside the timing
    for (auto _ : state) {
        renderer->render(busy.list, {0, 0, 0, 255});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OffscreenRender720x1280)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
