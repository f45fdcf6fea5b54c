#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

#include "TableScreenFixture.h"
#include "TestTables.h"
#include "app/ScreenWordTexts.h"
#include "cards/Random.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ScriptedUniformRandom.h"
#include "engine/Sprite.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "host/HostCalls.h"
#include "table/LuckyMachine.h"
#include "table/PlayerControls.h"
#include "table/TableSetup.h"
#include "ui/SlotListView.h"

namespace {

// The table screen fixture, with the machine's lamps counted.
class TableFrame : public testsupport::TableScreenFixture {
protected:
    [[nodiscard]] int litLamps() const {
        int lit = 0;
        for (int lamp = 0; lamp < lucky::kLamps; ++lamp) {
            lit += layer->machine().litLamp(lamp)->isVisible() ? 1 : 0;
        }
        return lit;
    }
};

TEST_P(TableFrame, CountdownShowsOnTheSecondTickAndPressesPlayOnTheSeventh) {
    until(kStateSitChoice);
    EXPECT_FALSE(layer->frame().countdown().frame()->isVisible());
    int shownAt = -1;
    runUntil([&] {
        if (shownAt < 0 && layer->frame().countdown().frame()->isVisible()) {
            shownAt = layer->frame().countdown().m_nStartCount;
        }
        return table().m_nGameState != kStateSitChoice;
    });
    EXPECT_EQ(shownAt, 2) << "shown by the tick with c = 1";
    EXPECT_EQ(table().m_nGameState, kStateBlinds);
    EXPECT_EQ(layer->frame().countdown().m_nStartCount, 7) << "Play pressed by the seventh tick";
    EXPECT_FALSE(layer->frame().countdown().frame()->isVisible());
    EXPECT_FALSE(layer->frame().countdown().text()->isVisible());
    EXPECT_EQ(table().m_bEmptySeat[static_cast<std::size_t>(GetParam()->humanSeat)], 0);
}

TEST_P(TableFrame, SeventhCountedHandStartsTheMiniGameAndATimedOutHandDoesNotCount) {
    sitDown();
    finishHand();
    EXPECT_EQ(layer->machine().m_nMiniGameCount, 1);
    EXPECT_EQ(litLamps(), 1);
    finishHand(/*timedOut*/ true);
    EXPECT_EQ(layer->machine().m_nMiniGameCount, 1) << "a timed-out hand lights no lamp";
    EXPECT_EQ(litLamps(), 1);
    for (int hand = 2; hand <= 6; ++hand) {
        finishHand();
        EXPECT_EQ(layer->machine().m_nMiniGameCount, hand);
        EXPECT_TRUE(layer->machine().litLamp(hand - 1)->isVisible());
    }
    EXPECT_EQ(layer->machine().m_nMiniGameState, kMachineIdle);
    finishHand();
    EXPECT_EQ(layer->machine().m_nMiniGameCount, 0);
    EXPECT_EQ(litLamps(), 0);
    // The lever runs first; then the draw, and the reels start one after another.
    EXPECT_EQ(layer->machine().m_nMiniGameState, kMachineIdle);
    runUntil([&] { return layer->machine().m_nMiniGameState == kMachineStarting; }, 60);
    EXPECT_EQ(layer->machine().m_nSlotNumber, (std::array<std::int32_t, 3>{1, 8, 1}));
}

struct Draw {
    int value;
    std::array<std::int32_t, 3> stops;
    int symbol;
    std::int64_t smallBlinds;
};

class MiniGamePrize : public TableFrame {};

TEST_P(MiniGamePrize, EachDrawStopsTheReelsOnItsLineAndPaysTheTableStack) {
    const Draw draws[] = {
        {0, {1, 8, 1}, 5, 50}, {1, {3, 5, 3}, 4, 25}, {2, {5, 14, 16}, 3, 15}, {9, {5, 14, 16}, 3, 15}};
    applyStakes(3);  // a larger small blind, so that the multiple shows
    const std::int64_t smallBlind = ex_lSmallBlindBet;
    sitDown();
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.value);
        layer->machine().m_nMiniGameCount = 6;
        finishHand();
        // The next hand has begun; the lever is pulled. The draw is taken when it ends.
        rand.value = draw.value;
        const int reseeds = rand.reseeds;
        runUntil([&] { return layer->machine().m_nMiniGameState == kMachineStarting; }, 60);
        rand.value = 0;
        EXPECT_EQ(rand.reseeds, reseeds + 1) << "reseeded from the clock before the draw";
        EXPECT_EQ(layer->machine().m_nSlotNumber, draw.stops);
        const std::size_t settled = outcomes.size();
        const std::int64_t bankroll = ex_lMyMoney;
        std::int64_t stackBefore = ex_lMyInGameMoney;
        runUntil(
            [&] {
                if (layer->machine().m_nMiniGameState != kMachineResult &&
                    layer->machine().prizeText()->isVisible() == false) {
                    stackBefore = ex_lMyInGameMoney;
                }
                return layer->machine().m_nMiniGameState == kMachineResult ||
                       layer->machine().prizeText()->isVisible();
            },
            60 * 10);
        EXPECT_EQ(ex_lMyInGameMoney - stackBefore, draw.smallBlinds * smallBlind);
        EXPECT_EQ(ex_lMyMoney, bankroll) << "the bonus is for the table stack only";
        // Appended, not "+" + std::string: GCC 12 at -O2 misreports that form as overlapping memcpy.
        EXPECT_EQ(layer->machine().prizeText()->string(),
                  std::string("+").append(std::to_string(draw.smallBlinds * smallBlind)));
        for (int r = 0; r < lucky::kReels; ++r) {
            EXPECT_EQ(layer->machine().reel(r)->state(), SlotListView::kStateIdle);
            EXPECT_FLOAT_EQ(layer->machine().reel(r)->currentBottom(),
                            lucky::stopY(draw.stops[static_cast<std::size_t>(r)]));
            EXPECT_EQ(lucky::kSymbols[static_cast<std::size_t>(r)]
                                     [static_cast<std::size_t>(draw.stops[static_cast<std::size_t>(r)])],
                      draw.symbol);
        }
        // The hand's books count the prize as chips paid in.
        playUntil([&] { return outcomes.size() > settled; });
        const HandOutcome& hand = outcomes.back();
        EXPECT_EQ(hand.bonus, draw.smallBlinds * smallBlind);
        EXPECT_EQ(hand.miniGames, 1);
        EXPECT_EQ(hand.chipsBefore + hand.bonus, hand.chipsAfter + hand.fees + hand.lostRemainders);
        EXPECT_EQ(layer->machine().m_nMiniGameState, kMachineIdle) << "reset after the chips flew";
        EXPECT_EQ(layer->machine().m_nSlotNumber, (std::array<std::int32_t, 3>{100, 100, 100}));
    }
}

