/*
 * Checks node timers by stepping whole frames of 1/60 s and counting calls. Time advances by
 * frames alone, so the exact frame of each call can be predicted: 0.1 s is 6 frames and 2 s is
 * 120.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestScene.h"

using namespace engine;

TEST(Scheduler, IntervalTimerFiresOnTheFrameItsIntervalEnds) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    std::vector<int> frames;
    node->schedule([&](float) { frames.push_back(static_cast<int>(t.director().frameCount())); }, "tick",
                   0.1f);
    t.frames(60);
    ASSERT_EQ(frames.size(), 10u) << "sixty frames hold ten 0.1 s intervals";
    // Calls fall on frames 6, 12 and so on to 60; rounding errors in the summed frame times must
    // not push one to the next frame.
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], static_cast<int>(6 * (i + 1)));
}

TEST(Scheduler, OneShotFiresOnceAndRepeatCountsAreKept) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    int once = 0, firedAt = 0, repeated = 0;
    node->scheduleOnce(
        [&](float) {
            ++once;
            firedAt = static_cast<int>(t.director().frameCount());
        },
        2.0f, "logo");
    node->schedule([&](float) { ++repeated; }, "three", 0.5f, 2);
    // The three repeats are over after 1.5 s; the rest of the ten seconds would expose extra
    // calls.
    t.frames(600);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(firedAt, 120);
    EXPECT_EQ(repeated, 3) << "repeat 2 means three calls in all";
    EXPECT_FALSE(node->isScheduled("logo"));
}

TEST(Scheduler, UpdatesRunBeforeTimersAndUnscheduleFromInsideWorks) {
    EngineTestScene t;
    struct Ticker : Node {
        std::vector<char>* log = nullptr;
        void update(float) override { log->push_back('u'); }
    };
    std::vector<char> log;
    auto owned = std::make_unique<Ticker>();
    // The log must be set before the first frame, since update writes through it unchecked.
    owned->log = &log;
    Ticker* ticker = t.scene()->addChild(std::move(owned));
    ticker->schedule(
        [&](float) {
            log.push_back('t');
            // The timer removes itself while its own callback is running, so the scheduler must
            // cope with its list changing mid-call.
            ticker->unschedule("t");
        },
        "t", 0.0f);
    // Updates are requested after the timer, yet 'u' still comes first in the frame.
    ticker->scheduleUpdate();
    t.frames(3);
    EXPECT_EQ(log, (std::vector<char>{'u', 't', 'u', 'u'}));
}

TEST(Scheduler, TimersStopWhenTheirNodeLeavesAndPauseWithIt) {
    EngineTestScene t;
    Node* node = t.scene()->addChild(Node::create());
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "timer", 0.1f);
    t.frames(6);
    EXPECT_EQ(ticks, 1);
    node->pause();
    t.frames(12);
    EXPECT_EQ(ticks, 1);
    node->resume();
    // Paused time does not count: six more frames complete one interval, where the twelve paused
    // ones would have added two ticks.
    t.frames(6);
    EXPECT_EQ(ticks, 2);
    node->removeFromParent();
    t.frames(60);
    EXPECT_EQ(ticks, 2) << "a removed node got another tick";
}
