#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RasterRenderer.h"
#include "engine/TaskQueue.h"
#include "engine/WindowFit.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SurfaceRenderer.h"

namespace engine {
namespace {

KeyCode keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_c:
            return KeyCode::C;
        case SDLK_f:
            return KeyCode::F;
        case SDLK_h:
            return KeyCode::H;
        case SDLK_r:
            return KeyCode::R;
        default:
            break;
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (key - SDLK_KP_1));
    }
    return key == SDLK_KP_0 ? KeyCode::Digit0 : KeyCode::Unknown;
}

}  // namespace

namespace {

// The longest the loop sleeps even when nothing is due, for what wakes no one (a picture decoded
// on a worker thread, the sound device opening).
constexpr double kLongestSleep = 0.25;
// How far behind the frames may fall before the game slows down rather than catching up (a
// stalled or overloaded machine).
constexpr double kLongestCatchUp = 0.1;

Uint32 g_wakeEvent = 0;

// A task was posted from another thread: the loop wakes for it.
void wakeForTask() {
    SDL_Event event{};
    event.type = g_wakeEvent;
    (void)SDL_PushEvent(&event);
}

}  // namespace

std::unique_ptr<Renderer> makeOffscreenRenderer() {
    return std::make_unique<RasterRenderer>(static_cast<int>(kDesignSize.width),
                                            static_cast<int>(kDesignSize.height));
}

SdlPlatform::SdlPlatform() = default;

namespace {

bool envSet(const char* name, std::initializer_list<const char*> values) {
    const char* v = std::getenv(name);
    if (!v) return false;
    for (const char* candidate : values)
        if (std::strcmp(v, candidate) == 0) return true;
    return false;
}

// Without a DRM device node OpenGL can only be Mesa's software rasteriser, which costs far more
// than our own drawing just the rectangles that changed.
bool openGlIsEmulated() {
    if (envSet("LIBGL_ALWAYS_SOFTWARE", {"1", "true", "yes"})) return true;
    if (envSet("GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swrast"})) return true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(int width, int height, RendererChoice renderer) {
    WindowPlace place;
    place.width = width;
    place.height = height;
    return open(place, renderer);
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(const WindowPlace& wanted, RendererChoice renderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf("the window cannot open: %s", SDL_GetError());
        return nullptr;
    }
    auto platform = open(SdlWindow::placeOnScreen(wanted), renderer);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);  // the platform holds its own start
    return platform;
}

