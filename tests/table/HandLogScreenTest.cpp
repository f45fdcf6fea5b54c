#include <gtest/gtest.h>

#include "HandTexts.h"
#include "TableScreenFixture.h"
#include "TestTables.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "table/HandLog.h"
#include "table/HandLogPanel.h"

namespace {

using HandLogScreen = testsupport::TableScreenFixture;

TEST_P(HandLogScreen, TheTopBarButtonOpensTheLogAndTheBackKeyClosesTheReplayThenThePanel) {
    sitDown();
    finishHand();
    finishHand();
    EXPECT_EQ(layer->frame().handLogPanel(), nullptr) << "built when first opened";
    ASSERT_EQ(layer->handLog().entries().size(), 2u);

    tap(layer->frame().topBar().menu()->itemByTag(kTopHandLog));
    HandLogPanel* panel = layer->frame().handLogPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isOpen());
    ASSERT_EQ(panel->list()->itemCount(), 2u);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 0) << "the log is no pause window";

    // A tap on the newest row opens its replay at the deal.
    tap(panel->list()->itemAt(0));
    ASSERT_TRUE(panel->isReplayOpen());
    EXPECT_EQ(panel->replayedHand()->number, layer->handLog().entries().front().number);
    EXPECT_EQ(panel->step(), 0u);
    EXPECT_EQ(panel->currentStep()->kind, ReplayStep::Kind::Deal);
    tap(panel->menu()->itemByTag(kLogStepForward));
    EXPECT_EQ(panel->step(), 1u);
    tap(panel->menu()->itemByTag(kLogStepBack));
    EXPECT_EQ(panel->step(), 0u);
    EXPECT_EQ(panel->verifiedText()->string(), "") << "not before the hand is over";
    for (std::size_t k = 1; k < panel->stepCount(); ++k) {
        tap(panel->menu()->itemByTag(kLogStepForward));
    }
    EXPECT_EQ(panel->currentStep()->kind, ReplayStep::Kind::Awards);
    EXPECT_NE(panel->verifiedText()->string().find("sealed before the deal: verified"), std::string::npos)
        << "a hand the table wrote passes the history check";

    backKey();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_FALSE(panel->isReplayOpen());
    EXPECT_TRUE(panel->list()->isVisible());
    backKey();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseOpen, 0);
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseMoving, 0)
        << "the back key that closed the log did not open the pause window";
    backKey();
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseMoving, 1)
        << "with the log closed the back key is the pause window's again";

    // The close button does what the back key does; openHandLog is the shortcut's way in.
    frames(13);
    layer->frame().openHandLog();
    ASSERT_TRUE(panel->isOpen());
    tap(panel->menu()->itemByTag(kLogClose));
    EXPECT_FALSE(panel->isOpen());
}

TEST_P(HandLogScreen, HOpensAndClosesTheLogAndTheTablesKeysWaitWhileItIsOpen) {
    sitDown();
    finishHand();
    untilPlayersTurn();
    const auto turn = table().m_nTurnPlayer;
    key(engine::KeyCode::H);
    HandLogPanel* panel = layer->frame().handLogPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isOpen());
    // The log covers the buttons: F folds nothing behind it.
    key(engine::KeyCode::F);
    EXPECT_EQ(table().m_nTurnPlayer, turn);
    EXPECT_EQ(table().m_bUserActed, 0);
    key(engine::KeyCode::H);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(layer->frame().pauseWindow().m_bPauseMoving, 0);
    key(engine::KeyCode::F);
    EXPECT_NE(table().m_bUserActed, 0) << "with the log closed the key folds as the button would";
}

