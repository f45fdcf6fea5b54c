#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "InkRects.h"
#include "LobbyFixture.h"
#include "app/AidSettings.h"
#include "app/HostEvents.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/SaveTroubleTexts.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "host/MessageQueue.h"
#include "screens/AllinLayer.h"
#include "screens/EventPopup.h"
#include "screens/FinishPopup.h"
#include "screens/MessagePopup.h"
#include "screens/ShopPanel.h"
#include "screens/ShopPopup.h"
#include "shell/MainLayer.h"
#include "table/ZentavoBaseLayer.h"
#include "ui/Popup.h"

namespace {

using testsupport::LobbyFixture;
using Call = engine::HeadlessAudio::Call;

constexpr std::int64_t kNow = 1767268800;  // the fixture's clock: 2026-01-01 12:00:00

// The message popups on the lobby, in the order they were opened.
std::vector<MessagePopup*> messagePopups(MainLayer* lobby) {
    std::vector<MessagePopup*> shown;
    for (const auto& child : lobby->children()) {
        if (auto* popup = dynamic_cast<MessagePopup*>(child.get()); popup != nullptr) {
            shown.push_back(popup);
        }
    }
    return shown;
}

// ---- the table-setting board ----

// The board's two ends, as the slider's two ends reach them, and what each table buys in.
struct BuyInCase {
    const char* name;
    int grade;
    float sliderAt;  // 0 = the left end, 1 = the right end
    std::int64_t bankroll;
    int tag;
    int seats;
    std::int64_t blinds[2];
    std::int64_t stack;
    std::int64_t bankrollAfter;
    int savedPosition;
};
// The board's buttons of the game's two tables.
const int kBoardNineSeats = tableButtonTag(9);
const int kBoardFiveSeats = tableButtonTag(5);

const BuyInCase kBuyIns[] = {
    {"left end, grade 0, nine seats", 0, 0.0f, 1000, kBoardNineSeats, 9, {1, 2}, 400, 600, 10},
    {"left end, grade 0, five seats, whole bankroll", 0, 0.0f, 300, kBoardFiveSeats, 5, {1, 2}, 300, 0, 10},
    {"right end, grade 0", 0, 1.0f, 2000000, kBoardFiveSeats, 5, {2000, 4000}, 800000, 1200000, 100},
    {"right end, grade 2: the last row",
     2,
     1.0f,
     300000000000,
     kBoardNineSeats,
     9,
     {250000000, 500000000},
     100000000000,
     200000000000,
     100},
    {"right end, grade 2, exactly the least buy-in",
     2,
     1.0f,
     5000000000,
     kBoardFiveSeats,
     5,
     {250000000, 500000000},
     5000000000,
     0,
     100},
};

TEST_F(LobbyFixture, SliderEndsOpenTheRightTableWithTheRightBuyIn) {
    for (const BuyInCase& c : kBuyIns) {
        SCOPED_TRACE(c.name);
        ex_cInfo[kInfoGrade] = static_cast<std::int8_t>(c.grade);
        ex_cInfo[kInfoStakePosition] = 50;
        ex_lMyMoney = c.bankroll;
        showLobby();
        openBoard();
        tapSlider(c.sliderAt);
        EXPECT_EQ(lobby->board().stakePosition(), c.savedPosition);
        tap(lobby->board().menu(), c.tag);
        frames(1);
        EXPECT_EQ(screen(), c.seats == 9 ? "Zentavo9Layer" : "Zentavo5Layer");
        EXPECT_EQ(ex_nMaxPlayer, c.seats);
        EXPECT_EQ(ex_lSmallBlindBet, c.blinds[0]);
        EXPECT_EQ(ex_lBigBlindBet, c.blinds[1]);
        EXPECT_EQ(ex_lMyInGameMoney, c.stack);
        EXPECT_EQ(ex_lMyMoney, c.bankrollAfter);
        EXPECT_EQ(ex_cInfo[kInfoStakePosition], c.savedPosition);
        ASSERT_TRUE(infoRead());  // the stake position is in the file, not only in memory
        EXPECT_EQ(ex_cInfo[kInfoStakePosition], c.savedPosition);
    }
}

TEST_F(LobbyFixture, ATableOpenedFromTheLobbyPlaysWithTheAidsAsTheyAreThen) {
    (void)engine::settings().loadFrom(dir.file("settings.json"));
    reloadAidSettings();
    ex_lMyMoney = 100000;
    showLobby();  // built before the aids change: the table still takes them as they are now
    AidSettings aids;
    aids.speed = AidSettings::Speed::Triple;
    aids.misclickGuard = true;
    aids.sharpOpponents = true;
    setAidSettings(aids);
    openBoard();
    tap(lobby->board().menu(), kBoardNineSeats);
    frames(1);
    ASSERT_EQ(screen(), "Zentavo9Layer");
    auto* table = dynamic_cast<ZentavoBaseLayer*>(director.runningScene()->children().front().get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->context().speed, 3.0);
    EXPECT_TRUE(table->context().services.misclickGuard);
    EXPECT_EQ(table->context().services.opponents, OpponentLevel::Sharp);
    setAidSettings(AidSettings{});
    reloadAidSettings();
}

TEST_F(LobbyFixture, BoardShowsTheChosenRowAndOffersTheShopWhenTheBankrollIsShort) {
    ex_cInfo[kInfoStakePosition] = 100;
    ex_lMyMoney = 39999;  // row 9 asks for 40000 at least
    showLobby();
    openBoard();
    EXPECT_EQ(lobby->board().blindsLabel()->string(), "2K / 4K");
    EXPECT_EQ(lobby->board().buyInLabel()->string(), "40K / 800K");
    engine::MenuItemImage* nine = lobby->board().menu()->itemByTag(kBoardNineSeats);
    EXPECT_FALSE(nine->isVisible());
    EXPECT_FALSE(lobby->board().menu()->itemByTag(kBoardFiveSeats)->isVisible());
    EXPECT_TRUE(lobby->board().menu()->itemByTag(kBoardShop)->isVisible());

    // The hidden table button takes no tap.
    tap(nine);
    frames(1);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_EQ(ex_lMyMoney, 39999);

    tap(lobby->board().menu(), kBoardShop);
    EXPECT_FALSE(lobby->board().isOpen());
    EXPECT_TRUE(lobby->shopBoard().isOpen());
    EXPECT_EQ(ex_cPopupType, kPopupShop);
    EXPECT_FALSE(lobby->board().unreadBankrollLabel()->isVisible());
}

TEST_F(LobbyFixture, ABankrollThatCannotBeReadOpensNoTableAndSaysWhyWhileTheShopStillOpens) {
    // A folder where the money file should be: it is there, but cannot be read.
    ASSERT_TRUE(engine::makeDirectories(dir.file(kMoneyFileName)));
    (void)moneyInfoRead();
    ASSERT_FALSE(bankrollKnown());
    showLobby();
    openBoard();
    for (const float sliderAt : {0.0f, 1.0f}) {  // the stand-in bankroll pays the first row, not the last
        SCOPED_TRACE(sliderAt);
        tapSlider(sliderAt);
        for (const int tag : {kBoardNineSeats, kBoardFiveSeats, kBoardShop}) {
            EXPECT_FALSE(lobby->board().menu()->itemByTag(tag)->isVisible()) << tag;
        }
        const engine::Label* line = lobby->board().unreadBankrollLabel();
        EXPECT_TRUE(line->isVisible());
        // Nor is the stand-in shown as the player's chips.
        EXPECT_EQ(lobby->board().bankrollLabel()->string(), "\u2014");
        EXPECT_EQ(lobby->bars().topMoneyLabel()->string(), "\u2014");
        EXPECT_EQ(line->string(), saveTroubleText(SaveTroubleText::BankrollUnreadable));
    }
    tapSlider(0.0f);
    tap(lobby->board().menu()->itemByTag(kBoardNineSeats));
    frames(1);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_EQ(ex_lMyInGameMoney, 0);

    tap(lobby->board().menu(), kBoardClose);
    EXPECT_FALSE(lobby->board().isOpen());
    tap(lobby->bars().mainMenu(), kLobbyShop);
    EXPECT_TRUE(lobby->shopBoard().isOpen());
}

TEST_F(LobbyFixture, MinusReachesZeroAndPlusStopsAtTheTop) {
    ex_cInfo[kInfoStakePosition] = 20;
    showLobby();
    openBoard();
    audio.clear();
    tap(lobby->board().menu(), kBoardMinus);
    tap(lobby->board().menu(), kBoardMinus);
    EXPECT_EQ(lobby->board().stakePosition(), 0);
    EXPECT_EQ(lobby->board().slider()->percent(), 0);
    EXPECT_EQ(lobby->board().blindsLabel()->string(), "1 / 2");  // position 0 is the first row
    tap(lobby->board().menu(), kBoardMinus);
    EXPECT_EQ(lobby->board().stakePosition(), 0);
    // Minus and plus have their own sounds instead of the button's.
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sound/moneydown.ogg", "sound/moneydown.ogg",
                                                               "sound/moneydown.ogg"}));

    for (int i = 0; i < 12; ++i) {
        tap(lobby->board().menu(), kBoardPlus);
    }
    EXPECT_EQ(lobby->board().stakePosition(), 100);
    EXPECT_EQ(lobby->board().slider()->percent(), 100);
    EXPECT_EQ(lobby->board().blindsLabel()->string(), "2K / 4K");
}

