/*
 * Steps slot reels frame by frame and checks where the strip stands, which state the reel is in
 * and what it reports. A ReelSetup holds one reel's figures; ReelStage::addReel builds a
 * SlotListView from it inside a running scene and hooks up a listener that appends to the stage's
 * reports. The tests start a spin with SetSlotNumber or jump with SetNumberPos, step the director
 * through the stage, then compare strip position, state and reports with the setup's stops. A full
 * spin goes through wind-up, spinning and settling back to idle, and time passes only when a test
 * steps a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "ui/SlotListView.h"

namespace {

// One reel's figures, filled by position in bonusReel and machineReel, so a field added in the
// middle shifts both lists.
struct ReelSetup {
    const char* name;
    std::vector<float> stops;  // strip y per stop
    float delay;               // seconds
    float speed;               // units per frame
    // Falling below this y lifts the strip by |refreshBottom| + stops[0]: 790 - 375 = 415 for the
    // bonus game, 1416.5 - 702.5 = 714 for the machine.
    float refreshBottom;
    int itemsPerCopy;  // the strip holds two copies of the symbols, symbol k tagged k
    engine::Size item;
    engine::Size view;
};

// The daily bonus game's reel: nine symbols 50 high, twice over, in a window two symbols high.
ReelSetup bonusReel() {
    // Stop 0 stands apart at the top; the others climb from -775 for k = 1 to -425 for k = 8.
    std::vector<float> stops{-375.0f};
    for (int k = 1; k <= 8; ++k) stops.push_back(-825.0f + 50.0f * static_cast<float>(k));
    return {"bonus game", stops, 2.0f, 10.0f, -790.0f, 9, {179, 50}, {318, 100}};
}

// A reel of the three-reel machine: 17 stops 42 apart, fast and short. Stop 0 is the highest, as
// the wrap needs, and the threshold lies one turn of 17 stops below it.
ReelSetup machineReel() {
    std::vector<float> stops;
    // Runs down from -702.5 to -1374.5 for k = 16. These are all multiples of one half, which a
    // float holds exactly, so the tests can compare positions with EXPECT_EQ.
    for (int k = 0; k < 17; ++k) stops.push_back(-702.5f - 42.0f * static_cast<float>(k));
    return {"lucky machine", stops, 1.0f, 18.0f, -702.5f - 714.0f, 17, {62, 52}, {62, 52}};
}

// One call of the stage's listener. Tag and frame are copied at that moment, so a test can read
// them later without touching the reel.
struct StopReport {
    SlotListView* reel = nullptr;
    int tag = 0;
    std::uint64_t frame = 0;
};

// A running scene holding reels, stepped by hand; every reel reports its stops into one list.
class ReelStage {
public:
    // The raw pointer is taken before the scene is moved into the director; afterwards it is the
    // stage's only way to add reels.
    explicit ReelStage(double dt = 1.0 / 60.0) : m_dt(dt) {
        auto scene = engine::Scene::create();
        m_scene = scene.get();
        m_director.runScene(std::move(scene));
    }

    // Builds a reel from its setup and returns a plain pointer to it once the scene has taken it
    // over. The number of stops is fixed at creation, so SetStopPos can only fill indices below
    // setup.stops.size().
    SlotListView* addReel(const ReelSetup& setup, int tag = 0) {
        auto reel = SlotListView::create(static_cast<int>(setup.stops.size()));
        reel->setContentSize(setup.view);
        reel->setTouchEnabled(false);
        reel->SetDelayTime(setup.delay);
        EXPECT_TRUE(reel->SetWheelSpeed(setup.speed));
        reel->SetRefreshBottomPos(setup.refreshBottom);
        for (std::size_t k = 0; k < setup.stops.size(); ++k)
            EXPECT_TRUE(reel->SetStopPos(static_cast<int>(k), setup.stops[k]));
        // Both copies use the same tags, so symbolInView gives the symbol number whichever copy is
        // in the window.
        for (int copy = 0; copy < 2; ++copy) {
            for (int k = 0; k < setup.itemsPerCopy; ++k) {
                auto box = engine::Node::create();
                box->setContentSize(setup.item);
                box->setTag(k);
                // The picture is not needed: a missing one draws nothing.
                auto picture = engine::Sprite::create("bonusgame/FrameNum" + std::to_string(k) + ".webp");
                picture->setPosition(setup.item.width / 2, setup.item.height / 2);
                box->addChild(std::move(picture));
                reel->addChild(std::move(box));
            }
        }
        // The listener keeps this stage's address, so the stage must not be moved while its reels
        // can still report. The tag is read when the reel stops, which is why it may be set later,
        // by addChild.
        reel->addEventListener([this](SlotListView* r) {
            m_reports.push_back({r, r->tag(), m_director.frameCount()});
        });
        return m_scene->addChild(std::move(reel), 0, tag);
    }

    void frame() { m_director.step(m_dt); }
    // Steps until the reel is idle; false when it has not come to rest within the limit.
    bool runUntilIdle(const SlotListView* reel, int limit = 5000) {
        // The state is tested before each step, so a reel that is already idle costs no frame and
        // returns true at once. The limit turns a reel that never rests into a failed check
        // instead of an endless loop.
        for (int i = 0; i < limit && reel->state() != SlotListView::kStateIdle; ++i) frame();
        return reel->state() == SlotListView::kStateIdle;
    }
    bool runUntilState(const SlotListView* reel, int state, int limit = 5000) {
        for (int i = 0; i < limit && reel->state() != state; ++i) frame();
        return reel->state() == state;
    }

    engine::Director& director() { return m_director; }
    const std::vector<StopReport>& reports() const { return m_reports; }
    double dt() const { return m_dt; }

private:
    // Declared first, so it is built before the director and destroyed after it, and the capture
    // spans the whole life of the scene.
    engine::ScopedLogCapture m_quiet;  // the missing pictures
    engine::Director m_director;
    engine::Scene* m_scene = nullptr;
    double m_dt;
    std::vector<StopReport> m_reports;
};

float stripY(const SlotListView* reel) { return reel->innerContainerPosition().y; }

// The symbol whose item covers the middle of the reel's window.
int symbolInView(const SlotListView* reel) {
    // Compared in world coordinates, because the items move with the strip while the window stays
    // put.
    const engine::Vec2 middle =
        reel->convertToWorldSpace({reel->contentSize().width / 2, reel->contentSize().height / 2});
    for (std::size_t i = 0; i < reel->itemCount(); ++i) {
        const engine::Rect box = reel->itemAt(i)->worldBoundingBox();
        // The upper edge is left out, so a middle lying exactly on the border of two touching
        // items counts for the upper one only.
        if (middle.y >= box.minY() && middle.y < box.maxY()) return reel->itemAt(i)->tag();
    }
    // No item covers the middle. No symbol is tagged -1, so a comparison with a symbol number
    // fails.
    return -1;
}

// Collapses runs of equal neighbours but keeps later returns: 1, 1, 2, 2, 3, 0 becomes 1, 2, 3, 0,
// while 2, 1, 2 stays as it is.
std::vector<int> withoutRepeats(const std::vector<int>& values) {
    std::vector<int> out;
    for (int v : values)
        if (out.empty() || out.back() != v) out.push_back(v);
    return out;
}

TEST(SlotListView, EverySpinEndsOnItsStopAfterTenFramesOfSettlingAndReportsOnce) {
    for (const ReelSetup& setup : {bonusReel(), machineReel()}) {
        SCOPED_TRACE(setup.name);
        ReelStage stage;
        SlotListView* reel = stage.addReel(setup, 2);
        const int count = static_cast<int>(setup.stops.size());
        // Each spin starts where the last one ended, so the strip meets its stops in many phases.
        for (int step = 0; step < count; ++step) {
            // Five shares no factor with 9 or 17, so each stop is the target exactly once. With
            // nine stops the order is 3, 8, 4, 0, 5, 1, 6, 2, 7.
            const int target = (step * 5 + 3) % count;
            const float stop = setup.stops[static_cast<std::size_t>(target)];
            SCOPED_TRACE("stop " + std::to_string(target));
            const std::size_t reportsBefore = stage.reports().size();
            ASSERT_TRUE(reel->SetSlotNumber(target));
            ASSERT_EQ(reel->state(), SlotListView::kStateWindUp);

            std::vector<int> states;
            int spinningFrames = 0;
            // The cap on recorded states ends the loop for a reel that never settles; the
            // assertion after it then names the failure.
            while (reel->state() != SlotListView::kStateSettling && states.size() < 5000) {
                stage.frame();
                states.push_back(reel->state());
                if (reel->state() == SlotListView::kStateSpinning) ++spinningFrames;
            }
            ASSERT_EQ(reel->state(), SlotListView::kStateSettling);
            // The stop may only be looked for once the delay has passed: at 60 frames a second
            // that is more than 120 spinning frames for the bonus game and more than 60 for the
            // machine.
            EXPECT_GT(spinningFrames * stage.dt(), setup.delay) << "looked for the stop too early";
            EXPECT_EQ(stripY(reel), stop - 10.0f) << "caught ten units under the stop";

            // Settling climbs one unit a frame: from stop - 10 the first frame gives stop - 9 and
            // the tenth gives the stop itself. The report count is checked before each step, so a
            // report is allowed on the tenth frame only.
            for (int settle = 1; settle <= 10; ++settle) {
                EXPECT_EQ(stage.reports().size(), reportsBefore) << "reported before resting";
                stage.frame();
                states.push_back(reel->state());
                EXPECT_EQ(stripY(reel), stop - 10.0f + static_cast<float>(settle));
            }
            // The values are wind-up, spinning, settling and idle, each passed through once and in
            // this order.
            EXPECT_EQ(withoutRepeats(states), (std::vector<int>{1, 2, 3, 0}));
            ASSERT_EQ(stage.reports().size(), reportsBefore + 1);
            EXPECT_EQ(stage.reports().back().reel, reel);
            EXPECT_EQ(stage.reports().back().tag, 2);
            EXPECT_EQ(stage.reports().back().frame, stage.director().frameCount())
                << "reported on the frame it came to rest";

            // A second and a half more, to catch a strip that drifts or a report that comes twice.
            for (int i = 0; i < 90; ++i) stage.frame();
            EXPECT_EQ(stripY(reel), stop) << "stays put when idle";
            EXPECT_EQ(stage.reports().size(), reportsBefore + 1);
        }
    }
}

TEST(SlotListView, WindsUpInSecondsButSpinsByFixedUnitsPerFrame) {
    const ReelSetup setup = bonusReel();
    // The same spin at two frame times tells the two kinds of motion apart: the wind-up must last
    // equally long in seconds, the fall must cover equally many units per frame.
    for (const double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE("frame time " + std::to_string(dt));
        ReelStage stage(dt);
        SlotListView* reel = stage.addReel(setup);
        // Starts from a known place, -625, far enough above the threshold that the short wind-up
        // cannot meet the wrap.
        ASSERT_TRUE(reel->SetNumberPos(4));
        ASSERT_TRUE(reel->SetSlotNumber(7));

        std::vector<float> creep;
        while (reel->state() == SlotListView::kStateWindUp && creep.size() < 100) {
            const float before = stripY(reel);
            stage.frame();
            creep.push_back(stripY(reel) - before);
        }
        // Leaving the loop through its cap of 100 frames would fail here, before the figures below
        // are judged.
        ASSERT_EQ(reel->state(), SlotListView::kStateSpinning);
        // 1.5 units a frame slowing to nothing over 0.3 s; only the last step dips below zero.
        const double windUpSeconds = static_cast<double>(creep.size()) * dt;
        // Allows the frame in which the time runs out: 18 or 19 frames at 1/60 s, 9 or 10 at 1/30
        // s. The small tolerance absorbs rounding in the product.
        EXPECT_GE(windUpSeconds, 0.3 - 1e-6);
        EXPECT_LE(windUpSeconds, 0.3 + dt + 1e-6);
        // Stops one short of the end, since the last step may be negative and is checked by itself
        // below.
        for (std::size_t i = 0; i + 1 < creep.size(); ++i) {
            EXPECT_GE(creep[i], 0.0f);
            if (i > 0) {
                EXPECT_LT(creep[i], creep[i - 1]);
            }
        }
        EXPECT_GT(creep.front(), 0.0f);
        EXPECT_LE(creep.front(), 1.5f);
        EXPECT_LE(creep.back(), 0.0f);

        const float wrapJump = std::fabs(setup.refreshBottom) + setup.stops[0];
        // Sixty frames of 10 units are 600, enough to fall from about -625 past -790, so the loop
        // meets a wrap. On that frame the strip moves 415 - 10 = 405 up instead of 10 down.
        for (int i = 0; i < 60; ++i) {
            const float before = stripY(reel);
            stage.frame();
            const float moved = stripY(reel) - before;
            const bool plainFall = moved == -setup.speed;
            const bool wrapped = std::fabs(moved - (wrapJump - setup.speed)) < 1e-3f;
            EXPECT_TRUE(plainFall || wrapped) << "moved " << moved << " on spin frame " << i;
        }
    }
}

TEST(SlotListView, WrappingKeepsTheSymbolsComingInTurn) {
    ReelStage stage;
    SlotListView* reel = stage.addReel(bonusReel());
    ASSERT_TRUE(reel->SetNumberPos(5));
    ASSERT_TRUE(reel->SetSlotNumber(2));
    std::vector<int> seen;
    int wraps = 0;
    for (int i = 0; i < 5000 && reel->state() != SlotListView::kStateIdle; ++i) {
        const float before = stripY(reel);
        stage.frame();
        // Wind-up and settling also raise the strip, so only frames that end in the spinning state
        // may count as wraps or add a symbol.
        if (reel->state() != SlotListView::kStateSpinning) continue;
        if (stripY(reel) > before) ++wraps;
        seen.push_back(symbolInView(reel));
    }
    EXPECT_GE(wraps, 2);
    const std::vector<int> order = withoutRepeats(seen);
    // More than 18 changes of symbol means over two whole turns of nine, so the sequence is also
    // checked across the wraps.
    ASSERT_GT(order.size(), 18u);
    // A falling strip brings the symbols before the one in view: ..., 2, 1, 0, 8, 7, ...
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i], (order[i - 1] + 8) % 9) << "after " << order[i - 1] << " at " << i;
    EXPECT_EQ(symbolInView(reel), 2);
}

// Moves the strip directly through scrollChildrenVertical, without scene or spin, so each rule of
// the wrap shows on its own.
TEST(SlotListView, WrapsOnlyWhenFallingBelowTheRefreshBottom) {
    struct Case {
        const char* name;
        bool hasRefreshBottom;
        float from;
        float delta;
        float to;
    };
    // Without a wrap the result is from + delta. In the second case -785 - 10 = -795 lies below
    // -790, and -795 + 415 = -380. Landing exactly on -790 does not wrap, nor does an upward move
    // that ends below it.
    const Case cases[] = {
        {"falls onto the threshold", true, -780, -10, -790},
        {"falls past it: back up by 790 - 375", true, -785, -10, -380},
        {"rising below it", true, -795, 1, -794},
        {"no threshold given", false, -785, -10, -795},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reel = SlotListView::create(9);
        ASSERT_TRUE(reel->SetStopPos(0, -375.0f));
        if (c.hasRefreshBottom) reel->SetRefreshBottomPos(-790.0f);
        reel->setInnerContainerPosition({0, c.from});
        // The expected results depend on the second argument alone; 123 is a value that would show
        // up if the first one were applied.
        reel->scrollChildrenVertical(123.0f, c.delta);
        EXPECT_EQ(stripY(reel.get()), c.to);
        EXPECT_EQ(reel->currentBottom(), c.to);
    }
}

TEST(SlotListView, SetNumberPosStopsOnTheSymbolAtOnceFromAnyState) {
    for (const int state : {SlotListView::kStateIdle, SlotListView::kStateWindUp,
                            SlotListView::kStateSpinning, SlotListView::kStateSettling}) {
        SCOPED_TRACE("from state " + std::to_string(state));
        ReelStage stage;
        const ReelSetup setup = bonusReel();
        SlotListView* reel = stage.addReel(setup);
        // The idle case skips the spin and so covers a jump on a reel that has never moved.
        if (state != SlotListView::kStateIdle) {
            ASSERT_TRUE(reel->SetSlotNumber(3));
            ASSERT_TRUE(stage.runUntilState(reel, state));
        }
        ASSERT_TRUE(reel->SetNumberPos(6));
        EXPECT_EQ(reel->state(), SlotListView::kStateIdle);
        EXPECT_EQ(stripY(reel), setup.stops[6]);
        EXPECT_EQ(reel->currentBottom(), setup.stops[6]);
        EXPECT_EQ(symbolInView(reel), 6);
        // Over six seconds, well past the 0.3 s wind-up and 2 s delay, so a spin still running
        // underneath would have moved the strip or reported.
        for (int i = 0; i < 400; ++i) stage.frame();
        EXPECT_EQ(stripY(reel), setup.stops[6]);
        EXPECT_TRUE(stage.reports().empty()) << "a skipped spin does not report";
    }
}

TEST(SlotListView, RefusesStopsItDoesNotHave) {
    ReelStage stage;
    const ReelSetup setup = bonusReel();
    SlotListView* reel = stage.addReel(setup);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(reel->SetStopPos(9, -100.0f));
    EXPECT_FALSE(reel->SetStopPos(-1, -100.0f));
    EXPECT_FALSE(reel->SetStopPos(2, nan));
    // Also proves the NaN was not stored: NaN equals nothing, so stop 2 would fail this
    // comparison.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(reel->stops().at(k), setup.stops[static_cast<std::size_t>(k)]);
    EXPECT_EQ(reel->stops().at(9), std::nullopt);

    // Gives the refused calls below a position and an idle state that they must leave alone.
    ASSERT_TRUE(reel->SetNumberPos(1));
    EXPECT_FALSE(reel->SetNumberPos(9));
    EXPECT_FALSE(reel->SetSlotNumber(9));
    EXPECT_FALSE(reel->SetSlotNumber(-1));
    EXPECT_EQ(reel->state(), SlotListView::kStateIdle);
    EXPECT_EQ(stripY(reel), setup.stops[1]);
    EXPECT_FALSE(reel->SetWheelSpeed(0.0f));
    EXPECT_FALSE(reel->SetWheelSpeed(-10.0f));
    EXPECT_FALSE(reel->SetWheelSpeed(nan));
    EXPECT_EQ(reel->wheelSpeed(), setup.speed);

    // A bad target mid-spin leaves the spin going to its own stop.
    ASSERT_TRUE(reel->SetSlotNumber(8));
    ASSERT_TRUE(stage.runUntilState(reel, SlotListView::kStateSpinning));
    EXPECT_FALSE(reel->SetSlotNumber(12));
    EXPECT_EQ(reel->state(), SlotListView::kStateSpinning);
    ASSERT_TRUE(stage.runUntilIdle(reel));
    EXPECT_EQ(stripY(reel), setup.stops[8]);
    EXPECT_EQ(stage.reports().size(), 1u);

    // A stop that was never given cannot be spun to or jumped to.
    auto bare = SlotListView::create(3);
    ASSERT_TRUE(bare->SetStopPos(0, -50.0f));
    // Index 2 is within the three slots but has no position, a different refusal from the
    // out-of-range ones above.
    EXPECT_FALSE(bare->SetSlotNumber(2));
    EXPECT_FALSE(bare->SetNumberPos(2));
    EXPECT_EQ(bare->state(), SlotListView::kStateIdle);
}

// Idle is left out, as an idle reel has no report pending.
TEST(SlotListView, ReelTakenOutOfItsSceneNeverReports) {
    for (const int state :
         {SlotListView::kStateWindUp, SlotListView::kStateSpinning, SlotListView::kStateSettling}) {
        SCOPED_TRACE("taken out in state " + std::to_string(state));
        ReelStage stage;
        SlotListView* reel = stage.addReel(machineReel());
        ASSERT_TRUE(reel->SetSlotNumber(9));
        ASSERT_TRUE(stage.runUntilState(reel, state));
        reel->removeFromParent();
        // Ten seconds, far longer than a whole spin of this reel. Only the stage is used from here
        // on, since the pointer may no longer lead to a living reel.
        for (int i = 0; i < 600; ++i) stage.frame();
        EXPECT_TRUE(stage.reports().empty());
    }
}

// The reel is removed from inside its own callback, so the code that called the listener must cope
// with the reel leaving its parent before the call returns.
TEST(SlotListView, ListenerMayTakeItsReelAway) {
    ReelStage stage;
    SlotListView* reel = stage.addReel(bonusReel());
    int calls = 0;
    reel->addEventListener([&calls](SlotListView* r) {
        ++calls;
        r->removeFromParent();
    });
    ASSERT_TRUE(reel->SetSlotNumber(0));
    // Waits on the counter instead of the reel's state, because the reel must not be read once the
    // listener has removed it.
    for (int i = 0; i < 1000 && calls == 0; ++i) stage.frame();
    for (int i = 0; i < 60; ++i) stage.frame();
    EXPECT_EQ(calls, 1);
}

TEST(SlotListView, EachReelOfTheMachineReportsItsOwnTag) {
    ReelStage stage;
    const ReelSetup setup = machineReel();
    std::vector<SlotListView*> reels;
    for (int r = 0; r < 3; ++r) reels.push_back(stage.addReel(setup, r));
    // Started on the first, third and fifth tick of a 0.1 s timer, as the lever sends them.
    const int stops[] = {5, 14, 16};
    for (int tick = 1; tick <= 5; ++tick) {
        // Six frames of 1/60 s make one tick of 0.1 s.
        for (int f = 0; f < 6; ++f) stage.frame();
        if (tick % 2 == 1) {
            // Ticks 1, 3 and 5 halve to reels 0, 1 and 2, so the starts lie 12 frames apart.
            const int r = tick / 2;
            ASSERT_TRUE(reels[static_cast<std::size_t>(r)]->SetSlotNumber(stops[r]));
        }
    }
    // Stepping moves all three reels together, so a reel that came to rest while an earlier one
    // was awaited returns at once.
    for (SlotListView* reel : reels) ASSERT_TRUE(stage.runUntilIdle(reel));
    ASSERT_EQ(stage.reports().size(), 3u);
    std::vector<bool> reported(3, false);
    for (const StopReport& report : stage.reports()) {
        // Range first, because the tag is used as an index below. Three reports with no tag
        // repeated then mean that each reel reported exactly once, in whatever order they stopped.
        ASSERT_GE(report.tag, 0);
        ASSERT_LT(report.tag, 3);
        EXPECT_FALSE(reported[static_cast<std::size_t>(report.tag)]);
        reported[static_cast<std::size_t>(report.tag)] = true;
        EXPECT_EQ(report.reel, reels[static_cast<std::size_t>(report.tag)]);
    }
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(stripY(reels[static_cast<std::size_t>(r)]),
                  setup.stops[static_cast<std::size_t>(stops[r])]);
}

}  // namespace
