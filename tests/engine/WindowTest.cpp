// The window on a real X server (Xvfb, SDL's X11 driver): when frames are drawn, and what the two
// renderers show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DrawPictures.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/WindowFit.h"
#include "engine/WindowPlace.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SurfaceRenderer.h"

using namespace engine;
using testsupport::addPicture;

namespace {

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
            p[2] = static_cast<std::uint8_t>(90 + (x + 2 * y) % 60);
            p[3] = alpha;
        }
    return std::make_shared<Texture>(std::move(image), "(gradient)");
}

struct Frames {
    SdlPlatform& platform;
    Director& director;
    DrawList list;
    // Runs n frames as the game's loop does (without waiting) and counts the ones shown.
    long long run(int n) {
        const long long before = platform.framesPresented();
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(platform.pollEvents(director));
            director.step(1.0 / 60.0);
            director.buildDrawList(list);
            (void)platform.drawFrame(list, director.clearColor());
        }
        return platform.framesPresented() - before;
    }
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

}  // namespace

TEST(Window, AStillSceneStopsPresentingAndATimerOrATapThatChangesANodePresentsAgain) {
    auto platform = SdlPlatform::create(450, 800);
    ASSERT_TRUE(platform);
    Director director;
    director.setFrameSize({450, 800});
    auto scene = Scene::create();
    Sprite* backdrop = scene->addChild(Sprite::createWithTexture(gradient(32, 32, 255)));
    backdrop->setScale(20.0f);
    backdrop->setPosition(360, 640);
    Sprite* lamp = scene->addChild(Sprite::createWithTexture(gradient(16, 16, 255)));
    lamp->setPosition(100, 100);
    Sprite* marker = scene->addChild(Sprite::createWithTexture(gradient(16, 16, 255)));
    marker->setPosition(600, 100);
    Menu* menu = scene->addChild(Menu::create());
    MenuItemImage* button = menu->addItem(MenuItemImage::create("missing.webp"), 0, 1);
    button->setContentSize({100, 100});
    button->setPosition(360, 640);  // the middle of the window
    menu->setCallback([marker](MenuItemImage*) { marker->setPosition(600, 300); });
    director.runScene(std::move(scene));

    Frames frames{*platform, director, {}};
    EXPECT_EQ(frames.run(1), 1) << "the first frame is shown";
    // The X server maps and exposes the window in its own time, and an exposed window is drawn
    // again: wait until it has settled before counting.
    int quiet = 0;
    for (int i = 0; i < 300 && quiet < 30; ++i) {
        quiet = frames.run(1) == 0 ? quiet + 1 : 0;
        SDL_Delay(5);
    }
    ASSERT_EQ(quiet, 30) << "a still scene keeps being drawn";
    lamp->scheduleOnce([lamp](float) { lamp->setOpacity(90); }, 0.5f, "dim");
    EXPECT_EQ(frames.run(20), 0) << "nothing moves: nothing is drawn";
    EXPECT_EQ(frames.run(20), 1) << "the timer dims the lamp once, half a second in";
    EXPECT_EQ(frames.run(20), 0);
    pushMouse(SDL_MOUSEBUTTONDOWN, 225, 400);
    pushMouse(SDL_MOUSEBUTTONUP, 225, 400);
    EXPECT_EQ(frames.run(3), 1) << "the tap moved the marker";
    EXPECT_EQ(marker->position().y, 300.0f);
    EXPECT_EQ(frames.run(20), 0);
    if (platform->drawsInSoftware()) {
        const long long before = platform->pixelsPresented();
        marker->setPosition(600, 200);
        EXPECT_EQ(frames.run(1), 1);
        EXPECT_LT(platform->pixelsPresented() - before, 450 * 800 / 50)
            << "a small sprite that moves redraws a small part of the window";
    }
}

