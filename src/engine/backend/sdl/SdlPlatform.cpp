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
#include <thread>
#include <vector>

#include "engine/AppIdentity.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RasterRenderer.h"
#include "engine/WindowFit.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SurfaceRenderer.h"

namespace engine {
namespace {

KeyCode keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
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
            return KeyCode::Unknown;
    }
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

// What the game asked of the stand-in device while the real one opened: the effects it loaded, the
// volumes and the music, so the real device starts where the silent one is.
void handOver(const HeadlessAudio& from, Audio& to) {
    to.setBackgroundMusicVolume(from.getBackgroundMusicVolume());
    to.setEffectsVolume(from.getEffectsVolume());
    std::vector<std::string> loaded;
    for (const HeadlessAudio::Record& r : from.records()) {
        if (r.call == HeadlessAudio::Call::PreloadEffect) {
            if (std::find(loaded.begin(), loaded.end(), r.name) == loaded.end()) loaded.push_back(r.name);
        } else if (r.call == HeadlessAudio::Call::UnloadEffect) {
            loaded.erase(std::remove(loaded.begin(), loaded.end(), r.name), loaded.end());
        }
    }
    for (const std::string& name : loaded) to.preloadEffect(name);
    if (from.isBackgroundMusicPlaying() || from.musicPaused()) {
        to.playBackgroundMusic(from.musicName(), from.musicLoops());
        if (from.musicPaused()) to.pauseBackgroundMusic();
    }
}

// The part of the screen a window may take: the display's usable area (without panels), or the
// whole display where the system does not tell it.
SDL_Rect usableArea(int display) {
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
        (void)SDL_GetDisplayBounds(display, &area);
    return area;
}

// The share of the screen's height a first window takes: large enough to read on a desktop
// monitor, with room left for the panels.
constexpr double kDefaultWindowShare = 0.6;

// The wanted place made real on the screens there are: a default size where none is given (the
// picture's shape at 60 % of the screen's height), no larger than the usable area, and a position
// only where enough of the window would be on some screen to take hold of it.
WindowPlace placeOnScreen(WindowPlace place) {
    const int displays = std::max(1, SDL_GetNumVideoDisplays());
    int display = 0;
    constexpr int kGrip = 64;  // pixels of the title bar that must be on a screen
    bool onScreen = false;
    for (int i = 0; place.positioned && i < displays && !onScreen; ++i) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const int w = std::max(place.width, kGrip);
        onScreen = place.x + w - kGrip >= bounds.x && place.x + kGrip <= bounds.x + bounds.w &&
                   place.y >= bounds.y && place.y + kGrip <= bounds.y + bounds.h;
        if (onScreen) display = i;
    }
    place.positioned = onScreen;
    const SDL_Rect area = usableArea(display);
    SDL_Rect whole{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &whole) != 0) whole = area;
    if (place.width <= 0 || place.height <= 0) {
        place.height = static_cast<int>(std::lround(whole.h * kDefaultWindowShare));
        place.width = static_cast<int>(std::lround(place.height * kDesignSize.width / kDesignSize.height));
    }
    if (area.w > 0 && area.h > 0) {
        place.width = std::min(place.width, area.w);
        place.height = std::min(place.height, area.h);
    }
    place.width = std::max(place.width, kSmallestWindowWidth);
    place.height = std::max(place.height, kSmallestWindowHeight);
    return place;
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
    auto platform = open(placeOnScreen(wanted), renderer);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);  // the platform holds its own start
    return platform;
}