TEST_F(LobbyFixture, AStakePositionOfZeroIsSavedAndTheNextLobbyMakesItTen) {
    ex_cInfo[kInfoStakePosition] = 10;
    showLobby();
    openBoard();
    tap(lobby->board().menu(), kBoardMinus);
    tap(lobby->board().menu(), kBoardFiveSeats);
    frames(1);
    EXPECT_EQ(ex_cInfo[kInfoStakePosition], 0);
    EXPECT_EQ(ex_lSmallBlindBet, 1);

    showLobby();
    EXPECT_EQ(lobby->board().stakePosition(), 10);
    ASSERT_TRUE(infoRead());
    EXPECT_EQ(ex_cInfo[kInfoStakePosition], 10);
}

TEST_F(LobbyFixture, AGradeOutsideZeroToTwoInTheFileStillPicksARealRow) {
    struct Case {
        std::int8_t grade;
        std::int64_t smallBlind;
    };
    for (const Case c : {Case{7, 250000000}, Case{-3, 2000}, Case{127, 250000000}}) {
        SCOPED_TRACE(static_cast<int>(c.grade));
        ex_cInfo[kInfoGrade] = c.grade;
        ex_cInfo[kInfoStakePosition] = 100;
        ex_lMyMoney = 400000000000;
        showLobby();
        openBoard();
        EXPECT_EQ(ex_lSmallBlindBet, c.smallBlind);
        tap(lobby->board().menu(), kBoardNineSeats);
        frames(1);
        EXPECT_EQ(ex_lSmallBlindBet, c.smallBlind);
        EXPECT_EQ(ex_cInfo[kInfoGrade], c.grade);  // the lobby reads the byte, it does not repair it
    }
}

TEST_F(LobbyFixture, PlayWithoutTheLowestBuyInGoesToTheOutOfChipsScreen) {
    ex_lMyMoney = 19;
    ex_bYouTubeShow = 1;
    showLobby();
    tap(lobby->bars().mainMenu(), kLobbyPlay);
    frames(1);
    EXPECT_FALSE(lobby != nullptr && screen() == "MainLayer");
    EXPECT_EQ(outOfChipsOpened, 1);
    EXPECT_EQ(ex_bYouTubeShow, 0);  // flipped once, as leaving the lobby always does
}

// ---- taps that must do nothing ----

