#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestScene.h"
#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using namespace engine;

TEST(Actions, CallBackAfterHalfSecondMoveFiresOnFrameThirty) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    int firedAt = -1;
    node->runAction(Sequence::create(MoveTo::create(0.5, {100, 50}), CallFunc::create([&](Node* n) {
                                         firedAt = static_cast<int>(t.director().frameCount());
                                         EXPECT_EQ(n, node);
                                         EXPECT_EQ(n->position(), Vec2(100, 50));
                                     })));
    t.frames(15);
    EXPECT_NEAR(node->position().x, 50.0f, 0.01f);
    EXPECT_EQ(firedAt, -1);
    t.frames(14);
    EXPECT_EQ(firedAt, -1) << "fired a frame early";
    t.frames(1);
    EXPECT_EQ(firedAt, 30);
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST(Actions, SequenceCarriesLeftOverTimeAndSpawnEndsWithItsLongest) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    std::vector<std::string> order;
    // 0.1 + 0.1 s of moves then a spawn whose longest part takes 0.3 s: the end comes at 0.5 s.
    node->runAction(Sequence::create(
        MoveBy::create(0.1, {10, 0}), MoveBy::create(0.1, {10, 0}),
        Spawn::create(
            RotateBy::create(0.3, 90), FadeOut::create(0.1),
            Sequence::create(DelayTime::create(0.2), CallFunc::create([&] { order.push_back("inner"); }))),
        CallFunc::create([&] { order.push_back("end@" + std::to_string(t.director().frameCount())); })));
    t.frames(12);
    EXPECT_NEAR(node->position().x, 20.0f, 0.01f);
    EXPECT_NEAR(node->rotation(), 0.0f, 0.01f);
    t.frames(6);
    EXPECT_EQ(node->opacity(), 0) << "the fade inside the spawn ends after its own 0.1 s";
    EXPECT_NEAR(node->rotation(), 30.0f, 0.01f);
    t.frames(18);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "end@30"}));
    EXPECT_NEAR(node->rotation(), 90.0f, 0.01f);
}

TEST(Actions, EndsInOneFrameArriveInStartOrder) {
    EngineTestScene t;
    Node* a = t.scene()->addChild(Node::create());
    Node* b = t.scene()->addChild(Node::create());
    std::vector<char> order;
    b->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { order.push_back('b'); })));
    a->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { order.push_back('a'); })));
    t.frames(6);
    EXPECT_EQ(order, (std::vector<char>{'b', 'a'}));
}

TEST(Actions, StopByTagStopsOnlyThatAction) {
    EngineTestScene t;
    auto gaugeOwned = ProgressTimer::create(Sprite::create("missing.png"));
    ProgressTimer* gauge = t.scene()->addChild(std::move(gaugeOwned));
    Action* run = gauge->runAction(ProgressFromTo::create(1.0, 100, 0));
    run->setTag(200);
    gauge->runAction(MoveBy::create(1.0, {60, 0}));
    t.frames(30);
    EXPECT_NEAR(gauge->percentage(), 50.0f, 0.5f);
    gauge->stopActionByTag(200);
    EXPECT_EQ(gauge->actionByTag(200), nullptr);
    t.frames(30);
    EXPECT_NEAR(gauge->percentage(), 50.0f, 0.5f) << "stopped gauge kept running";
    EXPECT_NEAR(gauge->position().x, 60.0f, 0.01f) << "the untagged move must go on";
}

TEST(Actions, StoppingAllFromInsideACallBackRunsNothingMore) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    bool later = false;
    node->runAction(Sequence::create(CallFunc::create([](Node* n) { n->stopAllActions(); }),
                                     CallFunc::create([&] { later = true; })));
    t.frames(2);
    EXPECT_FALSE(later);
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST(Actions, RepeatBlinkAndRepeatForever) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    int ticks = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++ticks; })), 3));
    Node* blinker = t.scene()->addChild(Node::create());
    blinker->runAction(Blink::create(1.0, 2));
    Node* spinner = t.scene()->addChild(Node::create());
    spinner->runAction(RepeatForever::create(RotateBy::create(0.5, 90)));
    int hiddenFrames = 0;
    for (int i = 0; i < 60; ++i) {
        t.frames(1);
        if (!blinker->isVisible()) ++hiddenFrames;
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(hiddenFrames, 30, 2) << "blink hides half of the time";
    EXPECT_TRUE(blinker->isVisible()) << "blink restores the visibility at its end";
    EXPECT_NEAR(spinner->rotation(), 180.0f, 0.01f);
    EXPECT_EQ(spinner->runningActionCount(), 1);
}

TEST(Actions, ReverseOfScaleByReturnsToTheStart) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    auto pulse = ScaleBy::create(0.5, 1.1f);
    auto back = pulse->reverse();
    node->runAction(Sequence::create(std::move(pulse), std::move(back)));
    t.frames(30);
    EXPECT_NEAR(node->scale(), 1.1f, 1e-4f);
    t.frames(30);
    EXPECT_NEAR(node->scale(), 1.0f, 1e-4f);
}

TEST(Actions, PausedOrDetachedNodesHoldTheirActions) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    node->runAction(MoveBy::create(1.0, {60, 0}));
    node->pause();
    t.frames(30);
    EXPECT_EQ(node->position().x, 0.0f);
    node->resume();
    t.frames(30);
    EXPECT_NEAR(node->position().x, 30.0f, 0.01f);
}

TEST(Actions, AnimateShowsEachFrameForItsDelayAndZeroDelayEndsNextFrame) {
    EngineTestScene t;
    auto animation = std::make_shared<Animation>();
    for (const char* name : {"Win00.webp", "Win01.webp", "Win02.webp"})
        animation->frames.push_back(
            std::make_shared<SpriteFrame>(SpriteFrame{Texture::white(), Rect(0, 0, 1, 1), name}));
    animation->delayPerFrame = 0.2f;
    Sprite* sprite = t.scene()->addChild(Sprite::create("npc.webp"));
    sprite->runAction(Animate::create(animation));
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        t.frames(1);
        if (shown.empty() || shown.back() != sprite->imageName()) shown.push_back(sprite->imageName());
        if (i == 11) {
            EXPECT_EQ(sprite->imageName(), "Win01.webp") << "0.2 s in, the second frame shows";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Win00.webp", "Win01.webp", "Win02.webp"}));

    auto instant = std::make_shared<Animation>(*animation);
    instant->delayPerFrame = 0.0f;
    int endedAt = 0;
    sprite->runAction(Sequence::create(Animate::create(instant), CallFunc::create([&] {
                                           endedAt = static_cast<int>(t.director().frameCount());
                                       })));
    const int started = static_cast<int>(t.director().frameCount());
    t.frames(2);
    EXPECT_EQ(endedAt, started + 1);
}