std::unique_ptr<SdlPlatform> SdlPlatform::open(const WindowPlace& place, RendererChoice renderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf("the window cannot open: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform);
    platform->m_window = SdlWindow::open(place);
    if (!platform->m_window) return nullptr;
    SDL_Window* window = platform->m_window->get();
    const bool software =
        renderer == RendererChoice::Software || (renderer == RendererChoice::Automatic && openGlIsEmulated());
    if (!software) {
        platform->m_renderer = SdlRenderer::createAccelerated(window, renderer == RendererChoice::Hardware);
    }
    if (!platform->m_renderer) {
        auto surface = SurfaceRenderer::create(window);
        platform->m_surfaceRenderer = surface.get();
        platform->m_renderer = std::move(surface);
    }
    if (!platform->m_renderer) return nullptr;
    // The sound opens beside the first frames, once the window and its renderer are made.
    platform->m_sound = std::make_unique<SdlSoundDevice>();
    // A task posted from another thread wakes the frame loop.
    if (g_wakeEvent == 0) g_wakeEvent = SDL_RegisterEvents(1);
    if (g_wakeEvent != static_cast<Uint32>(-1)) mainThreadTasks().setWake(wakeForTask);
    return platform;
}

SdlPlatform::~SdlPlatform() {
    mainThreadTasks().setWake(nullptr);
    m_sound.reset();
    m_offscreen.reset();
    m_renderer.reset();
    m_window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::drawsInSoftware() const { return m_surfaceRenderer != nullptr; }

namespace {

void queueTouch(Director& director, InputEvent::Type type, int id, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.touchId = id;
    e.location = at;
    director.queueInput(e);
}

}  // namespace

void SdlPlatform::handle(const SDL_Event& event, Director& director) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(m_window->get(), &winW, &winH);
    // The pointer meets the picture where it is drawn, between its bars.
    const IntRect fit = fitDesignInWindow(winW, winH);
    auto touch = [&](InputEvent::Type type, int id, float x, float y) {
        queueTouch(director, type, id, windowToDesign(x, y, fit));
    };
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = true;
            touch(InputEvent::Type::TouchBegan, 0, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            touch(InputEvent::Type::TouchMoved, 0, static_cast<float>(event.motion.x),
                  static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !m_mouseDown)
                break;
            m_mouseDown = false;
            touch(InputEvent::Type::TouchEnded, 0, static_cast<float>(event.button.x),
                  static_cast<float>(event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids above the mouse's 0; positions come as fractions of the window.
            const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
            const auto type = event.type == SDL_FINGERDOWN     ? InputEvent::Type::TouchBegan
                              : event.type == SDL_FINGERMOTION ? InputEvent::Type::TouchMoved
                                                               : InputEvent::Type::TouchEnded;
            touch(type, id, event.tfinger.x * static_cast<float>(winW),
                  event.tfinger.y * static_cast<float>(winH));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11) {
                // The window's own key, as in other desktop programs; the game never sees it.
                if (event.type == SDL_KEYDOWN) {
                    m_window->setFullscreen(!m_window->isFullscreen());
                    m_damage.invalidate();
                }
                break;
            }
            InputEvent e;
            e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
            e.key = keyOf(event.key.keysym.sym);
            if (e.key != KeyCode::Unknown) director.queueInput(e);
            break;
        }
        case SDL_WINDOWEVENT:
            handleWindow(event, director);
            break;
        default:
            break;
    }
}

void SdlPlatform::handleWindow(const SDL_Event& event, Director& director) {
    switch (event.window.event) {
        // On a phone the background is an app out of sight; on a desktop that is a minimised or
        // hidden window. A click on another window (focus lost) leaves the game playing.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            director.enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            director.enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (event.window.data1 > 0 && event.window.data2 > 0)
                director.setFrameSize(
                    {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            m_window->noteWindowed();
            m_damage.invalidate();
            break;
        case SDL_WINDOWEVENT_MOVED:
            m_window->noteWindowed();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_damage.invalidate();
            break;
        default:
            break;
    }
}

bool SdlPlatform::pollEvents(Director& director) {
    m_sound->take();
    while (!m_waitedEvents.empty()) {
        const SDL_Event event = m_waitedEvents.front();
        m_waitedEvents.pop_front();
        handle(event, director);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, director);
    return !m_quit;
}

bool SdlPlatform::drawFrame(const DrawList& list, Color4B clear) {
    if (!m_damage.update(list, clear)) return false;
    if (m_surfaceRenderer && !m_damage.whole()) {
        const long long pixels = m_surfaceRenderer->renderRegions(list, clear, m_damage.regions());
        if (pixels == 0) return false;
        m_pixelsPresented += pixels;
    } else {
        m_renderer->render(list, clear);
        m_renderer->present();
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window->get(), &w, &h);
        m_pixelsPresented += static_cast<long long>(w) * h;
    }
    ++m_framesPresented;
    return true;
}

std::optional<Image> SdlPlatform::windowPixels() { return m_renderer->readPixels(); }

std::optional<Image> SdlPlatform::screenshot(const DrawList& list, Color4B clear) {
    if (!m_offscreen) m_offscreen = makeOffscreenRenderer();
    if (!m_offscreen) return std::nullopt;
    m_offscreen->render(list, clear);
    return m_offscreen->readPixels();
}

int SdlPlatform::framesDue(double interval, std::uint64_t quietFrames) {
    // Frames keep a fixed schedule, one an interval. Until the next one that may change the
    // screen is due the thread sleeps in the event wait; input wakes it for the next frame, and
    // what arrives is handled at the next pollEvents. The quiet frames are still stepped, all at
    // once on waking, so the game sees the same steps as when every frame is drawn.
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto now = [] { return SDL_GetPerformanceCounter(); };
    const auto ticks = [frequency](double seconds) {
        return static_cast<std::uint64_t>(seconds * frequency);
    };
    if (m_nextDue == 0) m_nextDue = now();
    const double quiet = std::min(static_cast<double>(quietFrames) * interval, kLongestSleep);
    const std::uint64_t wake = m_nextDue + ticks(quiet);
    bool input = false;
    for (;;) {
        const std::uint64_t at = now();
        const std::uint64_t deadline = input ? m_nextDue : wake;
        if (at >= deadline) break;
        const int ms =
            std::max(1, static_cast<int>(std::ceil(static_cast<double>(deadline - at) * 1000.0 / frequency)));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms) == 1) {
            if (event.type != g_wakeEvent) m_waitedEvents.push_back(event);
            input = true;
        }
    }
    const double late = static_cast<double>(now() - m_nextDue) / frequency;
    auto due = static_cast<std::uint64_t>(late / interval) + 1;
    const auto mostDue = quietFrames + 1 + static_cast<std::uint64_t>(kLongestCatchUp / interval);
    if (due > mostDue) {
        // Too far behind to catch up: the game slows down instead, starting again from now.
        due = std::min(due, quietFrames + 1);
        m_nextDue = now() + ticks(interval);
    } else {
        m_nextDue += ticks(static_cast<double>(due) * interval);
    }
    return static_cast<int>(due);
}

bool SdlPlatform::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace engine
