#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TableScreenFixture.h"
#include "TestTables.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "table/PlayerControls.h"

namespace {

// The same table, with the same draws, opened again at another pace on the virtual clock.
class TableSpeed : public testsupport::TableScreenFixture {
protected:
    void adjustServices(TableServices& services) override { m_services = services; }

    void openAtSpeed(double speed) {
        TableServices services = m_services;
        services.speed = speed;
        std::unique_ptr<engine::Scene> scene = testsupport::createTable(*GetParam(), services);
        layer = dynamic_cast<ZentavoBaseLayer*>(scene->children().front().get());
        ASSERT_NE(layer, nullptr);
        director.runScene(std::move(scene));
        frames(1);
    }

    // Frames of the stages of a table's first hand: the search, the hand's start to the player's
    // first turn (blinds, chips to the pot, the deal, the computer players' turns), and from his
    // call to the next hand's blinds (the board, the showdown's pauses, the seats refilled).
    struct Stages {
        int search = 0;
        int toPlayersTurn = 0;
        int toNextHand = 0;
    };
    Stages playFirstHand() {
        Stages stages;
        stages.search = until(kStateSitChoice);
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
        stages.toPlayersTurn = runUntil(
            [&] { return table().m_nTurnPlayer == human() && layer->controls().actionMenu()->isEnabled(); },
            60 * 60);
        const auto before = director.frameCount();
        playUntil([&] { return table().m_nGameState == kStateBetweenHands; });
        // As finishHand, but counted in table ticks: the seat refill's draws say stay, sit down.
        uniform.setInts({16});
        runUntil([&] { return table().m_nStateTick > 30; });
        uniform.setInts({0});
        until(kStateBlinds);
        stages.toNextHand = static_cast<int>(director.frameCount() - before);
        return stages;
    }

    TableServices m_services;
};

TEST_P(TableSpeed, EveryTableDelayShortensByTheFactor) {
    openAtSpeed(1.0);
    const Stages normal = playFirstHand();
    ASSERT_GT(normal.toPlayersTurn, 60);
    for (const double speed : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(speed);
        openAtSpeed(speed);
        const Stages paced = playFirstHand();
        // Each delay ends at the first frame after its time, so a stage may run a few frames over.
        const auto expectNear = [speed](int frames, int atNormal) {
            const double expected = atNormal / speed;
            EXPECT_NEAR(frames, expected, 2.0 + expected * 0.04) << "1x took " << atNormal;
        };
        expectNear(paced.search, normal.search);
        expectNear(paced.toPlayersTurn, normal.toPlayersTurn);
        expectNear(paced.toNextHand, normal.toNextHand);
        if (speed == 1.0) {
            EXPECT_EQ(paced.search, normal.search);
            EXPECT_EQ(paced.toPlayersTurn, normal.toPlayersTurn);
            EXPECT_EQ(paced.toNextHand, normal.toNextHand);
        }
    }
}

TEST_P(TableSpeed, ThePlayersOwnClockKeepsItsTwelveSeconds) {
    for (const double speed : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(speed);
        openAtSpeed(speed);
        until(kStateSitChoice);
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
        untilPlayersTurn();
        const int frames = runUntil([&] { return table().m_bUserTimeout != 0; }, 60 * 30);
        EXPECT_EQ(table().m_stBetInfo[static_cast<std::size_t>(human())].nAction, kActionFold);
        // The gauge runs out after 12 s; the next turn-clock tick (1 s apart at 1x) folds the hand.
        EXPECT_GE(frames, 12 * 60);
        EXPECT_LE(frames, 12 * 60 + static_cast<int>(std::ceil(60 / speed)) + 2);
    }
}

TEST_P(TableSpeed, AValueOutsideTheStepsNeitherStopsNorSlowsTheTable) {
    openAtSpeed(0.0);
    EXPECT_EQ(layer->context().speed, 1.0);
    openAtSpeed(10.0);
    EXPECT_EQ(layer->context().speed, 3.0);
}

ZENTAVO_ON_EVERY_TABLE(TableSpeed);

}  // namespace
