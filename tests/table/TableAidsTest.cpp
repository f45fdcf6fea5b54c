#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TableScreenFixture.h"
#include "TestTables.h"
#include "app/AidSettings.h"
#include "app/Localisation.h"
#include "app/NumberFormat.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Slider.h"
#include "table/BettingRules.h"
#include "table/PlayerControls.h"
#include "table/StandardRaises.h"
#include "ui/QuestionPopup.h"

namespace {

using engine::KeyCode;

std::string commaText(std::int64_t amount) {
    char text[32];
    Get_CommaNumber(amount, text);
    return text;
}

std::string unitText(std::int64_t amount) {
    char text[24];
    Get_UnitNumber(amount, text);
    return text;
}

// The table with the player's aids as a test sets them, opened again with the same draws and
// the same money whenever a test wants a second go at one moment of a hand.
class TableAids : public testsupport::TableScreenFixture {
protected:
    void adjustServices(TableServices& services) override {
        services.misclickGuard = guardOn();
        services.actionBooked = [this](int seat, int action, std::int64_t chips) {
            if (seat == human()) {
                booked.push_back({action, chips});
            }
        };
        m_services = services;
        m_bankroll = ex_lMyMoney;
        m_stack = ex_lMyInGameMoney;
    }
    [[nodiscard]] virtual bool guardOn() const { return false; }

    void reopen() {
        ex_lMyMoney = m_bankroll;
        ex_lMyInGameMoney = m_stack;
        uniform.setInts({0});
        booked.clear();
        std::unique_ptr<engine::Scene> scene = testsupport::createTable(*GetParam(), m_services);
        layer = dynamic_cast<ZentavoBaseLayer*>(scene->children().front().get());
        ASSERT_NE(layer, nullptr);
        director.runScene(std::move(scene));
        frames(1);
    }

    engine::MenuItemImage* action(int tag) { return layer->controls().actionMenu()->itemByTag(tag); }
    engine::MenuItemImage* raiseButton(int tag) { return layer->controls().raise().menu()->itemByTag(tag); }
    [[nodiscard]] const BetRecord& player() { return table().m_stBetInfo[static_cast<std::size_t>(human())]; }
    [[nodiscard]] bool choosing() {
        return table().m_nTurnPlayer == human() && table().m_bUserActed == 0 &&
               layer->controls().actionMenu()->isEnabled();
    }

    // The player's first turn facing a bet: a blind to call, raise offered. With seatDraw the computer
    // players sit with more chips (100: 600 each, so that the slider's end is the player's all-in).
    void toFirstTurn(int seatDraw = 0) {
        uniform.setInts({seatDraw});
        until(kStateSitChoice);
        uniform.setInts({0});
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
        // The big blind's own option, with nothing to call, is played on to the next turn.
        runUntil(
            [&] {
                if (!choosing()) {
                    return false;
                }
                if (userCall(table()) > 0) {
                    return true;
                }
                tap(action(kActionCall)->isVisible() ? action(kActionCall) : action(kActionCheck));
                return false;
            },
            60 * 120);
        ASSERT_TRUE(choosing());
        ASSERT_TRUE(action(kActionCall)->isVisible());
    }
    // A turn with checking free: the player calls until one comes; the computer players' draws of
    // 50 keep some of them in and checking.
    void toFreeCheck() {
        toFirstTurn();
        tap(action(kActionCall));
        uniform.setInts({50});
        runUntil(
            [&] {
                if (!choosing()) {
                    return false;
                }
                if (action(kActionCheck)->isVisible()) {
                    return true;
                }
                tap(action(kActionCall));
                return false;
            },
            60 * 600);
        ASSERT_TRUE(choosing());
        ASSERT_TRUE(action(kActionCheck)->isVisible());
    }
    // The big blind's own option when everyone only called: nothing to call, and the button says
    // "CALL 0", not CHECK.
    void toCallZero() {
        uniform.setInts({0});
        until(kStateSitChoice);
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
        runUntil(
            [&] {
                // Between hands the draws say stay and sit down, so the table never empties.
                uniform.setInts({table().m_nGameState == kStateBetweenHands ? 16 : 0});
                if (!choosing()) {
                    return false;
                }
                if (userCall(table()) == 0 && action(kActionCall)->isVisible()) {
                    return true;
                }
                tap(action(kActionCall)->isVisible() ? action(kActionCall) : action(kActionCheck));
                return false;
            },
            60 * 600);
        ASSERT_TRUE(choosing());
        ASSERT_FALSE(action(kActionCheck)->isVisible());
    }
    // The raise panel open with its slider pushed to the end by the panel's own button.
    void sliderToTheEnd() {
        tap(action(kActionRaise));
        engine::MenuItemImage* end =
            raiseButton(kRaiseAllIn)->isVisible() ? raiseButton(kRaiseAllIn) : raiseButton(kRaiseMax);
        tap(end);
        ASSERT_EQ(layer->controls().raise().slider()->percent(), 100);
    }

