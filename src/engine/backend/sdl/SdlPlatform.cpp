#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>

#include <thread>

#include "engine/AppIdentity.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"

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
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return KeyCode::Unknown;
    }
}

}  // namespace

std::unique_ptr<Renderer> makeOffscreenRenderer() {
    return SdlRenderer::createOffscreen(static_cast<int>(kDesignSize.width),
                                        static_cast<int>(kDesignSize.height));
}

SdlPlatform::SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::create(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf("the window cannot open: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform);
    // Opening the audio device (or finding there is none) takes about as long as creating the
    // renderer, and neither needs the other: the device opens on a thread of its own meanwhile.
    platform->m_sdlAudio = std::make_unique<SdlAudio>();
    bool audioOpen = false;
    std::thread audioOpener([&audioOpen, audio = platform->m_sdlAudio.get()] {
        audioOpen = audio->open();
        SDL_TLSCleanup();  // what SDL kept for this thread (its error text) goes with it
    });
    struct JoinOnReturn {
        std::thread& thread;
        ~JoinOnReturn() {
            if (thread.joinable()) thread.join();
        }
    } joinOnReturn{audioOpener};
    platform->m_window = SDL_CreateWindow(appIdentity().windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (!platform->m_window) {
        logf("the window cannot open: %s", SDL_GetError());
        return nullptr;
    }
    platform->m_renderer = SdlRenderer::createForWindow(platform->m_window);
    if (!platform->m_renderer) return nullptr;
    audioOpener.join();
    if (audioOpen) {
        setAudio(platform->m_sdlAudio.get());
    } else {
        platform->m_sdlAudio.reset();
        platform->m_silentAudio = std::make_unique<HeadlessAudio>();
        setAudio(platform->m_silentAudio.get());
    }
    // No frame has been shown yet: the first one goes out at once instead of waiting out a frame
    // interval counted from here.
    platform->m_lastFrameCounter = 0;
    return platform;
}

SdlPlatform::~SdlPlatform() {
    setAudio(nullptr);
    m_sdlAudio.reset();
    m_silentAudio.reset();
    m_offscreen.reset();
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::hasSoundDevice() const { return m_sdlAudio != nullptr; }

bool SdlPlatform::pollEvents(Director& director) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(m_window, &winW, &winH);
    auto toScene = [&](float px, float py) {
        return Vec2{px * kDesignSize.width / static_cast<float>(std::max(1, winW)),
                    kDesignSize.height - py * kDesignSize.height / static_cast<float>(std::max(1, winH))};
    };
    auto touch = [&](InputEvent::Type type, int id, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.touchId = id;
        e.location = at;
        director.queueInput(e);
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                m_mouseDown = true;
                touch(InputEvent::Type::TouchBegan, 0,
                      toScene(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
                touch(InputEvent::Type::TouchMoved, 0,
                      toScene(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                    !m_mouseDown)
                    break;
                m_mouseDown = false;
                touch(InputEvent::Type::TouchEnded, 0,
                      toScene(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger ids above the mouse's 0; positions come as fractions of the window.
                const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
                const Vec2 at{event.tfinger.x * kDesignSize.width,
                              kDesignSize.height - event.tfinger.y * kDesignSize.height};
                const auto type = event.type == SDL_FINGERDOWN     ? InputEvent::Type::TouchBegan
                                  : event.type == SDL_FINGERMOTION ? InputEvent::Type::TouchMoved
                                                                   : InputEvent::Type::TouchEnded;
                touch(type, id, at);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.repeat) break;
                InputEvent e;
                e.type =
                    event.type == SDL_KEYDOWN ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
                e.key = keyOf(event.key.keysym.sym);
                if (e.key != KeyCode::Unknown) director.queueInput(e);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        director.enterBackground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        director.enterForeground();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (event.window.data1 > 0 && event.window.data2 > 0)
                            director.setFrameSize({static_cast<float>(event.window.data1),
                                                   static_cast<float>(event.window.data2)});
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void SdlPlatform::drawFrame(const DrawList& list, Color4B clear) {
    m_renderer->render(list, clear);
    m_renderer->present();
}

std::optional<Image> SdlPlatform::screenshot(const DrawList& list, Color4B clear) {
    if (!m_offscreen) m_offscreen = makeOffscreenRenderer();
    if (!m_offscreen) return std::nullopt;
    m_offscreen->render(list, clear);
    return m_offscreen->readPixels();
}

double SdlPlatform::nextFrame(double interval) {
    // The game steps in fixed frames; here we only wait until the next one is due.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double passed = static_cast<double>(now - m_lastFrameCounter) / frequency;
    if (passed < interval) SDL_Delay(static_cast<Uint32>((interval - passed) * 1000.0));
    m_lastFrameCounter = SDL_GetPerformanceCounter();
    return interval;
}

bool SdlPlatform::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace engine