TEST_P(HandLogScreen, TheTablePlaysOnBehindTheOpenLogAndAFinishedHandJoinsTheList) {
    sitDown();
    finishHand();
    const long long hands = static_cast<long long>(outcomes.size());
    ASSERT_EQ(layer->handLog().entries().size(), 1u);
    layer->frame().openHandLog();
    HandLogPanel* panel = layer->frame().handLogPanel();
    ASSERT_EQ(panel->list()->itemCount(), 1u);
    // The hand goes on behind the open list; the player's turns have his buttons (the log makes
    // way for them).
    playUntil([&] { return table().m_nGameState == kStateBetweenHands; });
    frames(30);
    EXPECT_EQ(static_cast<long long>(outcomes.size()), hands + 1);
    EXPECT_FALSE(outcomes.back().userTimedOut);
    EXPECT_TRUE(panel->isOpen());
    ASSERT_EQ(layer->handLog().entries().size(), 2u);
    EXPECT_EQ(panel->list()->itemCount(), 2u) << "the open list takes in the hand finished behind it";
}

// Reading a hand never costs one: the log steps aside when the player's turn comes, his buttons
// take his taps, and after his action it is back as it was, the same replay at the same step.
TEST_P(HandLogScreen, TheLogStepsAsideForThePlayersTurnAndComesBackAsItWas) {
    sitDown();
    finishHand();
    layer->frame().openHandLog();
    HandLogPanel* panel = layer->frame().handLogPanel();
    ASSERT_TRUE(panel->openReplay(0));
    panel->stepForward();
    panel->stepForward();
    const std::size_t step = panel->step();
    const std::int64_t number = panel->replayedHand()->number;

    untilPlayersTurn();
    EXPECT_FALSE(panel->isOpen()) << "stepped aside for the player's turn";
    EXPECT_FALSE(layer->frame().handLogOpen());
    tap(layer->controls().actionMenu()->itemByTag(kActionCall));
    EXPECT_NE(table().m_bUserActed, 0) << "the player's tap reaches his button";
    EXPECT_TRUE(panel->isOpen()) << "back after his action";
    ASSERT_TRUE(panel->isReplayOpen());
    EXPECT_EQ(panel->replayedHand()->number, number);
    EXPECT_EQ(panel->step(), step);

    // Closed by the player while aside, it stays closed.
    untilPlayersTurn();
    ASSERT_FALSE(panel->isOpen());
    key(engine::KeyCode::H);
    ASSERT_TRUE(panel->isOpen()) << "H opens it on his own turn";
    key(engine::KeyCode::H);
    tap(layer->controls().actionMenu()->itemByTag(kActionCall));
    EXPECT_FALSE(panel->isOpen());

    // A turn his clock ends brings it back too.
    layer->frame().openHandLog();
    untilPlayersTurn();
    ASSERT_FALSE(panel->isOpen());
    runUntil([&] { return table().m_bUserTimeout != 0; }, 14 * 60);
    EXPECT_TRUE(panel->isOpen());
}

TEST_P(HandLogScreen, TheShowdownAndAwardStepsShowTheHandsLuckOnceKnown) {
    sitDown();
    finishHand();
    HandLog& log = layer->handLog();
    ASSERT_FALSE(log.entries().empty());
    const std::int64_t number = log.entries().front().number;
    layer->frame().openHandLog();
    HandLogPanel* panel = layer->frame().handLogPanel();
    ASSERT_TRUE(panel->openReplay(0));
    while (panel->step() + 1 < panel->stepCount()) {
        panel->stepForward();
    }
    EXPECT_EQ(panel->luckText()->string(), "") << "no luck known yet";
    panel->closeReplay();

    log.setLuck(number, -1250, -12.5);
    ASSERT_TRUE(panel->openReplay(0));
    EXPECT_EQ(panel->luckText()->string(), "") << "the deal shows no luck";
    while (panel->step() + 1 < panel->stepCount()) {
        panel->stepForward();
    }
    EXPECT_EQ(panel->luckText()->string(), "Luck: -1,250 (-12.5 BB)");
}

