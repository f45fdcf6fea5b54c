#include "engine/backend/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/AppIdentity.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/ImagePrefetch.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/ShownMoments.h"
#include "engine/TreeDump.h"
#include "engine/UniformRandom.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlPlatform.h"

namespace engine {
namespace {

// Text that setLocal rejects falls back to a fixed local noon, so a bad start time still gives a
// repeatable clock and not an error.
std::int64_t clockStartMicros(const std::string& text) {
    VirtualClock clock;
    if (!clock.setLocal(text.c_str())) (void)clock.setLocal("2026-01-01 12:00:00");
    return clock.unixMicros();
}

// Not owned: runGame's unique_ptr holds the platform, and this is cleared before that pointer
// goes.
Platform* g_runningPlatform = nullptr;

// Set by SIGINT or SIGTERM: the loop ends at the next frame and the game shuts down as it does when
// its window is closed, so that what it holds is written and nothing is left half-done.
volatile std::sig_atomic_t g_stopAsked = 0;

extern "C" void askToStop(int) { g_stopAsked = 1; }

// The two signals end the run the orderly way while it lasts; installed before the window, so the
// window's own library leaves them to us.
class StopSignals {
public:
    StopSignals() {
        g_stopAsked = 0;
        m_interrupt = std::signal(SIGINT, askToStop);
        m_terminate = std::signal(SIGTERM, askToStop);
    }
    ~StopSignals() {
        std::signal(SIGINT, m_interrupt);
        std::signal(SIGTERM, m_terminate);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*m_interrupt)(int) = SIG_DFL;
    void (*m_terminate)(int) = SIG_DFL;
};

// The window: of the command line's size where it gives one, else where the last run left it; and
// fullscreen when either asks.
std::unique_ptr<SdlPlatform> openWindow(const RunOptions& options, const GameHooks& hooks) {
    const WindowPlace saved = hooks.savedWindow ? hooks.savedWindow() : WindowPlace{};
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        auto window = SdlPlatform::create(options.windowWidth, options.windowHeight, options.renderer);
        if (window && (options.fullscreen || saved.fullscreen)) window->window().setFullscreen(true);
        return window;
    }
    WindowPlace place = saved;
    place.fullscreen = place.fullscreen || options.fullscreen;
    return SdlPlatform::create(place, options.renderer);
}

// For start-up measurements: the moment the first picture reached the screen, and the moments the
// game marked (the table after its search) with the game time they took.
void reportShown(bool first, double gameSeconds) {
    const auto now = static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
    if (first) std::printf("first-frame %lld\n", now);
    const std::string moment = takeShownMoment();
    if (!moment.empty()) std::printf("moment %s %lld %.3f\n", moment.c_str(), now, gameSeconds);
    std::fflush(stdout);
}

}  // namespace

bool openUrl(const std::string& url) {
    return g_runningPlatform != nullptr && g_runningPlatform->openUrl(url);
}

