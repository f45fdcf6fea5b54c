// The table's flow controls of the aids on every table: the real pause and its pace button, the
// player's longer turn clock, the leave question and the top-up between hands, each against the
// book's way with the control off.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TableScreenFixture.h"
#include "TestTables.h"
#include "app/AidSettings.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "table/PauseWindow.h"
#include "table/TableFlowTexts.h"
#include "table/TopBar.h"
#include "ui/QuestionPopup.h"

namespace {

class TableFlow : public testsupport::TableScreenFixture {
protected:
    void adjustServices(TableServices& services) override {
        AidSettings aids;
        aids.misclickGuard = guardOn();
        services.misclickGuard = guardOn();
        aids.table = controls();
        setAidSettings(aids);
        services.toppedUp = [this](std::int64_t chips) { toppedUp += chips; };
    }
    void TearDown() override {
        setAidSettings(AidSettings{});
        TableScreenFixture::TearDown();
    }
    [[nodiscard]] virtual AidSettings::TableControls controls() const { return {}; }
    [[nodiscard]] virtual bool guardOn() const { return false; }

    [[nodiscard]] bool choosing() {
        return table().m_nTurnPlayer == human() && table().m_bUserActed == 0 &&
               layer->controls().actionMenu()->isEnabled();
    }
    void openPause() {
        tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
        frames(30);
        ASSERT_NE(layer->frame().pauseWindow().m_bPauseOpen, 0);
    }
    void choosePause(int choice) { tap(layer->frame().pauseWindow().menu()->itemByTag(choice)); }
    [[nodiscard]] QuestionPopup* question() { return layer->controls().guard().question(); }
    // Frames from now until the player's clock folds him.
    int framesToTimeOut() {
        return runUntil([&] { return table().m_bUserTimeout != 0; }, 60 * 40);
    }

    std::int64_t toppedUp = 0;
};

// ---------------------------------------------------------------------------------------------
// The real pause and the pace button

class RealPause : public TableFlow {
protected:
    [[nodiscard]] AidSettings::TableControls controls() const override {
        AidSettings::TableControls on;
        on.realPause = true;
        return on;
    }
};
class BookPause : public TableFlow {};

TEST_P(RealPause, TheWindowHoldsThePlayersClockAndContinueResumesItWhereItStood) {
    sitDown();
    untilPlayersTurn();
    frames(60 * 3);  // three of his twelve seconds gone
    const int tick = table().m_nStateTick;
    openPause();
    const int standing = table().m_nStateTick;
    EXPECT_LE(standing - tick, 1);  // held at once, not after the slide
    frames(60 * 30);                // far longer than his whole clock
    EXPECT_TRUE(choosing());
    EXPECT_EQ(table().m_nStateTick, standing);
    EXPECT_EQ(table().m_bUserTimeout, 0);

    choosePause(kPauseContinue);
    EXPECT_FALSE(layer->context().held);
    // About nine seconds were left when the window opened, and they are what is left now.
    const int left = framesToTimeOut();
    EXPECT_NEAR(left, 60 * 9, 75);
}

TEST_P(RealPause, AComputerPlayerThinksNoFurtherWhileTheWindowIsOut) {
    sitDown();
    // The first computer player's turn has begun; he acts at the turn clock's next tick.
    runUntil([&] { return table().m_nTurnPlayer >= 0 && table().m_nTurnPlayer != human(); });
    const int thinking = table().m_nTurnPlayer;
    tap(layer->frame().topBar().menu()->itemByTag(kTopPause));
    ASSERT_TRUE(layer->context().held);
    frames(60 * 30);
    EXPECT_EQ(table().m_nTurnPlayer, thinking);
    choosePause(kPauseContinue);
    runUntil([&] { return table().m_nTurnPlayer != thinking; }, 60 * 20);
}

TEST_P(BookPause, TheHandGoesOnBehindTheWindowAndItHasNoPaceButton) {
    sitDown();
    untilPlayersTurn();
    openPause();
    EXPECT_EQ(layer->frame().pauseWindow().menu()->itemByTag(kPauseSpeed), nullptr);
    framesToTimeOut();
    EXPECT_EQ(table().m_bUserTimeout, 1);
}

TEST_P(RealPause, ThePaceButtonStepsThroughThePacesKeepsThemAndPacesTheTable) {
    until(kStateSitChoice);  // the table timer counts on while the player may sit down
    openPause();
    engine::MenuItemImage* pace = layer->frame().pauseWindow().menu()->itemByTag(kPauseSpeed);
    ASSERT_NE(pace, nullptr);
    struct Step {
        AidSettings::Speed speed;
        double factor;
    };
    const Step steps[] = {{AidSettings::Speed::OneAndHalf, 1.5},
                          {AidSettings::Speed::Double, 2.0},
                          {AidSettings::Speed::Triple, 3.0},
                          {AidSettings::Speed::Normal, 1.0}};
    for (const Step& step : steps) {
        tap(pace);
        // A touch on the button is no touch outside the window: it stays open.
        ASSERT_NE(layer->frame().pauseWindow().m_bPauseOpen, 0);
        EXPECT_EQ(aidSettings().speed, step.speed);
        EXPECT_DOUBLE_EQ(layer->context().speed, step.factor);
        reloadAidSettings();  // as the next start reads them
        EXPECT_EQ(aidSettings().speed, step.speed);
    }
    tap(pace);  // 1.5x: the table's timer runs half as fast again
    choosePause(kPauseContinue);
    const int before = table().m_nStateTick;
    frames(60);
    EXPECT_NEAR(table().m_nStateTick - before, 15, 1);
}

ZENTAVO_ON_EVERY_TABLE(RealPause);
ZENTAVO_ON_EVERY_TABLE(BookPause);

// ---------------------------------------------------------------------------------------------
// The turn clock

struct ClockCase {
    AidSettings::TurnClock clock;
    int seconds;
};

class TurnClock : public TableFlow {
protected:
    [[nodiscard]] AidSettings::TableControls controls() const override {
        AidSettings::TableControls on;
        on.turnClock = clock;
        return on;
    }
    AidSettings::TurnClock clock = AidSettings::TurnClock::Book;
};

TEST_P(TurnClock, ThePlayersGaugeRunsTheChosenSecondsAndTheComputersKeepTheirs) {
    const ClockCase cases[] = {{AidSettings::TurnClock::Book, 12},
                               {AidSettings::TurnClock::Twenty, 20},
                               {AidSettings::TurnClock::Thirty, 30}};
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        clock = c.clock;
        TearDown();
        SetUp();
        sitDown();
        untilPlayersTurn();
        EXPECT_NEAR(framesToTimeOut(), 60 * c.seconds, 75);
        EXPECT_EQ(table().m_nBetTime, 12);  // the computer players' thinking is the book's
    }
}

