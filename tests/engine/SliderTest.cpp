#include <gtest/gtest.h>

#include <vector>

#include "EngineTestScene.h"
#include "engine/Slider.h"

using namespace engine;
using Type = InputEvent::Type;

TEST(Slider, DragAlongARotatedSliderFollowsTheFinger) {
    EngineTestScene t;
    // 200 units long, turned to run upward from y = 300 to y = 500 at x = 620.
    Slider* slider = t.scene()->addChild(Slider::create("track.webp", "thumb.webp"));
    slider->setContentSize({200, 20});
    slider->setRotation(-90.0f);
    slider->setPosition(620, 400);
    std::vector<std::pair<int, int>> events;  // (event, percent)
    slider->setCallback(
        [&](Slider* s, Slider::Event e) { events.emplace_back(static_cast<int>(e), s->percent()); });

    t.touch(Type::TouchBegan, 620, 300);  // the low end
    t.touch(Type::TouchMoved, 621, 350);  // a quarter up
    t.touch(Type::TouchMoved, 625, 450);  // three quarters, a little off the line
    t.touch(Type::TouchMoved, 620, 900);  // beyond the top end
    t.touch(Type::TouchEnded, 620, 900);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{1, 0}, {0, 25}, {0, 75}, {0, 100}, {2, 100}}));
}

TEST(Slider, SetPercentClampsSendsNoEventAndTouchesBesideItAreIgnored) {
    EngineTestScene t;
    Slider* slider = t.scene()->addChild(Slider::create("track.webp", "thumb.webp"));
    slider->setContentSize({200, 20});
    slider->setPosition(300, 300);
    int events = 0;
    slider->setCallback([&](Slider*, Slider::Event) { ++events; });
    slider->setPercent(140);
    EXPECT_EQ(slider->percent(), 100);
    slider->setPercent(-3);
    EXPECT_EQ(slider->percent(), 0);
    t.tap(300, 500);
    slider->setEnabled(false);
    t.tap(300, 300);
    EXPECT_EQ(events, 0);
}
