#include <gtest/gtest.h>

#include <memory>

#include "TableScreenFixture.h"
#include "TestTables.h"
#include "app/StackRecovery.h"
#include "cards/Random.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/ScriptedUniformRandom.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "table/PlayerControls.h"
#include "table/TableSetup.h"

namespace {

class TableScreen : public testsupport::TableScreenFixture {};

TEST_P(TableScreen, SearchEndsAfterItsWaitAndTheCountdownPressesPlayOnItsSeventhTick) {
    EXPECT_EQ(table().m_nGameState, kStateSearching);
    EXPECT_FLOAT_EQ(table().m_fSearchTime, 10.0f);
    ticks(10);
    EXPECT_EQ(table().m_nGameState, kStateSearching) << "t = 10 is not above the wait";
    ticks(1);
    ASSERT_EQ(table().m_nGameState, kStateSitChoice);
    EXPECT_EQ(table().m_nPlayerCount, GetParam()->seatCount - 1);
    EXPECT_TRUE(layer->frame().sitMenu()->itemByTag(kSitPlay)->isShownOnScreen());

    // The turn clock ticks once a second; its seventh tick after the search presses Play.
    const int frames = until(kStateBlinds);
    EXPECT_GE(frames, 6 * 60 - 60);
    EXPECT_LE(frames, 7 * 60 + 1);
    EXPECT_EQ(table().m_nPlayerCount, GetParam()->seatCount);
    EXPECT_EQ(table().m_bEmptySeat[static_cast<std::size_t>(GetParam()->humanSeat)], 0);
}

TEST_P(TableScreen, AHandRunsToItsTimesAndEveryChipIsPaid) {
    until(kStateSitChoice);
    tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    ASSERT_EQ(table().m_nGameState, kStateBlinds);
    const std::int64_t chipsAtStart = [&] {
        std::int64_t sum = 0;
        for (int seat = 0; seat < GetParam()->seatCount; ++seat) {
            sum += table().m_bEmptySeat[static_cast<std::size_t>(seat)] == 0 ? stackOf(table(), seat) : 0;
        }
        return sum;
    }();

    // Blinds 0.5 s into state 3; state 6 once their chips (0.5 s to the pot, 0.5 s fade) are gone.
    ticks(4);
    EXPECT_EQ(table().m_lTotalBet, 0);
    ticks(1);
    EXPECT_EQ(table().m_lTotalBet, 3);
    const int toDeal = until(kStateHoleDealt);
    EXPECT_GE(toDeal, 57);
    EXPECT_LE(toDeal, 62);
    // The first hole card goes out 1.0 s into state 6.
    ticks(9);
    EXPECT_EQ(table().m_nHoleLanded, 0);
    until(kStatePreFlopBetting);
    // One card goes out per tick; the last ones are still flying when the betting begins.
    EXPECT_LT(table().m_nHoleLanded, 2 * table().m_nPlayerCount);
    frames(20);
    EXPECT_EQ(table().m_nHoleLanded, 2 * table().m_nPlayerCount);
    EXPECT_EQ(table().m_nCardIndex, 2 * GetParam()->seatCount);

    // Every computer folds at its first turn-clock tick; the player calls when asked.
    const int human = GetParam()->humanSeat;
    for (int guard = 0; guard < 60 * 60 && table().m_nGameState < kStateResult; ++guard) {
        if (table().m_nTurnPlayer == human && table().m_bUserActed == 0 &&
            layer->controls().actionMenu()->isEnabled()) {
            engine::MenuItemImage* call = layer->controls().actionMenu()->itemByTag(kActionCall);
            engine::MenuItemImage* check = layer->controls().actionMenu()->itemByTag(kActionCheck);
            tap(call->isVisible() ? call : check);
        }
        frames(1);
    }
    ASSERT_EQ(table().m_nGameState, kStateResult);
    ASSERT_EQ(table().m_bAllFold, 1) << "everyone else folded";
    const std::int64_t pot = table().m_lTotalBet;
    const std::int64_t stackBefore = ex_lMyInGameMoney;
    ticks(4);
    EXPECT_EQ(ex_lMyInGameMoney, stackBefore) << "the fold win is paid 0.5 s into the result";
    ticks(1);
    EXPECT_EQ(ex_lMyInGameMoney, stackBefore + pot - pot * 5 / 100);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].foldWin);
    EXPECT_EQ(outcomes[0].chipsBefore, chipsAtStart);
    EXPECT_EQ(outcomes[0].chipsAfter + outcomes[0].fees, chipsAtStart);
    EXPECT_GE(ex_cInfo[kInfoHandsWon], 1);
    EXPECT_EQ(hostCalls.callsNamed("doHoldemResult").size(), 1u);

    // State 15 at 4.0 s; the next hand's blinds state 4.0 s later.
    ticks(34);
    EXPECT_EQ(table().m_nGameState, kStateResult);
    ticks(1);
    EXPECT_EQ(table().m_nGameState, 15);
    ticks(39);
    EXPECT_EQ(table().m_nGameState, 15);
    ticks(1);
    EXPECT_EQ(table().m_nGameState, kStateBlinds);
}