    // The player's actions as the table booked them: the action code and the chips put in.
    struct Booked {
        int action = kActionNone;
        std::int64_t chips = 0;
        friend bool operator==(const Booked&, const Booked&) = default;
    };
    std::vector<Booked> booked;
    [[nodiscard]] int lastBooked() const { return booked.empty() ? kActionNone : booked.back().action; }

    TableServices m_services;
    std::int64_t m_bankroll = 0;
    std::int64_t m_stack = 0;
};

class GuardOn : public TableAids {
protected:
    [[nodiscard]] bool guardOn() const override { return true; }
};
class GuardOff : public TableAids {};

// ---- the misclick guard ----

TEST_P(GuardOn, AFreeFoldAsksAndEachAnswerDoesWhatItSays) {
    for (const bool checkInstead : {true, false}) {
        SCOPED_TRACE(checkInstead);
        reopen();
        toFreeCheck();
        const std::int64_t stack = ex_lMyInGameMoney;
        tap(action(kActionFold));
        QuestionPopup* question = layer->controls().guard().question();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->isShownOnScreen());
        EXPECT_TRUE(choosing()) << "nothing is booked while the question is up";
        tap(action(kActionFold));  // the question takes the touches meant for the table below it
        EXPECT_TRUE(choosing());

        tap(checkInstead ? question->yesButton() : question->noButton());
        EXPECT_EQ(layer->controls().guard().question(), nullptr);
        EXPECT_EQ(lastBooked(), checkInstead ? kActionCheck : kActionFold);
        EXPECT_EQ(ex_lMyInGameMoney, stack);
    }
}

// The big blind's own option when everyone only called: the button says "CALL 0", not CHECK, and
// the fold is as free as any. Yes calls the nothing there is to call.
TEST_P(GuardOn, AFreeFoldBehindCallZeroAsksToo) {
    for (const bool checkInstead : {true, false}) {
        SCOPED_TRACE(checkInstead);
        reopen();
        toCallZero();
        const std::int64_t stack = ex_lMyInGameMoney;
        tap(action(kActionFold));
        QuestionPopup* question = layer->controls().guard().question();
        ASSERT_NE(question, nullptr) << "a fold with nothing to call asks, whatever the button says";
        tap(checkInstead ? question->yesButton() : question->noButton());
        EXPECT_EQ(layer->controls().guard().question(), nullptr);
        EXPECT_EQ(lastBooked(), checkInstead ? kActionCall : kActionFold);
        EXPECT_EQ(booked.back().chips, 0);
        EXPECT_EQ(ex_lMyInGameMoney, stack);
    }
}

TEST_P(GuardOn, AFoldFacingABetAsksNothing) {
    toFirstTurn();
    tap(action(kActionFold));
    EXPECT_EQ(layer->controls().guard().question(), nullptr);
    EXPECT_EQ(lastBooked(), kActionFold);
}

TEST_P(GuardOn, TheBackKeyTakesTheQuestionAwayAndTheTurnGoesOnTillTheClockEndsIt) {
    toFreeCheck();
    tap(action(kActionFold));
    ASSERT_NE(layer->controls().guard().question(), nullptr);
    backKey();
    EXPECT_EQ(layer->controls().guard().question(), nullptr);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 0) << "the back key only closed the question";
    EXPECT_TRUE(choosing());

    // Asked again, the player's clock runs on under the question and ends the turn.
    tap(action(kActionFold));
    ASSERT_NE(layer->controls().guard().question(), nullptr);
    runUntil([&] { return table().m_bUserTimeout != 0; }, 13 * 60 + 30);
    EXPECT_EQ(layer->controls().guard().question(), nullptr);
    EXPECT_FALSE(choosing());
}