TEST_F(LobbyFixture, TapsQueuedBehindATableChoiceDoNothing) {
    ex_lMyMoney = 1000;
    showLobby();
    openBoard();
    // Both table buttons in one frame: the first leaves, the second finds the lobby gone.
    queueTap(centre(lobby->board().menu()->itemByTag(kBoardNineSeats)));
    queueTap(centre(lobby->board().menu()->itemByTag(kBoardFiveSeats)));
    queueTap(centre(lobby->bars().mainMenu()->itemByTag(kLobbyBonus)));
    frames(1);
    EXPECT_EQ(screen(), "Zentavo9Layer");
    EXPECT_EQ(ex_lMyInGameMoney, 400);
    EXPECT_EQ(ex_lMyMoney, 600);
    EXPECT_TRUE(bonusChances.empty());
}

TEST_F(LobbyFixture, OnlyTheShownSocialLinkAnswers) {
    ex_bYouTubeShow = 0;
    showLobby();
    tapAt(510, 1222);
    EXPECT_EQ(hostCalls.callsNamed("doFacebookNorvela").size(), 1u);
    EXPECT_TRUE(hostCalls.callsNamed("doYoutubeNorvela").empty());
}

TEST_F(LobbyFixture, AClosedBoardTakesNoTaps) {
    showLobby();
    lobby->board().menu()->setVisible(true);  // even if it were drawn, its menu is off
    tap(lobby->board().menu(), kBoardFiveSeats);
    frames(1);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_EQ(ex_lMyInGameMoney, 0);
}

// ---- the top bar ----

// However long the bankroll, its figures stay on the bar between its chip and its "+" (from 12
// digits on they ran under the "+"). Read off the bar's own picture.
TEST_F(LobbyFixture, TheBankrollKeepsBetweenTheBarsChipAndPlus) {
    auto green = [](const std::uint8_t* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; };
    auto gold = [](const std::uint8_t* p) { return p[3] > 200 && p[0] > 180 && p[1] > 120 && p[2] < 120; };
    for (const std::int64_t bankroll :
         {std::int64_t{0}, std::int64_t{2000}, std::int64_t{123456789012}, std::int64_t{123456789012345},
          std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(bankroll);
        ex_lMyMoney = bankroll;
        showLobby();
        const engine::Sprite* bar = lobby->bars().topMenu()->itemByTag(kLobbyTopChips)->normalSprite();
        const std::optional<engine::Rect> plus = testsupport::pictureInk(*bar, green);
        const std::optional<engine::Rect> chip = testsupport::pictureInk(*bar, gold, {0, 0, 80, 64});
        ASSERT_TRUE(plus && chip);
        const engine::Rect ink = testsupport::labelWorldInk(*lobby->bars().topMoneyLabel());
        SCOPED_TRACE(testsupport::describeRect(ink));
        EXPECT_LE(ink.maxX(), plus->minX());
        EXPECT_GE(ink.minX(), chip->maxX());
        EXPECT_TRUE(testsupport::insideRect(ink, bar->worldBoundingBox()));
        EXPECT_GE(lobby->bars().topMoneyLabel()->fontSize() * lobby->bars().topMoneyLabel()->scaleX(), 10.0f);
    }
}

// ---- the bonus button ----

TEST_F(LobbyFixture, BonusButtonStartsTheCoolDownAndOpensTheBonusGame) {
    showLobby();
    tap(lobby->bars().mainMenu(), kLobbyBonus);
    frames(1);
    EXPECT_EQ(bonusChances, std::vector<bool>{true});
    EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), kNow);
    std::memset(ex_cTimeInfo, 0, sizeof ex_cTimeInfo);
    ASSERT_TRUE(timeInfoRead());
    EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), kNow);
}

TEST_F(LobbyFixture, BonusButtonWithoutABonusGameLogsOneLine) {
    services.openBonusGame = nullptr;
    showLobby();
    engine::ScopedLogCapture log;
    tap(lobby->bars().mainMenu(), kLobbyBonus);
    frames(1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), 0);
}

struct CountdownCase {
    const char* name;
    std::int64_t start;
    bool covered;
    const char* text;
};
const CountdownCase kCountdowns[] = {
    {"30 s in", kNow - 30, true, "09:30"},
    // A start ahead of the clock starts again now: the full wait, and it runs.
    {"clock moved back 100 s", kNow + 100, true, "10:00"},
    {"clock moved back a week", kNow + 7 * 86400, true, "10:00"},
    {"start far in the future", std::int64_t{1} << 62, true, "10:00"},
    {"over", kNow - 600, false, nullptr},
    {"clock far forward", kNow - (std::int64_t{1} << 32), false, nullptr},
};

TEST_F(LobbyFixture, CoolDownShowsASaneCountdownWhateverTheClockSays) {
    for (const CountdownCase& c : kCountdowns) {
        SCOPED_TRACE(c.name);
        writeCoolDownStart(ex_cTimeInfo, c.start);
        showLobby();
        EXPECT_EQ(lobby->bars().coolDown().cover()->isVisible(), c.covered);
        if (c.covered) {
            EXPECT_EQ(lobby->bars().coolDown().countdownLabel()->string(), c.text);
            EXPECT_LE(lobby->bars().coolDown().startTime(), kNow);
            if (c.start > kNow) {
                ASSERT_TRUE(timeInfoRead());
                EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), kNow) << "started again, and saved";
            }
            clock.advanceSeconds(4);
            ticks(1);
            EXPECT_NE(lobby->bars().coolDown().countdownLabel()->string(), c.text) << "it runs";
            ASSERT_TRUE(clock.setLocal("2026-01-01 12:00:00"));
        } else {
            EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), 0);  // over: cleared and saved
            ASSERT_TRUE(timeInfoRead());
            EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), 0);
        }
    }
}

TEST_F(LobbyFixture, CountdownRunsOutAndUncoversTheBonusButton) {
    writeCoolDownStart(ex_cTimeInfo, kNow - 590);
    showLobby();
    EXPECT_EQ(lobby->bars().coolDown().countdownLabel()->string(), "00:10");
    clock.advanceSeconds(4);
    ticks(1);
    EXPECT_EQ(lobby->bars().coolDown().countdownLabel()->string(), "00:06");
    clock.advanceSeconds(6);
    ticks(1);
    EXPECT_FALSE(lobby->bars().coolDown().cover()->isVisible());
    EXPECT_EQ(lobby->bars().coolDown().startTime(), 0);
    ASSERT_TRUE(timeInfoRead());
    EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), 0);
}