ZENTAVO_ON_EVERY_TABLE(TurnClock);

// ---------------------------------------------------------------------------------------------
// The leave question

class LeaveGuard : public TableFlow {
protected:
    [[nodiscard]] bool guardOn() const override { return guard; }
    // The real pause keeps the hand where it is while the player is asked.
    [[nodiscard]] AidSettings::TableControls controls() const override {
        AidSettings::TableControls on;
        on.realPause = true;
        return on;
    }
    bool guard = true;
};

TEST_P(LeaveGuard, LeavingAHandInPlayAsksWithTheChipsInThePotAndEachAnswerDoesWhatItSays) {
    sitDown();
    untilPlayersTurn();
    tap(layer->controls().actionMenu()->itemByTag(kActionCall));
    const std::int64_t inPot = table().m_lHandBet[static_cast<std::size_t>(human())];
    ASSERT_GT(inPot, 0);
    openPause();
    for (const int choice : {kPauseMainMenu, kPauseOtherTable}) {
        choosePause(choice);
        ASSERT_NE(question(), nullptr);
        EXPECT_NE(question()->text()->string().find(std::to_string(inPot)), std::string::npos);
        tap(question()->noButton());
        EXPECT_EQ(question(), nullptr);
        EXPECT_FALSE(layer->hasLeft());
    }
    choosePause(kPauseMainMenu);
    tap(question()->yesButton());
    EXPECT_TRUE(layer->hasLeft());
    frames(60);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits.front(), TableExit::Lobby);
}

TEST_P(LeaveGuard, NoHandInPlayOrNoGuardLeavesAtOnce) {
    // Before sitting down the player is in no hand.
    // The lobby opens unasked: a question would hold it back.
    until(kStateSitChoice);
    openPause();
    choosePause(kPauseMainMenu);
    frames(60);
    ASSERT_EQ(exits.size(), 1u);

    guard = false;
    TearDown();
    SetUp();
    exits.clear();
    sitDown();
    untilPlayersTurn();
    openPause();
    choosePause(kPauseMainMenu);
    frames(60);
    ASSERT_EQ(exits.size(), 1u);
}

TEST_P(LeaveGuard, TheBackKeyKeepsThePlayerAtTheTableAndEnterLeaves) {
    sitDown();
    untilPlayersTurn();
    openPause();
    choosePause(kPauseMainMenu);
    ASSERT_NE(question(), nullptr);
    backKey();
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(layer->hasLeft());
    // Enter says yes, as on every question of the table.
    choosePause(kPauseMainMenu);
    ASSERT_NE(question(), nullptr);
    key(engine::KeyCode::Enter);
    EXPECT_TRUE(layer->hasLeft());
}