// The services hear of every shuffle and of every prize paid after the last hand.
class ShuffleWatched : public TableFrame {
protected:
    void adjustServices(TableServices& services) override {
        services.shuffled = [this] { ++shuffles; };
        services.prizesAfterLastHand = [this](int, int miniGames, std::int64_t) { lateGames += miniGames; };
    }
    int shuffles = 0;
    int lateGames = 0;
};

// A hand reaches the lamps at the shuffle after it: a table left between the seventh hand's
// settlement and that shuffle never pulls the lever, and the services heard of no shuffle for it.
TEST_P(ShuffleWatched, AHandCountsAtTheNextShuffleAndATableLeftBeforeItPaysNoPrize) {
    sitDown();
    EXPECT_EQ(shuffles, 0) << "the first hand is dealt from the opening deck";
    layer->machine().m_nMiniGameCount = 5;
    finishHand();
    EXPECT_EQ(shuffles, 1);
    EXPECT_EQ(layer->machine().m_nMiniGameCount, 6);
    playUntil([&] { return table().m_nGameState == kStateBetweenHands; });
    ASSERT_EQ(outcomes.size(), 2u);
    const std::int64_t total = ex_lMyMoney + ex_lMyInGameMoney;
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    frames(13);
    tap(layer->frame().pauseWindow().menu()->itemByTag(kPauseMainMenu));
    EXPECT_EQ(layer->machine().m_nMiniGameState, kMachineIdle);
    frames(60);  // the lobby has opened, and the table is gone
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(shuffles, 1);
    EXPECT_EQ(lateGames, 0);
    EXPECT_EQ(outcomes.back().miniGames, 0);
    EXPECT_EQ(ex_lMyMoney + ex_lMyInGameMoney, total) << "no prize came after the hand";
}