TEST_F(LobbyFixture, BonusTouchDuringTheCoolDownBlinksTheCountdown) {
    writeCoolDownStart(ex_cTimeInfo, kNow - 100);
    showLobby();
    ticks(30);
    EXPECT_TRUE(lobby->bars().coolDown().countdownLabel()->isVisible());  // no blinking without a touch
    // The cover lies over the bonus button; the touch reaches the button under it.
    tapAtScene(centre(lobby->bars().coolDown().cover()));
    std::string shown;
    for (int i = 0; i < 24; ++i) {
        ticks(1);
        shown += lobby->bars().coolDown().countdownLabel()->isVisible() ? '+' : '-';
    }
    EXPECT_EQ(shown.find('-'), 2u);
    int darkRuns = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        darkRuns += shown[i] == '-' && (i == 0 || shown[i - 1] == '+') ? 1 : 0;
    }
    EXPECT_EQ(darkRuns, 3);
    EXPECT_EQ(shown.back(), '+');
    EXPECT_TRUE(bonusChances.empty());
    EXPECT_EQ(screen(), "MainLayer");
}

// ---- the back key ----

TEST_F(LobbyFixture, BackKeyClosesWhatIsOpenFirst) {
    showLobby();

    tap(lobby->bars().bottomMenu(), kLobbyBottomPanel);
    frames(31);  // 0.4 s of slide and 0.1 s of rest
    ASSERT_EQ(lobby->slide().state(), kSlideOpen);
    backKey();
    frames(31);
    EXPECT_EQ(lobby->slide().state(), kSlideClosed);
    EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());

    openBoard();
    backKey();
    EXPECT_FALSE(lobby->board().isOpen());
    EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());
    EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());

    tap(lobby->bars().topMenu(), kLobbyTopChips);
    ASSERT_TRUE(lobby->shopBoard().isOpen());
    backKey();
    EXPECT_FALSE(lobby->shopBoard().isOpen());
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());

    // Nothing open: the quit popup opens.
    backKey();
    ASSERT_NE(lobby->popups().quitPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, kPopupQuit);
}

TEST_F(LobbyFixture, BackKeyWhileThePanelMovesDoesNothing) {
    showLobby();
    tap(lobby->bars().bottomMenu(), kLobbyBottomPanel);
    engine::ScopedLogCapture log;
    backKey();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(lobby->slide().state(), kSlideMoving);
}

// ---- the quit popup and the rating request ----

TEST_F(LobbyFixture, BackKeyOpensTheQuitPopupAndBackAgainClosesIt) {
    showLobby();
    backKey();
    ASSERT_NE(lobby->popups().quitPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, kPopupQuit);
    // Disabled, not hidden.
    for (engine::Menu* menu :
         {lobby->bars().topMenu(), lobby->bars().mainMenu(), lobby->bars().bottomMenu()}) {
        EXPECT_FALSE(menu->isEnabled());
        EXPECT_TRUE(menu->isVisible());
    }
    EXPECT_TRUE(lobby->popups().dimLayer()->isVisible());
    EXPECT_EQ(lobby->popups().quitPopup()->parent(), lobby);
    EXPECT_EQ(lobby->popups().quitPopup()->localZOrder(), kZPopup);
    EXPECT_EQ(hostCalls.callsNamed("doMiddleAdOn").size(), 1u);

    backKey();
    EXPECT_EQ(lobby->popups().quitPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, 0);
    for (engine::Menu* menu :
         {lobby->bars().topMenu(), lobby->bars().mainMenu(), lobby->bars().bottomMenu()}) {
        EXPECT_TRUE(menu->isEnabled());
    }
    EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());
    EXPECT_FALSE(director.quitRequested());

    // And it opens again, as a new popup.
    backKey();
    EXPECT_NE(lobby->popups().quitPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, kPopupQuit);
}