ZENTAVO_ON_EVERY_TABLE(LeaveGuard);

// ---------------------------------------------------------------------------------------------
// The top-up

class TopUp : public TableFlow {
protected:
    [[nodiscard]] AidSettings::TableControls controls() const override {
        AidSettings::TableControls on;
        on.topUp = topUp;
        return on;
    }
    // Plays the first hand and, once it is settled, leaves the player short: 5 chips, below the
    // least buy-in of 20, and the chips he lost are the computer players'.
    void shortAfterFirstHand() {
        sitDown();
        playUntil([&] { return table().m_nGameState == kStateBetweenHands; });
        ex_lMyInGameMoney = 5;
        keepStackInPlay();
        bankrollBefore = ex_lMyMoney;
        uniform.setInts({16});  // the seats refilled: stay, sit down
        // Once the lobby is chosen the screen goes: it is not looked at again.
        runUntil([&] { return !exits.empty() || question() != nullptr; }, 60 * 10);
        uniform.setInts({0});
    }
    bool topUp = true;
    std::int64_t bankrollBefore = 0;
};

TEST_P(TopUp, YesTopsUpToTheChosenBuyInThroughTheBuyInsPathsAndPlayGoesOn) {
    chooseBuyIn(300);
    shortAfterFirstHand();
    ASSERT_NE(question(), nullptr);
    EXPECT_NE(question()->text()->string().find("300"), std::string::npos);
    tap(question()->yesButton());
    EXPECT_EQ(ex_lMyInGameMoney, 300);
    EXPECT_EQ(ex_lMyMoney, bankrollBefore - 295);
    EXPECT_EQ(toppedUp, 295);
    until(kStateBlinds);
    EXPECT_FALSE(layer->hasLeft());

    // A stop now loses nothing: the money file and the stack record give both back.
    const std::int64_t total = ex_lMyMoney + ex_lMyInGameMoney;
    ex_lMyMoney = 0;
    ex_lMyInGameMoney = 0;
    ASSERT_TRUE(moneyInfoRead());
    (void)recoverStackInPlay();
    EXPECT_EQ(ex_lMyMoney, total);
    chooseBuyIn(0);
}

TEST_P(TopUp, TheNextHandStartsFromTheToppedUpStack) {
    shortAfterFirstHand();
    tap(question()->yesButton());
    playUntil([&] { return outcomes.size() >= 2; });
    EXPECT_EQ(outcomes[1].stacksBefore[static_cast<std::size_t>(human())], 400);  // the largest buy-in
}

TEST_P(TopUp, NoOrTheBackKeyIsTheBooksWayToTheLobby) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack);
        if (byBack) {
            TearDown();
            SetUp();
            exits.clear();
        }
        shortAfterFirstHand();
        ASSERT_NE(question(), nullptr);
        if (byBack) {
            backKey();
        } else {
            tap(question()->noButton());
        }
        EXPECT_EQ(ex_lMyInGameMoney, 0);
        EXPECT_EQ(ex_lMyMoney, bankrollBefore + 5);
        frames(60);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits.front(), TableExit::Lobby);
    }
}

TEST_P(TopUp, WithoutTheAidOrABankrollThatCannotPayNothingIsOffered) {
    for (const bool aid : {false, true}) {
        SCOPED_TRACE(aid);
        topUp = aid;
        TearDown();
        SetUp();
        exits.clear();
        if (aid) {
            ex_lMyMoney = 10;  // 5 + 10 stays below the least buy-in
            (void)moneyInfoWrite();
        }
        shortAfterFirstHand();
        ASSERT_EQ(exits.size(), 1u);
        // 15 chips in all buy in nowhere: the out-of-chips screen, as the book sends him.
        EXPECT_EQ(exits.front(), aid ? TableExit::OutOfChips : TableExit::Lobby);
    }
}

ZENTAVO_ON_EVERY_TABLE(TopUp);

}  // namespace

namespace {

TEST(FlowTexts, EveryTextIsThereInEveryLanguageWithItsOneValue) {
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int text = 0; text < kFlowTextCount; ++text) {
            SCOPED_TRACE(std::to_string(language) + "/" + std::to_string(text));
            const std::string t = flowTextIn(language, static_cast<FlowText>(text));
            EXPECT_FALSE(t.empty());
            const bool takesValue = text == static_cast<int>(FlowText::LeaveWithChips) ||
                                    text == static_cast<int>(FlowText::TopUpQuestion);
            const auto first = t.find("%s");
            EXPECT_EQ(first != std::string::npos, takesValue);
            EXPECT_EQ(t.find("%s", first == std::string::npos ? 0 : first + 2), std::string::npos);
        }
    }
}

}  // namespace