TEST_P(GuardOn, ASliderAllInAboveTwentyBigBlindsAsksOnceMore) {
    // The player's stack against 20 big blinds (40 chips at blinds 1 / 2), on both sides of it.
    struct Case {
        std::int64_t stack;
        bool asks;
    };
    for (const Case c : {Case{400, true}, Case{41, true}, Case{40, false}}) {
        SCOPED_TRACE(c.stack);
        m_stack = c.stack;
        reopen();
        toFirstTurn(100);
        sliderToTheEnd();
        tap(raiseButton(kRaiseOk));
        if (!c.asks) {
            EXPECT_EQ(layer->controls().guard().question(), nullptr);
            EXPECT_EQ(lastBooked(), kActionAllIn);
            continue;
        }
        QuestionPopup* question = layer->controls().guard().question();
        ASSERT_NE(question, nullptr);
        EXPECT_NE(question->text()->string().find(commaText(ex_lMyInGameMoney)), std::string::npos)
            << question->text()->string();
        // Cancel: back on the panel as it was, nothing put in.
        tap(question->noButton());
        EXPECT_EQ(layer->controls().guard().question(), nullptr);
        EXPECT_TRUE(raiseButton(kRaiseOk)->isShownOnScreen());
        EXPECT_EQ(layer->controls().raise().slider()->percent(), 100);
        EXPECT_EQ(ex_lMyInGameMoney, c.stack);
        // Confirm: the all-in goes in.
        tap(raiseButton(kRaiseOk));
        ASSERT_NE(layer->controls().guard().question(), nullptr);
        tap(layer->controls().guard().question()->yesButton());
        EXPECT_EQ(lastBooked(), kActionAllIn);
        EXPECT_EQ(ex_lMyInGameMoney, 0);
    }
}

TEST_P(GuardOn, ARaiseThatIsNoAllInAsksNothingEvenAtTheSlidersEnd) {
    toFirstTurn();  // the computer players' 20 chips make the slider's end a raise, not an all-in
    const std::int64_t stack = ex_lMyInGameMoney;
    sliderToTheEnd();
    tap(raiseButton(kRaiseOk));
    EXPECT_EQ(layer->controls().guard().question(), nullptr);
    EXPECT_EQ(lastBooked(), kActionRaise);
    EXPECT_GT(ex_lMyInGameMoney, 0);
    EXPECT_LT(ex_lMyInGameMoney, stack);
}

TEST_P(GuardOn, AReservedFoldActsWithoutAsking) {
    toFirstTurn();
    tap(action(kActionCall));
    uniform.setInts({50});
    // Reserved during the computer players' turns after the flop, where the player could check.
    runUntil(
        [&] {
            if (choosing()) {
                tap(action(kActionCall)->isVisible() ? action(kActionCall) : action(kActionCheck));
                return false;
            }
            return table().m_nGameState >= kStateFlopBetting && table().m_nGameState <= kStateRiverBetting &&
                   layer->controls().reserveMenu()->itemByTag(kReserveFold)->isShownOnScreen();
        },
        60 * 600);
    tap(layer->controls().reserveMenu()->itemByTag(kReserveFold));
    ASSERT_EQ(table().m_nReserveBet, kReserveFold);
    bool asked = false;
    runUntil([&] {
        asked = asked || layer->controls().guard().question() != nullptr;
        return lastBooked() == kActionFold;
    });
    EXPECT_FALSE(asked);
}

TEST_P(GuardOn, KeysMeetTheSameQuestionsAndEnterSaysYes) {
    toFreeCheck();
    key(KeyCode::F);
    ASSERT_NE(layer->controls().guard().question(), nullptr);
    key(KeyCode::F);  // the other keys wait for the answer
    key(KeyCode::C);
    EXPECT_TRUE(choosing());
    key(KeyCode::Enter);
    EXPECT_EQ(layer->controls().guard().question(), nullptr);
    EXPECT_EQ(lastBooked(), kActionCheck);

    reopen();
    toFirstTurn(100);
    const std::size_t before = booked.size();
    key(KeyCode::A);
    key(KeyCode::Enter);
    ASSERT_NE(layer->controls().guard().question(), nullptr);
    EXPECT_EQ(booked.size(), before) << "nothing put in before the answer";
    key(KeyCode::Enter);
    EXPECT_EQ(lastBooked(), kActionAllIn);
    EXPECT_EQ(ex_lMyInGameMoney, 0);
}

