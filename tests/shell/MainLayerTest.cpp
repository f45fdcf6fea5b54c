#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "LobbyFixture.h"
#include "app/HostEvents.h"
#include "app/PlayerState.h"
#include "app/shell/MainLayer.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "host/MessageQueue.h"

namespace {

using testsupport::LobbyFixture;
using Call = engine::HeadlessAudio::Call;

constexpr std::int64_t kNow = 1767268800;  // the fixture's clock: 2026-01-01 12:00:00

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
        EXPECT_EQ(lobby->stakePosition(), c.savedPosition);
        tap(lobby->boardMenu(), c.tag);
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

TEST_F(LobbyFixture, BoardShowsTheChosenRowAndOffersTheShopWhenTheBankrollIsShort) {
    ex_cInfo[kInfoStakePosition] = 100;
    ex_lMyMoney = 39999;  // row 9 asks for 40000 at least
    showLobby();
    openBoard();
    EXPECT_EQ(lobby->blindsLabel()->string(), "2K / 4K");
    EXPECT_EQ(lobby->buyInLabel()->string(), "40K / 800K");
    engine::MenuItemImage* nine = lobby->boardMenu()->itemByTag(kBoardNineSeats);
    EXPECT_FALSE(nine->isVisible());
    EXPECT_FALSE(lobby->boardMenu()->itemByTag(kBoardFiveSeats)->isVisible());
    EXPECT_TRUE(lobby->boardMenu()->itemByTag(kBoardShop)->isVisible());

    // The hidden table button takes no tap.
    tap(nine);
    frames(1);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_EQ(ex_lMyMoney, 39999);

    tap(lobby->boardMenu(), kBoardShop);
    EXPECT_FALSE(lobby->boardOpen());
    EXPECT_TRUE(lobby->shopOpen());
    EXPECT_EQ(ex_cPopupType, kPopupShop);
}

TEST_F(LobbyFixture, MinusReachesZeroAndPlusStopsAtTheTop) {
    ex_cInfo[kInfoStakePosition] = 20;
    showLobby();
    openBoard();
    audio.clear();
    tap(lobby->boardMenu(), kBoardMinus);
    tap(lobby->boardMenu(), kBoardMinus);
    EXPECT_EQ(lobby->stakePosition(), 0);
    EXPECT_EQ(lobby->stakeSlider()->percent(), 0);
    EXPECT_EQ(lobby->blindsLabel()->string(), "1 / 2");  // position 0 is the first row
    tap(lobby->boardMenu(), kBoardMinus);
    EXPECT_EQ(lobby->stakePosition(), 0);
    // Minus and plus have their own sounds instead of the button's.
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sound/moneydown.ogg", "sound/moneydown.ogg",
                                                               "sound/moneydown.ogg"}));

    for (int i = 0; i < 12; ++i) {
        tap(lobby->boardMenu(), kBoardPlus);
    }
    EXPECT_EQ(lobby->stakePosition(), 100);
    EXPECT_EQ(lobby->stakeSlider()->percent(), 100);
    EXPECT_EQ(lobby->blindsLabel()->string(), "2K / 4K");
}

TEST_F(LobbyFixture, AStakePositionOfZeroIsSavedAndTheNextLobbyMakesItTen) {
    ex_cInfo[kInfoStakePosition] = 10;
    showLobby();
    openBoard();
    tap(lobby->boardMenu(), kBoardMinus);
    tap(lobby->boardMenu(), kBoardFiveSeats);
    frames(1);
    EXPECT_EQ(ex_cInfo[kInfoStakePosition], 0);
    EXPECT_EQ(ex_lSmallBlindBet, 1);

    showLobby();
    EXPECT_EQ(lobby->stakePosition(), 10);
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
        tap(lobby->boardMenu(), kBoardNineSeats);
        frames(1);
        EXPECT_EQ(ex_lSmallBlindBet, c.smallBlind);
        EXPECT_EQ(ex_cInfo[kInfoGrade], c.grade);  // the lobby reads the byte, it does not repair it
    }
}

TEST_F(LobbyFixture, PlayWithoutTheLowestBuyInGoesToTheOutOfChipsScreen) {
    ex_lMyMoney = 19;
    ex_bYouTubeShow = 1;
    showLobby();
    tap(lobby->mainMenu(), kLobbyPlay);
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
    queueTap(centre(lobby->boardMenu()->itemByTag(kBoardNineSeats)));
    queueTap(centre(lobby->boardMenu()->itemByTag(kBoardFiveSeats)));
    queueTap(centre(lobby->mainMenu()->itemByTag(kLobbyBonus)));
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
    lobby->boardMenu()->setVisible(true);  // even if it were drawn, its menu is off
    tap(lobby->boardMenu(), kBoardFiveSeats);
    frames(1);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_EQ(ex_lMyInGameMoney, 0);
}

// ---- the bonus button ----