TEST_P(TableFrame, EveryStopOfEveryReelIsReachedAndReportedOnce) {
    until(kStateSitChoice);
    for (int r = 0; r < lucky::kReels; ++r) {
        SlotListView* reel = layer->machine().reel(r);
        for (int stop = 0; stop < lucky::kStops; ++stop) {
            SCOPED_TRACE(testing::Message() << "reel " << r << " stop " << stop);
            layer->machine().m_bSlotStop = {0, 0, 0};  // one reel alone never completes the machine's line
            ASSERT_TRUE(reel->SetSlotNumber(stop));
            int reports = 0;
            for (int frame = 0; frame < 60 * 4; ++frame) {
                frames(1);
                if (layer->machine().m_bSlotStop[static_cast<std::size_t>(r)] != 0) {
                    ++reports;
                    layer->machine().m_bSlotStop[static_cast<std::size_t>(r)] = 0;
                }
            }
            EXPECT_EQ(reports, 1);
            EXPECT_EQ(reel->state(), SlotListView::kStateIdle);
            EXPECT_FLOAT_EQ(reel->currentBottom(), lucky::stopY(stop));
        }
    }
}

TEST_P(TableFrame, PauseWindowSlidesAndIgnoresRequestsWhileSliding) {
    backKey();
    EXPECT_EQ(table().m_nGameState, kStateSearching);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseMoving, 0)
        << "the back key does nothing during the search";
    until(kStateSitChoice);

    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseMoving, 1);
    EXPECT_FALSE(layer->frame().topBar().menu()->isEnabled());
    backKey();  // both ignored while it slides
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    frames(12);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseMoving, 0);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 1);
    EXPECT_TRUE(layer->frame().pauseWindow().menu()->isEnabled());
    EXPECT_TRUE(layer->frame().topBar().menu()->isEnabled());
    EXPECT_FLOAT_EQ(layer->frame().pauseWindow().position().y, 1280 - 408);

    // A touch inside the window keeps it; one outside closes it like continue.
    tapAt(150, 240);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 1);
    tapAt(500, 900);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 0);
    EXPECT_FALSE(layer->frame().pauseWindow().menu()->isEnabled());
    frames(13);
    EXPECT_FLOAT_EQ(layer->frame().pauseWindow().position().y, 1280);

    // The back key opens and closes it too; the machine shows the hint and closes an open window.
    backKey();
    frames(13);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 1);
    EXPECT_FALSE(layer->frame().hint()->isVisible());
    tapAt(352, 170);
    EXPECT_TRUE(layer->frame().hint()->isVisible());
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 0);
    backKey();
    frames(13);
    backKey();
    frames(13);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 0);
    EXPECT_FALSE(layer->frame().pauseWindow().isVisible());
}

TEST_P(TableFrame, HandGoesOnBehindTheOpenWindowAndStakesBoxShowsItsTitle) {
    sitDown();
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    frames(13);
    ASSERT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 1);
    until(kStatePreFlopBetting);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 1);
    ex_cLanguage = 3;
    tap(layer->frame().pauseWindow().menu()->itemByTag(kPauseRules));
    const auto rules = hostCalls.callsNamed("doHoldemRulePage");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].arguments, (std::vector<host::HostValue>{std::int32_t{rulePageForLanguage(3)}}));
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 1) << "the rules page leaves the window open";

    EXPECT_EQ(layer->frame().topBar().stakesText()->string(), "1 / 2");
    tap(layer->frame().topBar().menu()->itemByTag(kTopStakes));
    // The word in the player's language, the traditional Chinese set above.
    const std::string stakes = screenWordIn(3, ScreenWord::Stakes);
    EXPECT_EQ(layer->frame().topBar().stakesText()->string(), stakes);
    frames(85);
    EXPECT_EQ(layer->frame().topBar().stakesText()->string(), stakes);
    frames(10);
    EXPECT_EQ(layer->frame().topBar().stakesText()->string(), "1 / 2");
}