TEST_F(LobbyFixture, QuitPopupNoClosesItAndYesEndsTheRun) {
    showLobby();
    tap(lobby->bars().topMenu(), kLobbyTopBack);
    ASSERT_NE(lobby->popups().quitPopup(), nullptr);
    tap(lobby->popups().quitPopup()->menu(), FinishPopup::kTagNo);
    EXPECT_EQ(lobby->popups().quitPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_TRUE(lobby->bars().topMenu()->isEnabled());

    tap(lobby->bars().topMenu(), kLobbyTopBack);
    ASSERT_NE(lobby->popups().quitPopup(), nullptr);
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    tap(lobby->popups().quitPopup()->menu(), FinishPopup::kTagYes);
    EXPECT_TRUE(director.quitRequested());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(LobbyFixture, QuitPopupMoreLeavesForTheListOnlyWhenItIsReady) {
    struct Case {
        const char* name;
        bool ready;
        bool screen;
        bool leaves;
    };
    const Case cases[] = {
        {"no list yet", false, true, false},
        {"a list but no screen", true, false, false},
        {"a list and its screen", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostCalls.clear();
        services.moreGamesReady = [ready = c.ready] { return ready; };
        services.openMoreGames = nullptr;
        if (c.screen) {
            services.openMoreGames = [] {
                auto scene = engine::Scene::create();
                scene->setScreenName("MoreGames");
                return scene;
            };
        }
        showLobby();
        backKey();
        ASSERT_NE(lobby->popups().quitPopup(), nullptr);
        tap(lobby->popups().quitPopup()->menu(), FinishPopup::kTagMore);
        frames(1);
        if (c.leaves) {
            EXPECT_EQ(screen(), "MoreGames");
            EXPECT_EQ(ex_cPopupType, 0);
            EXPECT_TRUE(hostCalls.callsNamed("doHomepageCall").empty());
            EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // the lobby's own clean-up ran
        } else {
            EXPECT_EQ(screen(), "MainLayer");
            EXPECT_EQ(hostCalls.callsNamed("doHomepageCall").size(), 1u);
            EXPECT_NE(lobby->popups().quitPopup(), nullptr);
            EXPECT_EQ(ex_cPopupType, kPopupQuit);
        }
        ex_cPopupType = 0;
    }
}

TEST_F(LobbyFixture, RatingRequestAnswersMoveTheStage) {
    struct Case {
        const char* name;
        std::int8_t stage;
        std::int8_t hands;
        int tag;
        std::int8_t handsAfter;
        std::int8_t stageAfter;
        std::size_t storeCalls;
    };
    const Case cases[] = {
        {"yes at the first ask", 0, 3, MessagePopup::kTagYes, 100, 2, 1},
        {"yes at the second ask", 1, 10, MessagePopup::kTagYes, 100, 2, 1},
        {"a first no asks again later", 0, 3, MessagePopup::kTagNo, 0, 1, 0},
        {"a second no is final", 1, 12, MessagePopup::kTagNo, 100, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostCalls.clear();
        ex_cInfo[kInfoRatingStage] = c.stage;
        ex_cInfo[kInfoHandsPlayed] = c.hands;
        showLobby();
        ASSERT_NE(lobby->popups().ratingPopup(), nullptr);
        EXPECT_EQ(ex_cPopupType, kPopupRating);
        tap(lobby->popups().ratingPopup()->menu(), c.tag);
        EXPECT_EQ(lobby->popups().ratingPopup(), nullptr);
        EXPECT_EQ(ex_cPopupType, 0);
        EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());
        EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());
        const auto store = hostCalls.callsNamed("doGameCall");
        ASSERT_EQ(store.size(), c.storeCalls);
        if (!store.empty()) {
            ASSERT_EQ(store[0].arguments.size(), 1u);
            EXPECT_EQ(store[0].arguments[0], host::HostValue{std::string("com.norvela.zentavo")});
        }
        // Written to the file, not only held.
        ex_cInfo[kInfoHandsPlayed] = 55;
        ex_cInfo[kInfoRatingStage] = 55;
        ASSERT_TRUE(infoRead());
        EXPECT_EQ(ex_cInfo[kInfoHandsPlayed], c.handsAfter);
        EXPECT_EQ(ex_cInfo[kInfoRatingStage], c.stageAfter);
    }
}

TEST_F(LobbyFixture, BackKeyDeclinesTheRatingRequestBeforeTheBuyInMessage) {
    ex_bTableSetting = 1;
    ex_cInfo[kInfoHandsPlayed] = 3;
    showLobby();
    ASSERT_NE(lobby->popups().ratingPopup(), nullptr);
    EXPECT_EQ(lobby->popups().buyInPopup(), nullptr) << "it waits for the answer";
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // stopped for the buy-in message

    backKey();
    EXPECT_EQ(lobby->popups().ratingPopup(), nullptr);
    EXPECT_EQ(ex_cInfo[kInfoRatingStage], 1);
    EXPECT_NE(lobby->popups().buyInPopup(), nullptr);
    EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());  // the buy-in message is still up

    backKey();
    EXPECT_EQ(lobby->popups().buyInPopup(), nullptr);
    EXPECT_TRUE(lobby->board().isOpen());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(ex_nBuyinViewCount, 1);
}

// The rating request and the buy-in message due on the same entry, tapped as a person taps: each
// tap reaches only the message in sight, and nothing beneath it.
TEST_F(LobbyFixture, TapsOnTheEntryMessagesReachOnlyTheMessageInSight) {
    ex_bTableSetting = 1;
    ex_cInfo[kInfoHandsPlayed] = 3;
    showLobby();
    const std::string lobbyScreen = screen();
    MessagePopup* rating = lobby->popups().ratingPopup();
    ASSERT_NE(rating, nullptr);
    ASSERT_EQ(messagePopups(lobby).size(), 1u);
    const engine::Vec2 ok = centre(rating->menu()->itemByTag(MessagePopup::kTagYes));

    tap(rating->panel());  // on the message, off its buttons
    EXPECT_EQ(lobby->popups().ratingPopup(), rating);
    tap(rating->menu(), MessagePopup::kTagNo);
    EXPECT_TRUE(hostCalls.callsNamed("doGameCall").empty()) << "no store page for a no";
    EXPECT_EQ(ex_cInfo[kInfoRatingStage], 1);
    MessagePopup* buyIn = lobby->popups().buyInPopup();
    ASSERT_NE(buyIn, nullptr);
    EXPECT_EQ(ex_cPopupType, kPopupBuyIn);

    tapAtScene(ok);  // where the rating's Yes was: the buy-in message's panel takes it
    tap(buyIn->panel());
    EXPECT_EQ(lobby->popups().buyInPopup(), buyIn);
    EXPECT_FALSE(lobby->board().isOpen());
    tap(buyIn->menu(), MessagePopup::kTagYes);
    EXPECT_TRUE(lobby->board().isOpen());
    EXPECT_TRUE(messagePopups(lobby).empty());
    EXPECT_EQ(ex_cInfo[kInfoRatingStage], 1);
    EXPECT_EQ(screen(), lobbyScreen) << "no table entered";
}

TEST_F(LobbyFixture, FreeChipsMessageClosesByBackKeyAsByItsOk) {
    ex_bFreeCharge = 1;
    showLobby();
    ASSERT_NE(lobby->popups().freeChipsPopup(), nullptr);
    EXPECT_EQ(hostCalls.callsNamed("doMiddleAdOn").size(), 1u);
    backKey();
    EXPECT_EQ(lobby->popups().freeChipsPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());
    EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());
}