TEST_P(GuardOff, NothingAsks) {
    toFreeCheck();
    tap(action(kActionFold));
    EXPECT_EQ(layer->controls().guard().question(), nullptr);
    EXPECT_EQ(lastBooked(), kActionFold);

    reopen();
    toFirstTurn(100);
    sliderToTheEnd();
    tap(raiseButton(kRaiseOk));
    EXPECT_EQ(layer->controls().guard().question(), nullptr);
    EXPECT_EQ(lastBooked(), kActionAllIn);
}

// ---- keys ----

TEST_P(GuardOff, AKeyBooksWhatTheTapOfItsButtonBooks) {
    struct Case {
        const char* name;
        bool freeCheck;
        int seatDraw;  // 100: the computer players cover the player, so the slider's end is all-in
        std::function<void()> keys;
        std::function<void()> taps;
        int expected;
    };
    const std::vector<Case> cases = {
        {"fold", false, 0, [this] { key(KeyCode::F); }, [this] { tap(action(kActionFold)); }, kActionFold},
        {"call", false, 0, [this] { key(KeyCode::C); }, [this] { tap(action(kActionCall)); }, kActionCall},
        {"check", true, 0, [this] { key(KeyCode::C); }, [this] { tap(action(kActionCheck)); }, kActionCheck},
        {"least raise", false, 0,
         [this] {
             key(KeyCode::R);
             key(KeyCode::Enter);
         },
         [this] {
             tap(action(kActionRaise));
             tap(raiseButton(kRaiseOk));
         },
         kActionRaise},
        {"all-in", false, 100,
         [this] {
             key(KeyCode::A);
             key(KeyCode::Enter);
         },
         [this] {
             sliderToTheEnd();
             tap(raiseButton(kRaiseOk));
         },
         kActionAllIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Books {
            std::vector<Booked> actions;
            std::int64_t stack = 0;
            std::int64_t pot = 0;
        };
        std::vector<Books> books;
        for (const auto& press : {c.keys, c.taps}) {
            reopen();
            if (c.freeCheck) {
                toFreeCheck();
            } else {
                toFirstTurn(c.seatDraw);
            }
            const std::size_t before = booked.size();
            press();
            ASSERT_EQ(booked.size(), before + 1) << "one press, one action";
            books.push_back({booked, ex_lMyInGameMoney, table().m_lTotalBet});
        }
        EXPECT_EQ(books[0].actions.back().action, c.expected);
        EXPECT_TRUE(books[0].actions == books[1].actions);
        EXPECT_EQ(books[0].actions.back().chips, books[1].actions.back().chips);
        EXPECT_EQ(books[0].stack, books[1].stack);
        EXPECT_EQ(books[0].pot, books[1].pot);
    }
}

TEST_P(GuardOff, ArrowsMoveTheSliderInStepsWithinItsEnds) {
    toFirstTurn(100);
    key(KeyCode::Up);  // the panel is closed: nothing to move
    EXPECT_FALSE(layer->controls().raise().slider()->isShownOnScreen());
    key(KeyCode::R);
    ASSERT_TRUE(layer->controls().raise().slider()->isShownOnScreen());
    EXPECT_EQ(layer->controls().raise().slider()->percent(), 0);
    key(KeyCode::Down);
    EXPECT_EQ(layer->controls().raise().slider()->percent(), 0);
    key(KeyCode::Up);
    key(KeyCode::Right);
    EXPECT_EQ(layer->controls().raise().slider()->percent(), 10);
    EXPECT_EQ(table().m_lRaiseMoney, raiseAmount(table(), 10)) << "the amount follows as it does for a drag";
    key(KeyCode::Left);
    EXPECT_EQ(layer->controls().raise().slider()->percent(), 5);
    for (int i = 0; i < 30; ++i) {
        key(KeyCode::Up);
    }
    EXPECT_EQ(layer->controls().raise().slider()->percent(), 100);
}

TEST_P(GuardOff, KeysPressNothingAFingerCouldNot) {
    toFirstTurn();
    tap(action(kActionCall));
    // The computer players' turns: the player's keys find no button of his to press.
    runUntil(
        [&] { return table().m_nTurnPlayer != human() && layer->controls().reserveMenu()->isEnabled(); });
    const int reserve = table().m_nReserveBet;
    for (const KeyCode code : {KeyCode::F, KeyCode::C, KeyCode::R, KeyCode::A, KeyCode::Enter, KeyCode::H}) {
        key(code);
    }
    EXPECT_EQ(lastBooked(), kActionCall);
    EXPECT_EQ(table().m_nReserveBet, reserve);

    // With the pause window on its way and open, the keys wait too.
    reopen();
    toFirstTurn();
    backKey();
    key(KeyCode::F);
    EXPECT_TRUE(choosing());
    frames(60);
    ASSERT_NE(layer->frame().pauseWindow().m_bPauseOpen, 0);
    key(KeyCode::F);
    EXPECT_TRUE(choosing());
    EXPECT_TRUE(booked.empty() || lastBooked() != kActionFold);
}

// ---- the standard raises ----

class StandardRaises : public TableAids {
protected:
    void SetUp() override {
        AidSettings aids;
        aids.table.standardRaises = true;
        setAidSettings(aids);
        TableAids::SetUp();
    }
    void TearDown() override {
        setAidSettings(AidSettings{});
        TableAids::TearDown();
    }
    engine::MenuItemImage* preset(RaisePreset which) {
        return layer->controls().raise().presetMenu()->itemByTag(kRaisePresetFirst + static_cast<int>(which));
    }
    // The first turn facing the blind, the computer players covering him, the raise panel open.
    void openCovered() {
        toFirstTurn(100);
        ASSERT_TRUE(Can_User_Allin_Bet(table())) << "an opponent covers the player";
        tap(action(kActionRaise));
        ASSERT_TRUE(layer->controls().raise().presetMenu()->isEnabled());
    }
    [[nodiscard]] std::int64_t call() { return std::max<std::int64_t>(userCall(table()), 0); }
    [[nodiscard]] std::int64_t minRaise() {
        return call() + std::max<std::int64_t>(ex_lBigBlindBet, table().m_lLastRaise);
    }
};

TEST_P(StandardRaises, PresetsWhileCoveredAreLegalRaisesBelowAllIn) {
    openCovered();
    EXPECT_EQ(table().m_bRaiseAllin, 0) << "never all-in mode";
    EXPECT_FALSE(raiseButton(kRaiseAllIn)->isVisible());
    EXPECT_FALSE(raiseButton(kRaiseMax)->isVisible());
    EXPECT_EQ(table().m_lRaiseMoney, minRaise()) << "the panel opens at the min-raise";
    const std::int64_t stack = ex_lMyInGameMoney;
    const std::int64_t potAfterCall = table().m_lTotalBet + call();
    const std::int64_t streetBet = player().lBet;
    const struct {
        RaisePreset preset;
        std::int64_t chips;
    } cases[] = {
        {RaisePreset::MinRaise, minRaise()},
        {RaisePreset::Opening, ex_lBigBlindBet * 5 / 2 - streetBet},  // to 2.5 big blinds before the flop
        {RaisePreset::ThreeQuarterPot, call() + potAfterCall * 3 / 4},
        {RaisePreset::Pot, call() + potAfterCall},
        {RaisePreset::AllIn, stack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        tap(preset(c.preset));
        EXPECT_EQ(table().m_lRaiseMoney, std::clamp(c.chips, minRaise(), stack));
        EXPECT_EQ(table().m_bUserActed, 0) << "a preset only sets the amount";
    }
    tap(preset(RaisePreset::Pot));
    const std::int64_t chips = table().m_lRaiseMoney;
    ASSERT_LT(chips, stack);
    tap(raiseButton(kRaiseOk));
    ASSERT_FALSE(booked.empty());
    EXPECT_EQ(booked.back(), (Booked{kActionRaise, chips})) << "a raise short of the stack, while covered";
    EXPECT_EQ(ex_lMyInGameMoney, stack - chips);
}

TEST_P(StandardRaises, SliderStepsBigBlindsFromTheMinRaiseToTheStack) {
    openCovered();
    engine::Slider* slider = layer->controls().raise().slider();
    const std::int64_t stack = ex_lMyInGameMoney;
    const std::int64_t least = minRaise();
    const std::int64_t blind = ex_lBigBlindBet;
    EXPECT_EQ(slider->maxPercent(), static_cast<int>((stack - least + blind - 1) / blind));
    key(KeyCode::Up);
    EXPECT_EQ(table().m_lRaiseMoney, least + blind);
    key(KeyCode::Down);
    key(KeyCode::Down);  // never below the min-raise
    EXPECT_EQ(table().m_lRaiseMoney, least);
    slider->setPercent(slider->maxPercent() - 1);
    key(KeyCode::Up);
    EXPECT_EQ(table().m_lRaiseMoney, stack) << "the last step reaches the stack";
    key(KeyCode::Enter);
    EXPECT_EQ(lastBooked(), kActionAllIn) << "the whole stack is an all-in";
}

TEST_P(StandardRaises, TypedDigitsClampToTheStackAndBackspaceErasesBeforeItGoesBack) {
    openCovered();
    const std::int64_t stack = ex_lMyInGameMoney;
    for (int i = 0; i < 8; ++i) {
        key(KeyCode::Digit9);
    }
    EXPECT_EQ(table().m_lRaiseMoney, stack) << "never more than the stack";
    key(KeyCode::Backspace);
    frames(60);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 0) << "Backspace erased a digit";
    EXPECT_EQ(table().m_lRaiseMoney, std::max(stack / 10, minRaise()));
    // An amount below the min-raise is raised to it; then one the player means, confirmed by Enter.
    while (std::to_string(table().m_lRaiseMoney).size() > 1) {
        key(KeyCode::Backspace);  // down to the last digit, which stays
    }
    key(KeyCode::Backspace);
    key(KeyCode::Digit1);
    EXPECT_EQ(table().m_lRaiseMoney, minRaise());
    key(KeyCode::Backspace);
    const std::int64_t wanted = minRaise() + 3 * ex_lBigBlindBet + 1;
    ASSERT_LT(wanted, stack);
    for (const char digit : std::to_string(wanted)) {
        key(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (digit - '0')));
    }
    EXPECT_EQ(table().m_lRaiseMoney, wanted);
    key(KeyCode::Enter);
    EXPECT_EQ(booked.back(), (Booked{kActionRaise, wanted}));

    // With nothing typed, Backspace is the back key.
    reopen();
    openCovered();
    key(KeyCode::Backspace);
    frames(60);
    EXPECT_NE(layer->frame().pauseWindow().m_bPauseOpen, 0);
}