std::unique_ptr<SdlPlatform> SdlPlatform::open(const WindowPlace& place, RendererChoice renderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf("the window cannot open: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform);
    // A window first, made fullscreen once it exists: so it has its own place to go back to, and
    // X servers without a window manager size it to the screen as they do for F11.
    platform->m_window =
        SDL_CreateWindow(appIdentity().windowTitle.c_str(),
                         place.positioned ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
                         place.positioned ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), place.width,
                         place.height, SDL_WINDOW_RESIZABLE);
    if (!platform->m_window) {
        logf("the window cannot open: %s", SDL_GetError());
        return nullptr;
    }
    platform->m_windowed = place;
    platform->m_windowed.fullscreen = false;
    platform->noteWindowed();
    if (place.fullscreen) platform->setFullscreen(true);
    const bool software =
        renderer == RendererChoice::Software || (renderer == RendererChoice::Automatic && openGlIsEmulated());
    if (!software) {
        platform->m_renderer =
            SdlRenderer::createAccelerated(platform->m_window, renderer == RendererChoice::Hardware);
    }
    if (!platform->m_renderer) {
        auto surface = SurfaceRenderer::create(platform->m_window);
        platform->m_surfaceRenderer = surface.get();
        platform->m_renderer = std::move(surface);
    }
    if (!platform->m_renderer) return nullptr;
    // Opening the audio device (or finding there is none) takes about 100 ms. The first frames do
    // not wait for it: a silent device stands in until it is known, and takes the game's requests.
    // The opener starts only once the window and its renderer are made: SDL 2 keeps its hints in
    // a list without a lock, which the renderer writes to and the audio set-up reads.
    platform->m_silentAudio = std::make_unique<HeadlessAudio>();
    setAudio(platform->m_silentAudio.get());
    platform->m_sdlAudio = std::make_unique<SdlAudio>();
    platform->m_audioOpener = std::thread([p = platform.get()] {
        p->m_audioOpened = p->m_sdlAudio->open();
        SDL_TLSCleanup();  // what SDL kept for this thread (its error text) goes with it
        p->m_audioOpenerDone.store(true, std::memory_order_release);
    });
    // No frame has been shown yet: the first one goes out at once instead of waiting out a frame
    // interval counted from here.
    platform->m_lastFrameCounter = 0;
    return platform;
}

void SdlPlatform::takeSoundDevice() {
    if (!m_audioOpener.joinable() || !m_audioOpenerDone.load(std::memory_order_acquire)) return;
    m_audioOpener.join();
    if (!m_audioOpened) {
        m_sdlAudio.reset();
        return;
    }
    m_sdlAudio->setPathResolver(
        [silent = m_silentAudio.get()](const std::string& name) { return silent->resolvePath(name); });
    handOver(*m_silentAudio, *m_sdlAudio);
    setAudio(m_sdlAudio.get());
}

void SdlPlatform::waitForSoundDevice() {
    while (m_audioOpener.joinable() && !m_audioOpenerDone.load(std::memory_order_acquire)) SDL_Delay(1);
    takeSoundDevice();
}

SdlPlatform::~SdlPlatform() {
    if (m_audioOpener.joinable()) m_audioOpener.join();
    setAudio(nullptr);
    m_sdlAudio.reset();
    m_silentAudio.reset();
    m_offscreen.reset();
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::hasSoundDevice() const { return m_sdlAudio != nullptr && !m_audioOpener.joinable(); }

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
    SDL_GetWindowSize(m_window, &winW, &winH);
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
                if (event.type == SDL_KEYDOWN) setFullscreen(!isFullscreen());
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
            noteWindowed();
            m_damage.invalidate();
            break;
        case SDL_WINDOWEVENT_MOVED:
            noteWindowed();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_damage.invalidate();
            break;
        default:
            break;
    }
}

void SdlPlatform::noteWindowed() {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    m_windowed.positioned = true;
}

bool SdlPlatform::isFullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlPlatform::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (on) noteWindowed();
    if (SDL_SetWindowFullscreen(m_window, on ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U) != 0)
        logf("fullscreen cannot be %s: %s", on ? "entered" : "left", SDL_GetError());
    m_damage.invalidate();
}

WindowPlace SdlPlatform::place() const {
    WindowPlace place = m_windowed;
    place.fullscreen = isFullscreen();
    return place;
}

bool SdlPlatform::pollEvents(Director& director) {
    takeSoundDevice();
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
        SDL_GetWindowSize(m_window, &w, &h);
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

double SdlPlatform::nextFrame(double interval) {
    // The game steps in fixed frames; until the next one is due the thread sleeps in the event
    // wait, and what arrives meanwhile is handled at the next pollEvents.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const double passed =
            static_cast<double>(SDL_GetPerformanceCounter() - m_lastFrameCounter) / frequency;
        if (passed >= interval) break;
        const int ms = std::max(1, static_cast<int>((interval - passed) * 1000.0));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms) == 1) m_waitedEvents.push_back(event);
    }
    m_lastFrameCounter = SDL_GetPerformanceCounter();
    return interval;
}

bool SdlPlatform::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace engine