// The software and the accelerated renderer draw the same frame into a window of the same size.
// Both filter linearly and blend source over; they differ by a level or two of rounding inside
// pictures, and more only along edges, where the GPU (here Mesa's software OpenGL) and our
// rasteriser decide coverage and sample a little differently.
TEST(Window, TheSoftwareAndTheHardwareRendererShowTheSamePicture) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto background = gradient(64, 96, 255);
    auto card = gradient(40, 56, 220);
    auto text = Label::createWithSystemFont("Pair of Kings 1,250", "Sans", 40);
    DrawList list;
    addPicture(list, background.get(), {360, 640}, {720, 1280}, 0, {255, 255, 255, 255});
    addPicture(list, card.get(), {250, 500}, {200, 280}, 17, {255, 255, 255, 255});
    addPicture(list, card.get(), {470, 800}, {300, 200}, -8, {255, 200, 160, 140});
    addPicture(list, text->texture().get(), {360, 1000}, text->contentSize(), 0, {255, 255, 255, 255});

    auto draw = [&](RendererChoice choice) -> std::optional<Image> {
        SDL_Window* window = SDL_CreateWindow("renderers", 0, 0, 450, 800, SDL_WINDOW_HIDDEN);
        if (!window) return std::nullopt;
        std::optional<Image> shown;
        {
            std::unique_ptr<Renderer> renderer;
            if (choice == RendererChoice::Software) {
                renderer = SurfaceRenderer::create(window);
            } else {
                renderer = SdlRenderer::createAccelerated(window, true);
            }
            if (renderer) {
                renderer->render(list, {0, 0, 0, 255});
                shown = renderer->readPixels();
            }
        }
        SDL_DestroyWindow(window);
        return shown;
    };
    const auto software = draw(RendererChoice::Software);
    const auto hardware = draw(RendererChoice::Hardware);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(software);
    if (!hardware) GTEST_SKIP() << "no accelerated renderer on this display";
    ASSERT_EQ(software->pixels.size(), hardware->pixels.size());
    if (const char* dump = std::getenv("ZENTAVO_DUMP_RENDERERS")) {
        (void)writePng(std::string(dump) + "/software.png", *software);
        (void)writePng(std::string(dump) + "/hardware.png", *hardware);
    }
    int most = 0;
    long long total = 0, beyondFour = 0;
    for (std::size_t i = 0; i < software->pixels.size(); ++i) {
        if (i % 4 == 3) continue;  // the window has no alpha of its own
        const int d = std::abs(int{software->pixels[i]} - int{hardware->pixels[i]});
        most = std::max(most, d);
        total += d;
        beyondFour += d > 4;
    }
    const double channels = static_cast<double>(software->pixels.size()) * 0.75;
    std::printf("software against hardware: mean %.3f, largest %d, %.4f %% of channels beyond 4 levels\n",
                static_cast<double>(total) / channels, most,
                100.0 * static_cast<double>(beyondFour) / channels);
    EXPECT_LT(static_cast<double>(total) / channels, 1.0);
    EXPECT_LT(static_cast<double>(beyondFour) / channels, 0.005) << "only edges may differ more";
}

namespace {

std::shared_ptr<Texture> solid(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    return std::make_shared<Texture>(std::move(image), "(white)");
}

// Pixel (x, y) of a window picture as r, g, b.
Color4B pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p =
        &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)) *
                      4];
    return {p[0], p[1], p[2], 255};
}

// Runs frames until the window has shown a frame and then none for a while (the server has mapped
// and exposed it).
void settle(Frames& frames) {
    int quiet = 0;
    for (int i = 0; i < 300 && quiet < 20; ++i) {
        quiet = frames.run(1) == 0 ? quiet + 1 : 0;
        SDL_Delay(5);
    }
}

}  // namespace

