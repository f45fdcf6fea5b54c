// The picture's place in a window of any shape, and the window's place kept between runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/WindowFit.h"
#include "engine/WindowPlace.h"

using namespace engine;

TEST(WindowFit, ThePictureKeepsItsShapeCentredBetweenBars) {
    struct Case {
        int w, h;
        IntRect fit;
    };
    const Case cases[] = {
        {450, 800, {0, 0, 450, 800}},       // the picture's own shape: no bars
        {900, 600, {281, 0, 338, 600}},     // wide: bars left and right
        {1920, 1080, {656, 0, 608, 1080}},  // fullscreen on a wide monitor
        {450, 1000, {0, 100, 450, 800}},    // tall: bars above and below
        {1, 1, {0, 0, 1, 1}},               // never a picture of no pixels
        {0, -5, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(fitDesignInWindow(c.w, c.h), c.fit);
    }
}

TEST(WindowFit, APointerPositionMeetsThePictureWhereItIsDrawn) {
    const IntRect fit = fitDesignInWindow(900, 600);
    const Vec2 middle = windowToDesign(450.0f, 300.0f, fit);
    EXPECT_NEAR(middle.x, 360.0f, 1.5f);
    EXPECT_NEAR(middle.y, 640.0f, 1.5f);
    const Vec2 topLeft = windowToDesign(281.0f, 0.0f, fit);
    EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
    EXPECT_NEAR(topLeft.y, 1280.0f, 0.01f);
    // On a bar: outside the design, where no button lies.
    EXPECT_LT(windowToDesign(100.0f, 300.0f, fit).x, 0.0f);
    EXPECT_GT(windowToDesign(800.0f, 300.0f, fit).x, 720.0f);
}

TEST(WindowPlace, APlaceIsKeptAndADamagedOneFallsBackPartByPart) {
    const std::string path = (std::filesystem::temp_directory_path() / "zentavo-window-place.json").string();
    std::filesystem::remove(path);
    {
        KeyValueStore store(path);
        const WindowPlace kept{640, 1000, true, -300, 25, true};
        saveWindowPlace(store, kept);
        ASSERT_TRUE(store.flush());
        KeyValueStore again(path);
        EXPECT_EQ(loadWindowPlace(again), kept) << "a position on a screen left of the first is kept";
    }
    struct Case {
        const char* what;
        int width, height, x, y;
        WindowPlace expected;
    };
    const Case cases[] = {
        {"too small to read", 100, 900, 10, 10, {0, 0, true, 10, 10, false}},
        {"larger than any screen", 20000, 900, 10, 10, {0, 0, true, 10, 10, false}},
        {"a position from nowhere", 500, 900, 2000000000, 10, {500, 900, false, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyValueStore store(path + ".case");
        store.setInt("WINDOW_WIDTH", c.width);
        store.setInt("WINDOW_HEIGHT", c.height);
        store.setInt("WINDOW_X", c.x);
        store.setInt("WINDOW_Y", c.y);
        EXPECT_EQ(loadWindowPlace(store), c.expected);
    }
    KeyValueStore empty(path + ".none");
    EXPECT_EQ(loadWindowPlace(empty), WindowPlace{}) << "a first run has no place";
    std::filesystem::remove(path);
}