TEST_F(LobbyFixture, BonusButtonStartsTheCoolDownAndOpensTheBonusGame) {
    showLobby();
    tap(lobby->mainMenu(), kLobbyBonus);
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
    tap(lobby->mainMenu(), kLobbyBonus);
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
    {"clock moved back 100 s", kNow + 100, true, "11:40"},
    {"clock moved back a week", kNow + 7 * 86400, true, "99:59"},
    {"start far in the future", std::int64_t{1} << 62, true, "99:59"},
    {"over", kNow - 600, false, nullptr},
    {"clock far forward", kNow - (std::int64_t{1} << 32), false, nullptr},
};

TEST_F(LobbyFixture, CoolDownShowsASaneCountdownWhateverTheClockSays) {
    for (const CountdownCase& c : kCountdowns) {
        SCOPED_TRACE(c.name);
        writeCoolDownStart(ex_cTimeInfo, c.start);
        showLobby();
        EXPECT_EQ(lobby->bonusCover()->isVisible(), c.covered);
        if (c.covered) {
            EXPECT_EQ(lobby->countdownLabel()->string(), c.text);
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
    EXPECT_EQ(lobby->countdownLabel()->string(), "00:10");
    clock.advanceSeconds(4);
    ticks(1);
    EXPECT_EQ(lobby->countdownLabel()->string(), "00:06");
    clock.advanceSeconds(6);
    ticks(1);
    EXPECT_FALSE(lobby->bonusCover()->isVisible());
    EXPECT_EQ(lobby->coolDownStart(), 0);
    ASSERT_TRUE(timeInfoRead());
    EXPECT_EQ(readCoolDownStart(ex_cTimeInfo), 0);
}

TEST_F(LobbyFixture, BonusTouchDuringTheCoolDownBlinksTheCountdown) {
    writeCoolDownStart(ex_cTimeInfo, kNow - 100);
    showLobby();
    ticks(30);
    EXPECT_TRUE(lobby->countdownLabel()->isVisible());  // no blinking without a touch
    // The cover lies over the bonus button; the touch reaches the button under it.
    tapAtScene(centre(lobby->bonusCover()));
    std::string shown;
    for (int i = 0; i < 24; ++i) {
        ticks(1);
        shown += lobby->countdownLabel()->isVisible() ? '+' : '-';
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

    tap(lobby->bottomMenu(), kLobbyBottomPanel);
    frames(31);  // 0.4 s of slide and 0.1 s of rest
    ASSERT_EQ(lobby->slideState(), kSlideOpen);
    backKey();
    frames(31);
    EXPECT_EQ(lobby->slideState(), kSlideClosed);
    EXPECT_TRUE(lobby->mainMenu()->isEnabled());

    openBoard();
    backKey();
    EXPECT_FALSE(lobby->boardOpen());
    EXPECT_TRUE(lobby->mainMenu()->isEnabled());
    EXPECT_FALSE(lobby->dimLayer()->isVisible());

    tap(lobby->topMenu(), kLobbyTopChips);
    ASSERT_TRUE(lobby->shopOpen());
    backKey();
    EXPECT_FALSE(lobby->shopOpen());
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_TRUE(lobby->mainMenu()->isEnabled());

    // Nothing open: the quit popup is asked for.
    engine::ScopedLogCapture log;
    backKey();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("popup 1"), std::string::npos);
}

TEST_F(LobbyFixture, BackKeyWhileThePanelMovesDoesNothing) {
    showLobby();
    tap(lobby->bottomMenu(), kLobbyBottomPanel);
    engine::ScopedLogCapture log;
    backKey();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(lobby->slideState(), kSlideMoving);
}

// ---- the slide panel ----

TEST_F(LobbyFixture, SlidePanelSignsOutAndClosesBySwipeOrByTheStripBeside) {
    ex_cLogin = 1;
    showLobby();
    tap(lobby->bottomMenu(), kLobbyBottomPanel);
    frames(31);
    ASSERT_EQ(lobby->slideState(), kSlideOpen);
    EXPECT_FALSE(lobby->slideMenu()->itemByTag(kSlideSignIn)->isVisible());
    tap(lobby->slideMenu(), kSlideSignOut);
    EXPECT_EQ(hostCalls.callsNamed("doLogout").size(), 1u);
    EXPECT_EQ(ex_cLogin, 0);
    EXPECT_TRUE(lobby->slideMenu()->itemByTag(kSlideSignIn)->isVisible());
    EXPECT_FALSE(lobby->slideMenu()->itemByTag(kSlideSignOut)->isVisible());

    // A short swipe on the panel keeps it open; a long one closes it.
    queueTouch(engine::InputEvent::Type::TouchBegan, {300, 640});
    frames(1);
    queueTouch(engine::InputEvent::Type::TouchEnded, {400, 640});
    frames(31);
    EXPECT_EQ(lobby->slideState(), kSlideOpen);
    queueTouch(engine::InputEvent::Type::TouchBegan, {300, 640});
    frames(1);
    queueTouch(engine::InputEvent::Type::TouchEnded, {430, 640});
    frames(31);
    EXPECT_EQ(lobby->slideState(), kSlideClosed);

    tap(lobby->bottomMenu(), kLobbyBottomPanel);
    frames(31);
    ASSERT_EQ(lobby->slideState(), kSlideOpen);
    tapAt(100, 640);  // the strip of lobby left of the panel
    frames(31);
    EXPECT_EQ(lobby->slideState(), kSlideClosed);
    EXPECT_FALSE(lobby->dimLayer()->isVisible());
}

// ---- the shop board ----

TEST_F(LobbyFixture, ShopBoardBuysThroughTheHostAndCloses) {
    showLobby();
    tap(lobby->mainMenu(), kLobbyShop);
    ASSERT_TRUE(lobby->shopOpen());
    tap(lobby->shopMenu(), kShopFirstPack + 2);
    const auto charges = hostCalls.callsNamed("doCharge");
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].arguments.size(), 1u);
    EXPECT_FALSE(lobby->shopOpen());
    EXPECT_EQ(ex_cPopupType, 0);
    EXPECT_TRUE(lobby->topMenu()->isEnabled());
}