TEST_P(TableFrame, MainMenuReturnsTheStackToTheBankrollAndOpensTheLobbyLater) {
    ex_cInfo[kInfoRatingStage] = 1;
    sitDown();
    const std::int64_t total = ex_lMyMoney + ex_lMyInGameMoney;
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    frames(13);
    tap(layer->frame().pauseWindow().menu()->itemByTag(kPauseMainMenu));
    EXPECT_EQ(ex_lMyMoney, total);
    EXPECT_EQ(ex_lMyInGameMoney, 0);
    EXPECT_EQ(hostCalls.callsNamed("doFullAdOn").size(), 1u);
    ex_lMyMoney = 0;
    ASSERT_TRUE(moneyInfoRead());
    EXPECT_EQ(ex_lMyMoney, total) << "the money file holds the new bankroll";
    EXPECT_TRUE(exits.empty());
    frames(20);
    EXPECT_TRUE(exits.empty()) << "the lobby opens 0.4 s later";
    frames(8);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0], TableExit::Lobby);
    EXPECT_EQ(exitSeats, GetParam()->seatCount);
}

TEST_P(TableFrame, AStackComingBackToABankrollNearTheLimitStopsThere) {
    sitDown();
    ex_lMyMoney = 9223372036854775408;  // the stack of 400 would carry it one chip past 2^63 - 1
    ASSERT_EQ(ex_lMyInGameMoney, 400);
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    frames(13);
    tap(layer->frame().pauseWindow().menu()->itemByTag(kPauseMainMenu));
    EXPECT_EQ(ex_lMyMoney, std::numeric_limits<std::int64_t>::max());
    ex_lMyMoney = 0;
    ASSERT_TRUE(moneyInfoRead());
    EXPECT_EQ(ex_lMyMoney, std::numeric_limits<std::int64_t>::max()) << "and so does the saved file";
}

TEST_P(TableFrame, OtherTableKeepsTheStackAndOpensATableOfTheSameSize) {
    sitDown();
    const std::int64_t bankroll = ex_lMyMoney;
    const std::int64_t stack = ex_lMyInGameMoney;
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    frames(13);
    tap(layer->frame().pauseWindow().menu()->itemByTag(kPauseOtherTable));
    EXPECT_EQ(ex_lMyMoney, bankroll);
    EXPECT_EQ(ex_lMyInGameMoney, stack);
    EXPECT_FALSE(engine::fileExists(g_strMoneyInfoName)) << "no money file written";
    EXPECT_TRUE(hostCalls.callsNamed("doFullAdOn").empty());
    frames(1);
    auto* next = dynamic_cast<ZentavoBaseLayer*>(director.runningScene()->children().front().get());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, layer);
    EXPECT_EQ(next->config().seatCount, GetParam()->seatCount);
    EXPECT_EQ(next->table().m_nGameState, kStateSearching);
    EXPECT_TRUE(exits.empty());
}

TEST(LuckyMachine, PrizeTextIsCappedForDisplay) {
    char text[32];
    LuckyMachinePanel::Set_Bonus_Money(15, text);
    EXPECT_STREQ(text, "+15");
    LuckyMachinePanel::Set_Bonus_Money(5000000000000000, text);
    EXPECT_STREQ(text, "+999999999999999");
}

ZENTAVO_ON_EVERY_TABLE(TableFrame);
ZENTAVO_ON_EVERY_TABLE(MiniGamePrize);
ZENTAVO_ON_EVERY_TABLE(ShuffleWatched);

}  // namespace