TEST_F(LobbyFixture, ATouchOutsideAPopupsButtonsChangesNothing) {
    showLobby();
    backKey();
    FinishPopup* popup = lobby->popups().quitPopup();
    ASSERT_NE(popup, nullptr);
    hostCalls.clear();
    // The lobby's own buttons under the backdrop, clear of the popup's row of buttons (the
    // bottom tiles lie under it), and the empty panel.
    tap(lobby->bars().mainMenu(), kLobbyPlay);
    tap(lobby->bars().topMenu(), kLobbyTopChips);
    tap(lobby->bars().bottomMenu(), kLobbyBottomPanel);
    tapAt(360, 380);
    EXPECT_EQ(lobby->popups().quitPopup(), popup);
    EXPECT_EQ(ex_cPopupType, kPopupQuit);
    EXPECT_FALSE(lobby->board().isOpen());
    EXPECT_FALSE(lobby->shopBoard().isOpen());
    EXPECT_EQ(lobby->slide().state(), kSlideClosed);
    for (const auto& call : hostCalls.calls()) {
        ADD_FAILURE() << call.name;
    }
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_TRUE(lobby->popups().dimLayer()->isVisible());
}

TEST_F(LobbyFixture, AReportFromAPopupTheLobbyDoesNotHoldRemovesNothing) {
    ex_bFreeCharge = 1;
    showLobby();
    MessagePopup* held = lobby->popups().freeChipsPopup();
    ASSERT_NE(held, nullptr);
    std::unique_ptr<MessagePopup> stranger = MessagePopup::create(lobby, MessagePopup::kButtonsOk, 4, 48);
    ASSERT_NE(stranger, nullptr);
    stranger->MessagePopupYes();
    stranger->MessagePopupClose();
    stranger->MessagePopupNo();
    std::unique_ptr<FinishPopup> strangerQuit = FinishPopup::create(lobby);
    ASSERT_NE(strangerQuit, nullptr);
    strangerQuit->FinishPopupClose();
    lobby->FinishPopupClose(nullptr);
    lobby->MessagePopupYes(nullptr);
    frames(1);

    EXPECT_EQ(lobby->popups().freeChipsPopup(), held);
    EXPECT_EQ(held->parent(), lobby);
    EXPECT_EQ(messagePopups(lobby).size(), 1u);
    EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());
    EXPECT_TRUE(lobby->popups().dimLayer()->isVisible());
    // The one it holds still closes it.
    tap(held->menu(), MessagePopup::kTagYes);
    EXPECT_EQ(lobby->popups().freeChipsPopup(), nullptr);
    EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());
}

// ---- the slide panel ----

TEST_F(LobbyFixture, SlidePanelSignsOutAndClosesBySwipeOrByTheStripBeside) {
    ex_cLogin = 1;
    showLobby();
    tap(lobby->bars().bottomMenu(), kLobbyBottomPanel);
    frames(31);
    ASSERT_EQ(lobby->slide().state(), kSlideOpen);
    EXPECT_FALSE(lobby->slide().menu()->itemByTag(kSlideSignIn)->isVisible());
    tap(lobby->slide().menu(), kSlideSignOut);
    EXPECT_EQ(hostCalls.callsNamed("doLogout").size(), 1u);
    EXPECT_EQ(ex_cLogin, 0);
    EXPECT_TRUE(lobby->slide().menu()->itemByTag(kSlideSignIn)->isVisible());
    EXPECT_FALSE(lobby->slide().menu()->itemByTag(kSlideSignOut)->isVisible());

    // A short swipe on the panel keeps it open; a long one closes it.
    queueTouch(engine::InputEvent::Type::TouchBegan, {300, 640});
    frames(1);
    queueTouch(engine::InputEvent::Type::TouchEnded, {400, 640});
    frames(31);
    EXPECT_EQ(lobby->slide().state(), kSlideOpen);
    queueTouch(engine::InputEvent::Type::TouchBegan, {300, 640});
    frames(1);
    queueTouch(engine::InputEvent::Type::TouchEnded, {430, 640});
    frames(31);
    EXPECT_EQ(lobby->slide().state(), kSlideClosed);

    tap(lobby->bars().bottomMenu(), kLobbyBottomPanel);
    frames(31);
    ASSERT_EQ(lobby->slide().state(), kSlideOpen);
    tapAt(100, 640);  // the strip of lobby left of the panel
    frames(31);
    EXPECT_EQ(lobby->slide().state(), kSlideClosed);
    EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());
}

// ---- the shop board ----

TEST_F(LobbyFixture, ShopBoardBuysThroughTheHostAndCloses) {
    showLobby();
    tap(lobby->bars().mainMenu(), kLobbyShop);
    ASSERT_TRUE(lobby->shopBoard().isOpen());
    tap(lobby->shopBoard().menu(), kShopFirstPack + 2);
    const auto charges = hostCalls.callsNamed("doCharge");
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].arguments.size(), 1u);
    EXPECT_FALSE(lobby->shopBoard().isOpen());
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_TRUE(lobby->bars().topMenu()->isEnabled());
}

// ---- entry, sound and leaving ----