// A window of another shape shows the picture at its own shape between bars of the bar colour,
// with either renderer, and a tap meets the picture where it is drawn.
namespace {

void checkLetterbox(RendererChoice choice) {
    {
        WindowPlace wanted;
        wanted.width = 900;
        wanted.height = 600;
        auto platform = SdlPlatform::create(wanted, choice);
        ASSERT_TRUE(platform);
        const Color4B bar{200, 30, 40, 255};
        platform->setBarColor(bar);
        Director director;
        auto scene = Scene::create();
        Sprite* white = scene->addChild(Sprite::createWithTexture(solid(8, 8)));
        white->setScaleX(90.0f);
        white->setScaleY(160.0f);
        white->setPosition(360, 640);
        int pressed = 0;
        Menu* menu = scene->addChild(Menu::create());
        MenuItemImage* button = menu->addItem(MenuItemImage::create("missing.webp"), 0, 1);
        button->setContentSize({80, 80});
        button->setPosition(90, 640);  // a quarter of the way in from the picture's left edge
        menu->setCallback([&pressed](MenuItemImage*) { ++pressed; });
        director.runScene(std::move(scene));
        Frames frames{*platform, director, {}};
        settle(frames);
        const auto shown = platform->windowPixels();
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->width, 900);
        ASSERT_EQ(shown->height, 600);
        const IntRect fit = fitDesignInWindow(900, 600);
        EXPECT_EQ(pixelAt(*shown, 5, 300), bar) << "the left bar";
        EXPECT_EQ(pixelAt(*shown, 894, 300), bar) << "the right bar";
        EXPECT_EQ(pixelAt(*shown, fit.x - 2, 10), bar);
        EXPECT_EQ(pixelAt(*shown, fit.x + fit.width + 1, 590), bar);
        // The picture fills its part, corner to corner: the white backdrop reaches both edges.
        const Color4B white3{255, 255, 255, 255};
        EXPECT_EQ(pixelAt(*shown, fit.x + 3, 300), white3);
        EXPECT_EQ(pixelAt(*shown, fit.x + fit.width - 4, 300), white3);
        EXPECT_EQ(pixelAt(*shown, fit.x + 3, 3), white3);

        // A tap on the bar beside the button's height misses; one on the button presses it.
        const int buttonX = fit.x + fit.width / 8;
        pushMouse(SDL_MOUSEBUTTONDOWN, fit.x / 2, 300);
        pushMouse(SDL_MOUSEBUTTONUP, fit.x / 2, 300);
        (void)frames.run(3);
        EXPECT_EQ(pressed, 0) << "a tap on the bar";
        pushMouse(SDL_MOUSEBUTTONDOWN, buttonX, 300);
        pushMouse(SDL_MOUSEBUTTONUP, buttonX, 300);
        (void)frames.run(3);
        EXPECT_EQ(pressed, 1) << "a tap on the button, drawn at an eighth of the window's picture";
        if (choice == RendererChoice::Software && platform->drawsInSoftware()) {
            // What is redrawn piece by piece lands inside the picture: the bars stay.
            white->setColor({250, 240, 230});
            (void)frames.run(1);
            const auto again = platform->windowPixels();
            ASSERT_TRUE(again);
            EXPECT_EQ(pixelAt(*again, 5, 300), bar);
        }
    }
}

}  // namespace

TEST(Window, AWideWindowShowsThePictureUnstretchedBetweenBarsAndTapsMeetIt) {
    checkLetterbox(RendererChoice::Software);
}

TEST(Window, TheHardwareRendererPutsThePictureBetweenTheSameBars) {
    checkLetterbox(RendererChoice::Hardware);
}