// ---- exact chips ----

// German at the table: its separators differ from the book's, so a full number cannot pass for
// the book's notation.
class ExactChips : public TableAids {
protected:
    void SetUp() override {
        AidSettings aids;
        aids.table.exactChips = true;
        setAidSettings(aids);
        TableAids::SetUp();
        ex_cLanguage = 8;  // after the player's state is set up, before each test opens its table
    }
    void TearDown() override {
        setAidSettings(AidSettings{});
        ex_cLanguage = kLanguageEnglish;
        TableAids::TearDown();
    }
    // The texts of every label in the scene.
    [[nodiscard]] std::vector<std::string> texts() const {
        std::vector<std::string> found;
        std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
                found.push_back(label->string());
            }
            for (const auto& child : node.children()) {
                walk(*child);
            }
        };
        walk(*director.runningScene());
        return found;
    }
    [[nodiscard]] bool shows(const std::string& text) const {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_P(ExactChips, StacksThePotAndTheCallShowFullNumbersOrOneDecimalWhereTheyCannotFit) {
    const struct {
        std::int64_t stack;
        const char* shown;  // how the player's stack begins after his blind, if one was posted
    } cases[] = {{1906, "1.90"}, {12345678, "12,3M"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stack);
        m_stack = c.stack;
        reopen();
        toFirstTurn();
        const std::string stack = exactChipsNumber(ex_lMyInGameMoney, 8, 6);
        EXPECT_EQ(stack.rfind(c.shown, 0), 0U) << stack;
        EXPECT_TRUE(shows(stack)) << "the player's stack; shown: " << testing::PrintToString(texts());
        EXPECT_FALSE(shows(unitText(ex_lMyInGameMoney))) << "not the book's units";
        EXPECT_TRUE(shows(languageNumber(table().m_lTotalBet, 8))) << "the pot";
    }
}

ZENTAVO_ON_EVERY_TABLE(GuardOn);
ZENTAVO_ON_EVERY_TABLE(GuardOff);
ZENTAVO_ON_EVERY_TABLE(StandardRaises);
ZENTAVO_ON_EVERY_TABLE(ExactChips);

}  // namespace