TEST_P(HandLogScreen, AutoPlayStepsOnceASecondAndStopsAtTheEnd) {
    sitDown();
    finishHand();
    layer->frame().openHandLog();
    HandLogPanel* panel = layer->frame().handLogPanel();
    ASSERT_TRUE(panel->openReplay(0));
    tap(panel->menu()->itemByTag(kLogAutoPlay));
    EXPECT_TRUE(panel->autoPlay());
    frames(61);
    EXPECT_EQ(panel->step(), 1u);
    frames(60 * static_cast<int>(panel->stepCount()));
    EXPECT_EQ(panel->step() + 1, panel->stepCount());
    EXPECT_FALSE(panel->autoPlay());
}

TEST_P(HandLogScreen, ALongListScrollsAndADragChoosesNoHand) {
    testsupport::HandTexts texts(9);
    for (std::int64_t number = 1; number <= 20; ++number) {
        ASSERT_TRUE(layer->handLog().add(number % 2 == 0 ? texts.showdown(number) : texts.foldWin(number)));
    }
    layer->frame().openHandLog();
    HandLogPanel* panel = layer->frame().handLogPanel();
    engine::ListView* list = panel->list();
    ASSERT_EQ(list->itemCount(), 20u);
    ASSERT_GT(list->innerContainerSize().height, list->contentSize().height) << "20 rows do not fit";
    const float top = list->innerContainerPosition().y;

    // A finger drawn up the list scrolls it and opens nothing.
    const engine::Rect box = list->worldBoundingBox();
    const engine::Vec2 from{box.origin.x + box.size.width / 2, box.origin.y + 100};
    touch(engine::InputEvent::Type::TouchBegan, from);
    for (int k = 1; k <= 10; ++k) {
        touch(engine::InputEvent::Type::TouchMoved, from + engine::Vec2{0, 30.0f * static_cast<float>(k)});
    }
    touch(engine::InputEvent::Type::TouchEnded, from + engine::Vec2{0, 300});
    EXPECT_FLOAT_EQ(list->innerContainerPosition().y, top + 300);
    EXPECT_FALSE(panel->isReplayOpen());

    // The oldest hand, scrolled into sight, is chosen by a tap.
    for (int k = 0; k < 3; ++k) {
        touch(engine::InputEvent::Type::TouchBegan, from);
        touch(engine::InputEvent::Type::TouchMoved, from + engine::Vec2{0, 600});
        touch(engine::InputEvent::Type::TouchEnded, from + engine::Vec2{0, 600});
    }
    tap(list->itemAt(19));
    ASSERT_TRUE(panel->isReplayOpen());
    EXPECT_EQ(panel->replayedHand()->number, 1);
}

// A row's cards are readable: at least 36 design units wide, side by side, none over another
// (the faces are the card sheet's, 60 units wide; the tests' table has no pictures to measure).
TEST_P(HandLogScreen, ARowsCardsAreAtLeast36UnitsWideAndApart) {
    constexpr float kFaceWidth = 60;
    testsupport::HandTexts texts(9);
    ASSERT_TRUE(layer->handLog().add(texts.showdown(7)));
    layer->frame().openHandLog();
    HandLogPanel* panel = layer->frame().handLogPanel();
    ASSERT_EQ(panel->list()->itemCount(), 1u);
    struct Span {
        float left, right;
    };
    std::vector<Span> cards;
    for (const auto& child : panel->list()->itemAt(0)->children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite != nullptr && sprite->imageName().find("Row") == std::string::npos) {
            const float half = kFaceWidth * sprite->scaleX() / 2;
            cards.push_back({sprite->position().x - half, sprite->position().x + half});
        }
    }
    ASSERT_EQ(cards.size(), 7u) << "the player's two and the board's five";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_GE(cards[i].right - cards[i].left, 36.0f) << "card " << i;
        if (i > 0) {
            EXPECT_GE(cards[i].left, cards[i - 1].right) << "card " << i;
        }
    }
}

ZENTAVO_ON_EVERY_TABLE(HandLogScreen);

}  // namespace