// The chips the player puts into the pot are spent at once: a run killed in mid-hand (the next
// start finds only the files) gives back the stack without them, never the stack before the hand.
TEST_P(TableScreen, AKillAfterAnAllInGivesBackTheStackWithoutThePot) {
    // A stack the computer players' least buy-ins cover, so the slider's end is all in.
    ex_lMyMoney += ex_lMyInGameMoney - 20;
    ex_lMyInGameMoney = 20;
    keepBuyIn();  // as the lobby buys in: the money file, and the record of the stack
    until(kStateSitChoice);
    uniform.setInts({60});  // the computer players call: the hand goes on after the all-in
    tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    untilPlayersTurn();
    const std::int64_t bankroll = ex_lMyMoney;
    key(engine::KeyCode::A);
    key(engine::KeyCode::Enter);
    ASSERT_EQ(ex_lMyInGameMoney, 0) << "all in";
    ASSERT_GT(table().m_lTotalBet, 0);

    resetPlayerState();  // the kill: nothing but the files is left
    engine::setWritablePath(dir.path());
    loadPlayerState();
    EXPECT_EQ(recoverStackInPlay(), 0);
    EXPECT_EQ(ex_lMyMoney, bankroll);
}

TEST_P(TableScreen, AShowdownRevealsAtTwoSecondsAndTheNextHandFollowsItsTimes) {
    until(kStateSitChoice);
    // From here on every computer draw is 60: they call the blinds, then go all-in against a
    // raise they cannot cover (each sits with the least buy-in, 20), so the board runs out.
    uniform.setInts({60});
    tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    const int human = GetParam()->humanSeat;
    untilPlayersTurn();
    ASSERT_EQ(table().m_nTurnPlayer, human);
    tap(layer->controls().actionMenu()->itemByTag(kActionRaise));
    engine::MenuItemImage* top = layer->controls().raise().menu()->itemByTag(kRaiseMax);
    if (!top->isVisible()) {
        top = layer->controls().raise().menu()->itemByTag(kRaiseAllIn);
    }
    tap(top);
    tap(layer->controls().raise().menu()->itemByTag(kRaiseOk));
    const int raised = table().m_stBetInfo[static_cast<std::size_t>(human)].nAction;
    EXPECT_TRUE(raised == kActionRaise || raised == kActionAllIn) << raised;

    until(kStateResult, 60 * 90);
    ASSERT_EQ(table().m_bAllFold, 0);
    ticks(19);
    EXPECT_GT(table().m_lTotalBet, 0) << "nothing is paid before the reveal";
    ticks(1);
    EXPECT_EQ(table().m_lTotalBet, 0) << "2.0 s into the result the hands are shown and the pots paid";
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].showdown);
    EXPECT_EQ(outcomes[0].chipsBefore + outcomes[0].bonus,
              outcomes[0].chipsAfter + outcomes[0].fees + outcomes[0].lostRemainders);
    ticks(24);
    EXPECT_EQ(table().m_nGameState, kStateResult);
    ticks(1);
    ASSERT_EQ(table().m_nGameState, 15) << "state 15 at 4.5 s";
    // 3.0 s into state 15 the busted players are replaced; 1.0 s later the next hand begins.
    ticks(29);
    const int emptyBefore = [&] {
        int empty = 0;
        for (int seat = 0; seat < GetParam()->seatCount; ++seat) {
            empty += stackOf(table(), seat) < ex_lMinBet ? 1 : 0;
        }
        return empty;
    }();
    ticks(1);
    int shortAfter = 0;
    for (int seat = 0; seat < GetParam()->seatCount; ++seat) {
        if (seat != human && table().m_bEmptySeat[static_cast<std::size_t>(seat)] == 0) {
            shortAfter += stackOf(table(), seat) < ex_lMinBet ? 1 : 0;
        }
    }
    EXPECT_GT(emptyBefore, 0) << "somebody lost his stack in the showdown";
    EXPECT_EQ(shortAfter, 0) << "every short computer player was replaced (the draw of 60 keeps them seated)";
    ticks(9);
    EXPECT_EQ(table().m_nGameState, 15);
    ticks(1);
    EXPECT_EQ(table().m_nGameState, kStateBlinds);
}