TEST_F(LobbyFixture, EntryMessagesComeInTheirOrder) {
    struct Case {
        const char* name;
        std::int8_t freeChips;
        std::int8_t tableSetting;
        std::int8_t stage;
        std::int8_t hands;
        std::vector<int> messages;  // in the order they open, one at a time
        int kind;                   // ex_cPopupType while the first is open
    };
    const Case cases[] = {
        {"free chips suppress the rest", 1, 1, 0, 5, {kMessageFreeChipsReceived}, kPopupFreeChips},
        {"rating before buy-in", 0, 1, 0, 3, {kMessageRatingRequest, kMessageNotEnoughBuyIn}, kPopupRating},
        {"a first no waits for ten hands", 0, 0, 1, 9, {}, 0},
        {"a first no returns after ten", 0, 0, 1, 10, {kMessageRatingRequest}, kPopupRating},
        {"finished rating never returns", 0, 0, 2, 100, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ex_bFreeCharge = c.freeChips;
        ex_bTableSetting = c.tableSetting;
        ex_cInfo[kInfoRatingStage] = c.stage;
        ex_cInfo[kInfoHandsPlayed] = c.hands;
        {
            engine::ScopedLogCapture log;
            showLobby();
            EXPECT_TRUE(log.lines().empty());
        }
        EXPECT_EQ(ex_cPopupType, c.kind);
        EXPECT_EQ(lobby->popups().dimLayer()->isVisible(), !c.messages.empty());
        EXPECT_EQ(ex_bFreeCharge, 0);
        EXPECT_EQ(ex_bTableSetting, c.freeChips != 0 ? c.tableSetting : 0);

        // One at a time, each closed by its Ok (the rating request's Yes); the next opens then.
        std::vector<std::string> texts;
        for (std::vector<MessagePopup*> shown = messagePopups(lobby); !shown.empty();
             shown = messagePopups(lobby)) {
            ASSERT_EQ(shown.size(), 1u) << "one message hides no other";
            EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());
            texts.push_back(shown.front()->text()->string());
            tap(shown.front()->menu(), MessagePopup::kTagYes);
        }
        std::vector<std::string> expected;
        for (int message : c.messages) {
            expected.push_back(languageMessage(message));
        }
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(ex_cPopupType, 0);
        // The buy-in message leads to the board; otherwise the lobby is back as it was.
        const bool boardAfter = c.freeChips == 0 && c.tableSetting != 0;
        EXPECT_EQ(lobby->board().isOpen(), boardAfter);
        EXPECT_EQ(lobby->popups().dimLayer()->isVisible(), boardAfter);
        EXPECT_EQ(lobby->bars().mainMenu()->isEnabled(), !boardAfter);
        ex_cPopupType = 0;
    }
}

TEST_F(LobbyFixture, LobbyPlaysItsMusicAndStopsItWhenLeft) {
    showLobby();
    EXPECT_EQ(audio.musicName(), "sound/bgm.ogg");
    EXPECT_TRUE(audio.musicLoops());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    lobby->Pre_ReplaceScene();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(lobby->hasLeft());
    // The timer has stopped: the play pictures no longer alternate.
    const bool first = lobby->bars().playPicture(0)->isVisible();
    ticks(5);
    EXPECT_EQ(lobby->bars().playPicture(0)->isVisible(), first);
}

TEST_F(LobbyFixture, SoundOffKeepsTheLobbySilent) {
    ex_cInfo[kInfoSound] = 0;
    showLobby();
    openBoard();
    tap(lobby->board().menu(), kBoardPlus);
    tapSlider(1.0f);
    tap(lobby->board().menu(), kBoardClose);
    tap(lobby->bars().mainMenu(), kLobbyShop);
    tap(lobby->shopBoard().menu(), kShopClose);
    ticks(10);
    EXPECT_EQ(audio.count(Call::PlayEffect), 0u);
    EXPECT_EQ(audio.count(Call::PlayMusic), 0u);
}

TEST_F(LobbyFixture, PlayPicturesAlternateEveryThreeTicks) {
    showLobby();
    std::string seen;
    for (int i = 0; i < 12; ++i) {
        ticks(1);
        seen += lobby->bars().playPicture(0)->isVisible() ? '0' : '1';
        EXPECT_NE(lobby->bars().playPicture(0)->isVisible(), lobby->bars().playPicture(1)->isVisible());
    }
    EXPECT_EQ(seen, "001110001110");
}

}  // namespace

// ---- the host's news, taken by the lobby's timer ----

TEST_F(LobbyFixture, HostMessagesAreTakenOneATickAndPurchasesShowOnTheNextTick) {
    clearMessages();
    showLobby();
    setMessage(103, 1);
    setMessage(50, 9);  // another code: dropped, the buttons follow the sign-in state
    setMessage(103, 0);
    ticks(1);
    EXPECT_EQ(ex_cLogin, 1);
    EXPECT_TRUE(lobby->slide().menu()->itemByTag(kSlideSignOut)->isVisible());
    EXPECT_EQ(getMessageCount(), 2);
    ticks(1);
    EXPECT_EQ(ex_cLogin, 1);
    EXPECT_EQ(getMessageCount(), 1);
    ticks(1);
    EXPECT_EQ(ex_cLogin, 0);
    EXPECT_TRUE(lobby->slide().menu()->itemByTag(kSlideSignIn)->isVisible());
    EXPECT_FALSE(lobby->slide().menu()->itemByTag(kSlideSignOut)->isVisible());
    EXPECT_EQ(getMessageCount(), 0);

    const std::string before = lobby->bars().topMoneyLabel()->string();
    setMoneyCharge(5000);
    EXPECT_EQ(ex_lMyMoney, 1000 + 5000);
    ex_lMyMoney = 0;
    ASSERT_TRUE(moneyInfoRead());
    EXPECT_EQ(ex_lMyMoney, 6000) << "written at once";
    ticks(1);
    EXPECT_NE(lobby->bars().topMoneyLabel()->string(), before) << "and shown on the next tick";
}

// ---- the special offer (popup kind 7) and the shop panel every shop shows ----

namespace {

// The offer as the lobby shows it: the buy-in message's Ok on its second showing of a run, for a
// player who has seen the rating request.
class LobbyOffer : public LobbyFixture {
protected:
    void openOffer() {
        ex_cInfo[kInfoRatingStage] = 2;
        ex_nBuyinViewCount = 1;
        ex_bTableSetting = 1;
        showLobby();
        ASSERT_NE(lobby->popups().buyInPopup(), nullptr);
        tap(lobby->popups().buyInPopup()->menu(), MessagePopup::kTagYes);
        ASSERT_TRUE(lobby->popups().isOpen(kPopupOffer));
        ASSERT_NE(lobby->popups().offerPopup(), nullptr);
    }
    [[nodiscard]] std::size_t offersShown() const {
        std::size_t n = 0;
        for (const auto& child : lobby->children()) {
            n += dynamic_cast<EventPopup*>(child.get()) != nullptr ? 1 : 0;
        }
        return n;
    }
};

TEST_F(LobbyOffer, OpensAsKindSevenAndItsBuySellsPackFiveAndRestoresTheLobby) {
    openOffer();
    EXPECT_EQ(ex_cPopupType, kPopupOffer);
    EXPECT_FALSE(lobby->board().isOpen());
    EXPECT_TRUE(lobby->popups().dimLayer()->isVisible());
    EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());
    tap(lobby->popups().offerPopup()->buyButton());
    const auto charges = hostCalls.callsNamed("doCharge");
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].arguments.at(0), host::HostValue{std::int32_t{5}});
    EXPECT_EQ(offersShown(), 0u);
    EXPECT_FALSE(lobby->popups().isOpen(kPopupOffer));
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_FALSE(lobby->board().isOpen());
    EXPECT_TRUE(lobby->bars().mainMenu()->isEnabled());
    EXPECT_FALSE(lobby->popups().dimLayer()->isVisible());
}

