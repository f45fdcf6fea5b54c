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