// On a desktop the game's background is a window out of sight (hidden or minimised); a click on
// another window leaves it playing. Xvfb has no window manager to minimise with, so minimising is
// the event the window system would send; hiding and the focus are real.
TEST(Window, FocusLossKeepsPlayingWhileHidingOrMinimisingPauses) {
    auto platform = SdlPlatform::create(450, 800);
    ASSERT_TRUE(platform);
    Director director;
    int background = 0, foreground = 0;
    director.setBackgroundHandlers([&background] { ++background; }, [&foreground] { ++foreground; });
    director.runScene(Scene::create());
    Frames frames{*platform, director, {}};
    settle(frames);
    SDL_Window* ours = platform->window().get();
    SDL_RaiseWindow(ours);
    (void)SDL_SetWindowInputFocus(ours);
    for (int i = 0; i < 100 && SDL_GetKeyboardFocus() != ours; ++i) {
        (void)frames.run(1);
        SDL_Delay(5);
    }
    ASSERT_EQ(SDL_GetKeyboardFocus(), ours) << "the window never had the focus to lose";

    SDL_Window* other = SDL_CreateWindow("another program", 500, 0, 200, 200, 0);
    ASSERT_TRUE(other);
    SDL_RaiseWindow(other);
    (void)SDL_SetWindowInputFocus(other);
    for (int i = 0; i < 100 && SDL_GetKeyboardFocus() == ours; ++i) {
        (void)frames.run(1);
        SDL_Delay(5);
    }
    ASSERT_NE(SDL_GetKeyboardFocus(), ours) << "the other window did not take the focus";
    (void)frames.run(5);
    EXPECT_EQ(background, 0) << "focus lost: the game plays on";
    EXPECT_FALSE(director.isPaused());
    SDL_DestroyWindow(other);

    SDL_HideWindow(ours);
    for (int i = 0; i < 100 && background == 0; ++i) {
        (void)frames.run(1);
        SDL_Delay(5);
    }
    EXPECT_EQ(background, 1) << "hidden: the game goes to the background";
    SDL_ShowWindow(ours);
    for (int i = 0; i < 100 && foreground == 0; ++i) {
        (void)frames.run(1);
        SDL_Delay(5);
    }
    EXPECT_EQ(foreground, 1);

    for (const Uint8 change : {Uint8{SDL_WINDOWEVENT_MINIMIZED}, Uint8{SDL_WINDOWEVENT_RESTORED}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(ours);
        e.window.event = change;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        (void)frames.run(1);
    }
    EXPECT_EQ(background, 2) << "minimised: the game goes to the background";
    EXPECT_EQ(foreground, 2) << "restored: it comes back";
}

// The window opens where it was left and goes fullscreen and back keeping that place; a place off
// every screen is brought back, and a first run takes 60 % of the screen's height (Xvfb: 1024).
TEST(Window, TheWindowOpensWhereItWasLeftAndFullscreenKeepsThatPlace) {
    WindowPlace left;
    left.width = 500;
    left.height = 700;
    left.positioned = true;
    left.x = 40;
    left.y = 30;
    {
        auto platform = SdlPlatform::create(left);
        ASSERT_TRUE(platform);
        EXPECT_EQ(platform->window().place(), left);
        platform->window().setFullscreen(true);
        Director director;
        director.runScene(Scene::create());
        Frames frames{*platform, director, {}};
        for (int i = 0; i < 100; ++i) {
            int w = 0, h = 0;
            SDL_GetWindowSize(platform->window().get(), &w, &h);
            if (w == 1280 && h == 1024) break;
            (void)frames.run(1);
            SDL_Delay(5);
        }
        WindowPlace fullscreen = left;
        fullscreen.fullscreen = true;
        EXPECT_EQ(platform->window().place(), fullscreen) << "fullscreen keeps the window's own place";
        const auto shown = platform->windowPixels();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->width, 1280) << "fullscreen asks for the whole screen";
        platform->window().setFullscreen(false);
        EXPECT_FALSE(platform->window().isFullscreen());
    }
    WindowPlace lost = left;
    lost.x = 9000;
    auto platform = SdlPlatform::create(lost);
    ASSERT_TRUE(platform);
    int x = -1, y = -1;
    SDL_GetWindowPosition(platform->window().get(), &x, &y);
    EXPECT_EQ(x, (1280 - 500) / 2) << "off every screen: centred";
    platform.reset();
    auto first = SdlPlatform::create(WindowPlace{});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->window().place().height, 614);
    EXPECT_EQ(first->window().place().width, 345);
}