TEST_F(LobbyOffer, CloseAndTheBackKeyTakeItDownAndOpenTheBoard) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close");
        openOffer();
        if (byBackKey) {
            backKey();
        } else {
            tap(lobby->popups().offerPopup()->closeButton());
        }
        EXPECT_EQ(offersShown(), 0u);
        EXPECT_EQ(lobby->popups().offerPopup(), nullptr);
        EXPECT_TRUE(lobby->board().isOpen());
        EXPECT_TRUE(hostCalls.callsNamed("doCharge").empty());
        ex_cPopupType = 0;
    }
}

TEST_F(LobbyOffer, AReportFromAnOfferTheLobbyDoesNotHoldRemovesNothing) {
    openOffer();
    EventPopup* held = lobby->popups().offerPopup();
    std::unique_ptr<EventPopup> stranger = EventPopup::create(lobby);
    stranger->EventBuyMoney();
    stranger->EventPopupClose();
    lobby->EventPopupClose(nullptr);
    frames(1);
    EXPECT_EQ(lobby->popups().offerPopup(), held);
    EXPECT_EQ(offersShown(), 1u);
    EXPECT_EQ(ex_cPopupType, kPopupOffer);
    EXPECT_FALSE(lobby->bars().mainMenu()->isEnabled());
    EXPECT_FALSE(lobby->board().isOpen());
}

// The lobby's board, the shop popup and the out-of-chips screen's shop are one panel: the same
// pictures in the same places, rows rising from row 0 at the bottom, each price on its Buy.
TEST_F(LobbyFixture, EveryShopShowsTheSamePanel) {
    setChargePrices("$1|$2|$3|$4|$5|$6");
    showLobby();
    struct Place {
        std::string image;
        engine::Vec2 at;
        int z;
    };
    auto places = [](const ShopPanel& panel) {
        std::vector<Place> out;
        auto add = [&out](engine::Node* node, const std::string& image) {
            const engine::Rect box = node->worldBoundingBox();
            out.push_back({image,
                           {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2},
                           node->localZOrder()});
        };
        add(panel.board, panel.board->imageName());
        add(panel.listFrame, panel.listFrame->imageName());
        add(panel.title, panel.title->imageName());
        add(panel.closeButton, panel.closeButton->normalImage());
        for (std::size_t i = 0; i < panel.rows.size(); ++i) {
            add(panel.rows[i], panel.rows[i]->imageName());
            add(panel.buyButtons[i], panel.buyButtons[i]->normalImage());
            add(panel.priceLabels[i], panel.priceLabels[i]->string());
        }
        return out;
    };
    const std::vector<Place> lobbyShop = places(lobby->shopBoard().panel());
    std::unique_ptr<ShopPopup> popup = ShopPopup::create(nullptr);
    std::unique_ptr<engine::Scene> allin = AllinLayer::createScene({});
    const auto* screen = dynamic_cast<AllinLayer*>(allin->children().front().get());
    ASSERT_NE(screen, nullptr);
    for (const std::vector<Place>& other : {places(popup->panel()), places(screen->popups().shop())}) {
        ASSERT_EQ(other.size(), lobbyShop.size());
        for (std::size_t i = 0; i < other.size(); ++i) {
            SCOPED_TRACE(lobbyShop[i].image);
            EXPECT_EQ(other[i].image, lobbyShop[i].image);
            EXPECT_FLOAT_EQ(other[i].at.x, lobbyShop[i].at.x);
            EXPECT_FLOAT_EQ(other[i].at.y, lobbyShop[i].at.y);
            EXPECT_EQ(other[i].z, lobbyShop[i].z);
        }
    }
    const ShopPanel& shop = lobby->shopBoard().panel();
    for (std::size_t i = 0; i + 1 < shop.rows.size(); ++i) {
        EXPECT_FLOAT_EQ(shop.rows[i + 1]->position().y - shop.rows[i]->position().y, 156.0f);
        EXPECT_EQ(shop.priceLabels[i]->position(), shop.buyButtons[i]->position());
        char price[16];
        std::snprintf(price, sizeof price, "$%zu", i + 1);  // GCC 12 warns wrongly on "$" + string
        EXPECT_EQ(shop.priceLabels[i]->string(), price);
    }
    EXPECT_GT(shop.priceLabels[0]->localZOrder(), shop.menu->localZOrder());
    EXPECT_GT(shop.menu->localZOrder(), lobby->popups().dimLayer()->localZOrder());
}

// A purchase asked for in the lobby's shop lands through the host's news after the board closed:
// once, in the file at once and on the lobby's bankroll at its next tick.
TEST_F(LobbyFixture, AShopPurchaseLandsOnceAfterTheBoardClosed) {
    ex_lMyMoney = 500;
    showLobby();
    tap(lobby->bars().mainMenu(), kLobbyShop);
    tap(lobby->shopBoard().menu(), kShopFirstPack + 1);
    ASSERT_FALSE(lobby->shopBoard().isOpen());
    setMoneyCharge(60000);
    ticks(3);
    EXPECT_EQ(ex_lMyMoney, 60500);
    EXPECT_EQ(lobby->bars().topMoneyLabel()->string(), "60,500");
    EXPECT_EQ(ex_cCharge, 0);
}

}  // namespace