int runGame(const RunOptions& options, const GameHooks& hooks) {
    if (!options.assetRoot.empty()) setAssetRoot(options.assetRoot);
    if (options.seed) seedSharedRandom(*options.seed);

    ScriptParseResult script;
    if (!options.scriptFile.empty()) {
        const BoundedRead read = readFileUpTo(options.scriptFile, kMaxScriptBytes);
        if (read.status != BoundedReadStatus::Read) {
            std::fprintf(stderr, "%s: script %s %s\n", appIdentity().name.c_str(), options.scriptFile.c_str(),
                         read.status == BoundedReadStatus::TooLarge
                             ? ("is larger than " + byteCountText(kMaxScriptBytes)).c_str()
                             : "cannot be read");
            return 2;
        }
        script = parseScript(
            std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        if (!script.ok()) {
            std::fprintf(stderr, "%s: script %s line %d: %s\n", appIdentity().name.c_str(),
                         options.scriptFile.c_str(), script.errorLine, script.error.c_str());
            return 2;
        }
    }

    const StopSignals stopSignals;
    if (hooks.picturesToPrefetch) prefetchImages(hooks.picturesToPrefetch());
    struct PrefetchEnd {
        ~PrefetchEnd() { finishImagePrefetch(); }
    } prefetchEnd;

    std::unique_ptr<Platform> platform;
    SdlPlatform* window = nullptr;
    if (options.headless) {
        platform = std::make_unique<HeadlessPlatform>(clockStartMicros(options.clockStart),
                                                      [] { return makeOffscreenRenderer(); });
    } else {
        auto sdl = openWindow(options, hooks);
        if (!sdl) return 1;
        sdl->setBarColor(hooks.barColor);
        window = sdl.get();
        platform = std::move(sdl);
    }
    audio().setPathResolver([](const std::string& name) { return fullAssetPath(name); });
    g_runningPlatform = platform.get();

    int status = 0;
    {
        Director director;
        if (window) {
            const WindowPlace opened = window->window().place();
            director.setFrameSize({static_cast<float>(opened.width), static_cast<float>(opened.height)});
        } else {
            director.setFrameSize(kDesignSize);
        }
        director.setBackgroundHandlers(
            [&hooks] {
                audio().pauseBackgroundMusic();
                if (hooks.toBackground) hooks.toBackground();
            },
            [] { audio().resumeBackgroundMusic(); });
        if (hooks.startUp) hooks.startUp();
        if (hooks.firstScene) director.runScene(hooks.firstScene());

        ScriptPlayer player(std::move(script.commands), director.animationInterval());
        std::vector<InputEvent> frameInput;
        const bool scripted = !options.scriptFile.empty();
        DrawList drawList;
        long long framesRun = 0;
        bool shownOnce = false;
        bool quit = false;
        while (!quit) {
            // A window steps the frames that change nothing on screen without drawing them, and
            // sleeps until the next one that may; headless runs one frame a pass as always.
            std::uint64_t quiet = 0;
            if (window) {
                quiet = std::min(player.quietFrames(), director.quietFrames());
                if (options.frames >= 0)
                    quiet = std::min(
                        quiet, static_cast<std::uint64_t>(std::max(0LL, options.frames - framesRun - 1)));
            }
            const int due = platform->framesDue(director.animationInterval(), quiet);
            for (int f = 0; f < due && !quit; ++f) {
                if (options.frames >= 0 && framesRun >= options.frames) quit = true;
                if (g_stopAsked != 0) quit = true;
                // Between-frame commands first.
                while (!quit) {
                    const ScriptCommand* between = player.takeBetweenFrames();
                    if (!between) break;
                    const ScriptCommand& c = *between;
                    if (c.kind == ScriptCommand::Kind::Quit) {
                        quit = true;
                        break;
                    }
                    if (c.kind == ScriptCommand::Kind::Tree) {
                        if (!writeTreeDump(director, c.path))
                            logf("tree dump %s cannot be written", c.path.c_str());
                        continue;
                    }
                    director.buildDrawList(drawList);
                    const auto image = platform->screenshot(drawList, director.clearColor());
                    if (!image || !writePng(c.path, *image))
                        logf("screenshot %s cannot be written", c.path.c_str());
                }
                if (quit) break;
                const bool scriptDone = player.done();
                if (hooks.finished) {
                    if (hooks.finished()) quit = true;
                } else if (options.headless && scriptDone && options.frames < 0 &&
                           (scripted || framesRun >= 1)) {
                    quit = true;
                }
                // The window's input is taken on the pass's last frame, the one drawn.
                if (!quit && f + 1 == due && !platform->pollEvents(director)) quit = true;
                if (quit) break;
                if (player.nextFrame(frameInput))
                    for (const InputEvent& e : frameInput) director.queueInput(e);
                const double dt = platform->nextFrame(director.animationInterval());
                director.step(dt);
                ++framesRun;
                if (director.quitRequested()) quit = true;  // the game asked to end; the frame is not shown
            }
            if (!quit && !platform->isHeadless()) {
                director.buildDrawList(drawList);
                const bool shown = platform->drawFrame(drawList, director.clearColor());
                if (options.reportFirstFrame && shown) reportShown(!shownOnce, director.totalTime());
                shownOnce = shownOnce || shown;
            }
        }
        if (window && hooks.keepWindow) hooks.keepWindow(window->window().place());
        if (hooks.shutDown) hooks.shutDown();
    }
    g_runningPlatform = nullptr;
    return status;
}

}  // namespace engine