// ---- entry, sound and leaving ----

TEST_F(LobbyFixture, EntryMessagesComeInTheirOrder) {
    struct Case {
        const char* name;
        std::int8_t freeChips;
        std::int8_t tableSetting;
        std::int8_t stage;
        std::int8_t hands;
        std::vector<std::string> popups;
    };
    const Case cases[] = {
        {"free chips suppress the rest", 1, 1, 0, 5, {"popup 4 (3, 4)"}},
        {"rating before buy-in", 0, 1, 0, 3, {"popup 6 (2, 7)", "popup 5 (3, 6)"}},
        {"a first no waits for ten hands", 0, 0, 1, 9, {}},
        {"a first no returns after ten", 0, 0, 1, 10, {"popup 6 (2, 7)"}},
        {"finished rating never returns", 0, 0, 2, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ex_bFreeCharge = c.freeChips;
        ex_bTableSetting = c.tableSetting;
        ex_cInfo[kInfoRatingStage] = c.stage;
        ex_cInfo[kInfoHandsPlayed] = c.hands;
        std::vector<std::string> popups;
        {
            engine::ScopedLogCapture log;
            showLobby();
            for (const std::string& line : log.lines()) {
                const auto at = line.find("popup ");
                if (at != std::string::npos) {
                    popups.push_back(line.substr(at, 14));
                }
            }
        }
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(ex_bFreeCharge, 0);
        EXPECT_EQ(ex_bTableSetting, c.freeChips != 0 ? c.tableSetting : 0);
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
    const bool first = lobby->playPicture(0)->isVisible();
    ticks(5);
    EXPECT_EQ(lobby->playPicture(0)->isVisible(), first);
}

TEST_F(LobbyFixture, SoundOffKeepsTheLobbySilent) {
    ex_cInfo[kInfoSound] = 0;
    showLobby();
    openBoard();
    tap(lobby->boardMenu(), kBoardPlus);
    tapSlider(1.0f);
    tap(lobby->boardMenu(), kBoardClose);
    tap(lobby->mainMenu(), kLobbyShop);
    tap(lobby->shopMenu(), kShopClose);
    ticks(10);
    EXPECT_EQ(audio.count(Call::PlayEffect), 0u);
    EXPECT_EQ(audio.count(Call::PlayMusic), 0u);
}

TEST_F(LobbyFixture, PlayPicturesAlternateEveryThreeTicks) {
    showLobby();
    std::string seen;
    for (int i = 0; i < 12; ++i) {
        ticks(1);
        seen += lobby->playPicture(0)->isVisible() ? '0' : '1';
        EXPECT_NE(lobby->playPicture(0)->isVisible(), lobby->playPicture(1)->isVisible());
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
    EXPECT_TRUE(lobby->slideMenu()->itemByTag(kSlideSignOut)->isVisible());
    EXPECT_EQ(getMessageCount(), 2);
    ticks(1);
    EXPECT_EQ(ex_cLogin, 1);
    EXPECT_EQ(getMessageCount(), 1);
    ticks(1);
    EXPECT_EQ(ex_cLogin, 0);
    EXPECT_TRUE(lobby->slideMenu()->itemByTag(kSlideSignIn)->isVisible());
    EXPECT_FALSE(lobby->slideMenu()->itemByTag(kSlideSignOut)->isVisible());
    EXPECT_EQ(getMessageCount(), 0);

    const std::string before = lobby->topMoneyLabel()->string();
    setMoneyCharge(5000);
    EXPECT_EQ(ex_lMyMoney, 1000 + 5000);
    ex_lMyMoney = 0;
    ASSERT_TRUE(moneyInfoRead());
    EXPECT_EQ(ex_lMyMoney, 6000) << "written at once";
    ticks(1);
    EXPECT_NE(lobby->topMoneyLabel()->string(), before) << "and shown on the next tick";
}
