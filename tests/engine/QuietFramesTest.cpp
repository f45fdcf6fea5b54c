#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestScene.h"
#include "engine/Actions.h"
#include "engine/DecorativeRate.h"
#include "engine/DrawList.h"
#include "engine/FrameDamage.h"
#include "engine/ProgressTimer.h"
#include "engine/Script.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> picture(int size) {
    Image image;
    image.width = size;
    image.height = size;
    image.pixels.assign(static_cast<std::size_t>(size * size * 4), 200);
    return std::make_shared<Texture>(std::move(image), "(test)");
}

Sprite* addSprite(EngineTestScene& t, int size = 8) {
    Sprite* sprite = t.scene()->addChild(Sprite::createWithTexture(picture(size)));
    sprite->setPosition(100, 100);
    return sprite;
}

std::shared_ptr<Animation> threePictures(float delay) {
    auto animation = std::make_shared<Animation>();
    for (int i = 0; i < 3; ++i)
        animation->frames.push_back(
            std::make_shared<SpriteFrame>(SpriteFrame{picture(4 + i), {0, 0, 4.0f + i, 4.0f + i}, ""}));
    animation->delayPerFrame = delay;
    return animation;
}

// Steps the scene for the given frames; whenever the Director calls frames quiet, every one of
// them must leave the drawn frame exactly as it was. Returns the frames that were quiet.
int checkQuietFrames(EngineTestScene& t, int frames) {
    FrameDamage damage;
    DrawList list;
    t.director().buildDrawList(list);
    (void)damage.update(list, {0, 0, 0, 255});
    int quietSeen = 0;
    for (int f = 0; f < frames;) {
        const std::uint64_t quiet = t.director().quietFrames();
        for (std::uint64_t q = 0; q < quiet && f < frames; ++q, ++f, ++quietSeen) {
            t.frames(1);
            t.director().buildDrawList(list);
            EXPECT_FALSE(damage.update(list, {0, 0, 0, 255}))
                << "frame " << t.director().frameCount() << " changed the screen within " << quiet
                << " frames called quiet";
        }
        t.frames(1);
        ++f;
        t.director().buildDrawList(list);
        (void)damage.update(list, {0, 0, 0, 255});
    }
    return quietSeen;
}

}  // namespace

// Each kind of action and timer, stepped for four seconds: the quiet frames never hide a change,
// and the ones that wait (a delay, an animation between pictures, a timer, a rated decoration)
// leave most frames quiet.
TEST(QuietFrames, NeverHideAChange) {
    struct Case {
        const char* name;
        std::function<void(EngineTestScene&)> build;
        int leastQuiet;  // of 240 frames
    };
    const std::vector<Case> cases = {
        {"delay then a move",
         [](EngineTestScene& t) {
             addSprite(t)->runAction(Sequence::create(DelayTime::create(1.0), MoveBy::create(0.5, {40, 0}),
                                                      DelayTime::create(1.0), MoveBy::create(0.5, {0, 40})));
         },
         100},
        {"animation",
         [](EngineTestScene& t) {
             addSprite(t)->runAction(RepeatForever::create(Animate::create(threePictures(0.25f))));
         },
         200},
        {"blink", [](EngineTestScene& t) { addSprite(t)->runAction(Blink::create(4.0, 4)); }, 200},
        {"timer moving a node",
         [](EngineTestScene& t) {
             Sprite* sprite = addSprite(t);
             sprite->schedule([sprite](float) { sprite->setPositionX(sprite->position().x + 1); }, "step",
                              0.1f);
         },
         180},
        {"decorative swing",
         [](EngineTestScene& t) {
             addSprite(t, 64)->runAction(
                 DecorativeRate::create(RepeatForever::create(Sequence::create(RotateBy::create(1.0, 10),
                                                                               RotateBy::create(1.0, -10))),
                                        kDecorativeFrames));
         },
         150},
        {"a move every frame",
         [](EngineTestScene& t) {
             addSprite(t)->runAction(MoveBy::create(4.0, {240, 0}));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTestScene t;
        c.build(t);
        const int quiet = checkQuietFrames(t, 240);
        EXPECT_GE(quiet, c.leastQuiet);
    }
}

// A turn gauge is drawn again each time its sweep has moved on by two design pixels: a 12 s sweep
// round a 40-pixel picture (160 pixels of outline) every ninth frame.
TEST(QuietFrames, GaugeIsDrawnEveryTwoPixelsOfItsSweep) {
    EngineTestScene t;
    ProgressTimer* gauge = t.scene()->addChild(ProgressTimer::create(Sprite::createWithTexture(picture(40))));
    gauge->runAction(ProgressFromTo::create(12.0, 100, 0));
    t.frames(1);
    EXPECT_EQ(t.director().quietFrames(), 8u);
}

TEST(QuietFrames, InputTasksAndPauseDecide) {
    EngineTestScene t;
    addSprite(t)->runAction(DelayTime::create(10.0));
    t.frames(1);
    EXPECT_EQ(t.director().quietFrames(), 60u) << "at most a second's frames";
    InputEvent key;
    key.type = InputEvent::Type::KeyPressed;
    t.director().queueInput(key);
    EXPECT_EQ(t.director().quietFrames(), 0u) << "queued input is handled in the next frame";
    t.frames(1);
    addSprite(t)->runAction(MoveBy::create(1.0, {10, 0}));
    EXPECT_EQ(t.director().quietFrames(), 0u);
    t.director().pause();
    EXPECT_EQ(t.director().quietFrames(), 60u) << "paused, no action moves";
}

// A decoration steps only on every few frames of the Director, with the time gathered since, so it
// ends where and about when the same motion ends unrated.
TEST(QuietFrames, DecorativeRateStepsOnItsFramesWithAllTheTime) {
    EngineTestScene t;
    Sprite* sprite = addSprite(t);
    bool ended = false;
    sprite->runAction(Sequence::create(DecorativeRate::create(MoveBy::create(1.0, {60, 0}), 3),
                                       CallFunc::create([&](Node*) { ended = true; })));
    float last = sprite->position().x;
    for (int f = 1; f <= 60; ++f) {
        t.frames(1);
        const bool moved = sprite->position().x != last;
        last = sprite->position().x;
        EXPECT_EQ(moved, t.director().frameCount() % 3 == 0) << "frame " << t.director().frameCount();
    }
    t.frames(3);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(sprite->position().x, 160.0f);
}

TEST(QuietFrames, ScriptWaitsAreQuietAndInputIsNot) {
    ScriptParseResult parsed = parseScript("wait 0.5\nkey f\n");
    ASSERT_TRUE(parsed.ok());
    ScriptPlayer player(std::move(parsed.commands), 1.0 / 60.0);
    std::vector<InputEvent> input;
    ASSERT_TRUE(player.nextFrame(input));
    EXPECT_EQ(player.quietFrames(), 29u);
    for (int i = 0; i < 29; ++i) {
        ASSERT_TRUE(player.nextFrame(input));
        EXPECT_TRUE(input.empty());
    }
    EXPECT_EQ(player.quietFrames(), 0u) << "the key comes next";
    ASSERT_TRUE(player.nextFrame(input));
    EXPECT_FALSE(input.empty());
}