TEST_P(TableScreen, TheClockFoldsAPlayerWhoDoesNothingEvenWithTheRaisePanelOpen) {
    until(kStateSitChoice);
    tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    const int human = GetParam()->humanSeat;
    untilPlayersTurn();
    ASSERT_EQ(table().m_nTurnPlayer, human);
    engine::MenuItemImage* raise = layer->controls().actionMenu()->itemByTag(kActionRaise);
    ASSERT_TRUE(raise->isVisible());
    tap(raise);
    EXPECT_TRUE(layer->controls().raise().menu()->itemByTag(kRaiseOk)->isVisible());
    // Twelve seconds run the gauge out; the next turn-clock tick folds the hand.
    frames(12 * 60 + 62);
    EXPECT_EQ(table().m_stBetInfo[static_cast<std::size_t>(human)].nAction, kActionFold);
    EXPECT_EQ(table().m_bUserTimeout, 1);
    EXPECT_FALSE(layer->controls().raise().menu()->itemByTag(kRaiseOk)->isVisible());
    EXPECT_FALSE(layer->controls().actionMenu()->isEnabled());
}

TEST_P(TableScreen, APopupFreezesTheTableTimer) {
    ticks(5);
    const int tick = table().m_nStateTick;
    ex_cPopupType = kPopupOptions;
    ticks(20);
    EXPECT_EQ(table().m_nStateTick, tick);
    EXPECT_EQ(table().m_nGameState, kStateSearching);
    ex_cPopupType = 0;
    ticks(1);
    EXPECT_EQ(table().m_nStateTick, tick + 1);
}

TEST_P(TableScreen, BustedPlayerIsSentAwayWithWhatIsLeftBeforeAnyHandIsDealt) {
    until(kStateSitChoice);
    tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    until(15);
    ex_lMyInGameMoney = 7;  // below the table's least buy-in of 20
    const std::int64_t bankroll = ex_lMyMoney;
    ticks(40);
    EXPECT_TRUE(layer->hasLeft());
    EXPECT_EQ(ex_lMyMoney, bankroll + 7);
    EXPECT_EQ(ex_lMyInGameMoney, 0);
    EXPECT_EQ(ex_bTableSetting, 1);
    EXPECT_NE(table().m_nGameState, kStateBlinds);
}

TEST_P(TableScreen, TheBustRuleHoldsBeforeTheFirstHandToo) {
    struct Case {
        const char* name;
        std::int64_t stack;
        std::int64_t bankroll;
        TableExit exit;
    };
    // An empty stack kept from an all-in at another table, or a bankroll of nothing.
    const Case cases[] = {
        {"stack 0, bankroll pays a table", 0, 500, TableExit::Lobby},
        {"stack 0, bankroll of nothing", 0, 0, TableExit::OutOfChips},
        {"a stack under the least buy-in", 19, 0, TableExit::OutOfChips},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {  // a fresh table and player for each case
            TearDown();
            SetUp();
            exits.clear();
        }
        until(kStateSitChoice);
        ex_lMyInGameMoney = c.stack;
        ex_lMyMoney = c.bankroll;
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));  // the screen may be gone after this
        EXPECT_EQ(ex_lMyMoney, c.bankroll + c.stack);
        EXPECT_EQ(ex_lMyInGameMoney, 0);
        ticks(5);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0], c.exit);
        EXPECT_TRUE(outcomes.empty()) << "nobody is dealt in with nothing";
    }
}

TEST_P(TableScreen, RefreshIsRefusedOnceTheMainMenuChoiceHasBegunToLeave) {
    until(kStateSitChoice);
    const std::int64_t total = ex_lMyMoney + ex_lMyInGameMoney;
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    frames(13);
    tap(layer->frame().pauseWindow().menu()->itemByTag(kPauseMainMenu));
    ASSERT_TRUE(layer->hasLeft());
    tap(layer->frame().sitMenu()->itemByTag(kSitRefresh));  // within the 0.4 s before the lobby
    EXPECT_EQ(ex_lMyMoney, total);
    EXPECT_EQ(ex_lMyInGameMoney, 0);
    frames(30);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0], TableExit::Lobby) << "no other table was opened";
}

TEST_P(TableScreen, NoHandStartsWithThePlayerAloneUntilASecondSeatIsFilled) {
    until(kStateSitChoice);
    for (int seat = 0; seat < GetParam()->seatCount; ++seat) {
        if (seat != human()) {
            table().m_bEmptySeat[static_cast<std::size_t>(seat)] = 1;
            table().m_stOtherInfo[static_cast<std::size_t>(seat)].m_lMoney = 0;
        }
    }
    table().m_nPlayerCount = 0;
    tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    EXPECT_EQ(table().m_nGameState, kStateBetweenHands);
    ticks(200);  // the shared engine draws 0: every empty seat stays empty
    EXPECT_NE(table().m_nGameState, kStateBlinds);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(table().m_nPlayerCount, 1);

    uniform.setInts({50});  // now the empty seats are taken
    until(kStateBlinds, 60 * 10);
    EXPECT_GE(table().m_nPlayerCount, 2);
    finishHand();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].chipsBefore + outcomes[0].bonus,
              outcomes[0].chipsAfter + outcomes[0].fees + outcomes[0].lostRemainders);
}

ZENTAVO_ON_EVERY_TABLE(TableScreen);

}  // namespace
