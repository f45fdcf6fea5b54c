#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "engine/Image.h"
#include "engine/ImagePrefetch.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "host/CrossCalls.h"
#include "promo/CrossManager.h"
#include "screens/MoreManager.h"
#include "shell/ScreenRouter.h"
#include "shell/TableOpening.h"
#include "table/AllinLuck.h"

namespace {

using testsupport::LobbyFixture;

TEST_F(LobbyFixture, RouterOpensTheLobbyAfterATableAndForItsScene) {
    ScreenRouter router("lobby", 0, "");
    EXPECT_EQ(router.firstScene()->screenName(), "MainLayer");
    EXPECT_EQ(router.afterTable(TableExit::Lobby, 9)->screenName(), "MainLayer");
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(router.afterTable(TableExit::OutOfChips, 5)->screenName(), "AllinLayer");
        EXPECT_TRUE(log.lines().empty());
    }
    ex_lMyMoney = 1000;
    EXPECT_EQ(router.afterTable(TableExit::OtherTable, 5)->screenName(), "Zentavo5Layer");
}

TEST_F(LobbyFixture, ATableOfASizeTheGameHasNotIsRefusedAndBuysNothingIn) {
    ex_lMyMoney = 1000;
    for (const int seats : {0, 6, 7, 10}) {
        SCOPED_TRACE(seats);
        engine::ScopedLogCapture log;
        EXPECT_EQ(openTable(seats, 0, TableServices{}), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(ex_lMyMoney, 1000);
        EXPECT_EQ(ex_lMyInGameMoney, 0);
        ScreenRouter router("lobby", 0, "");
        EXPECT_EQ(router.afterTable(TableExit::OtherTable, seats)->screenName(), "MainLayer");
    }
    for (const TableKind& kind : tableKinds()) {
        EXPECT_EQ(openTable(kind.config->seatCount, 0, TableServices{})->screenName(),
                  kind.config->seatCount == 9 ? "Zentavo9Layer" : "Zentavo5Layer");
        EXPECT_EQ(ex_nMaxPlayer, kind.config->seatCount);
    }
}

TEST_F(LobbyFixture, RouterLobbyOpensTablesWithTheRoutersServices) {
    ScreenRouter router("", 0, "");
    const LobbyServices wired = router.lobbyServices();
    EXPECT_TRUE(static_cast<bool>(wired.table.nextScreen));
    EXPECT_TRUE(static_cast<bool>(wired.openOutOfChips));
    ASSERT_TRUE(static_cast<bool>(wired.openBonusGame));
    EXPECT_EQ(wired.openBonusGame(true)->screenName(), "BonusLayer");
}

// The desktop's lobby shows the statistics for the game service's boards, and every hand the
// router's tables settle and every bonus collected is counted in them.
TEST_F(LobbyFixture, RouterWiresTheStatisticsToTheLobbyTablesAndBonusGame) {
    ScreenRouter router("stats", 0, "");
    EXPECT_EQ(router.firstScene()->screenName(), "StatsLayer");
    const LobbyServices wired = router.lobbyServices();
    ASSERT_TRUE(wired.openStatistics);
    EXPECT_EQ(wired.openStatistics()->screenName(), "StatsLayer");
    ASSERT_TRUE(wired.table.handSettled);
    HandOutcome outcome;
    outcome.stakeRow = 4;
    outcome.player.dealtIn = true;
    outcome.player.net = -30;
    wired.table.handSettled(outcome);
    EXPECT_EQ(playerStats().row(4).hands, 1);
    EXPECT_EQ(playerStats().total().net, -30);
}

TEST_F(LobbyFixture, RouterLeadsTheLogoToTheDailyBonusOrTheLobby) {
    ScreenRouter router("", 0, "");
    EXPECT_EQ(router.firstScene()->screenName(), "LogoLayer");
    EXPECT_EQ(router.afterLogo(LogoLayer::Next::DailyBonus)->screenName(), "BonusLayer");
    EXPECT_EQ(router.afterLogo(LogoLayer::Next::Lobby)->screenName(), "MainLayer");
    EXPECT_EQ(ScreenRouter("bonus", 0, "").firstScene()->screenName(), "BonusLayer");
}

TEST_F(LobbyFixture, RouterOpensTheOutOfChipsScreenForItsSceneAndForPlayWithoutChips) {
    ScreenRouter router("allin", 0, "");
    EXPECT_EQ(router.firstScene()->screenName(), "AllinLayer");
    const LobbyServices wired = router.lobbyServices();
    ASSERT_TRUE(static_cast<bool>(wired.openOutOfChips));
    EXPECT_EQ(wired.openOutOfChips()->screenName(), "AllinLayer");
    const std::vector<std::string> pictures = router.firstScreenPictures();
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "allin/Free.webp"), pictures.end());
}

// Every start screen leads to the lobby: once it is built, what it did not take is let go, so the
// options' and the day's bonus pictures do not stay in memory beside it.
TEST_F(LobbyFixture, RouterLetsThePicturesTheLobbyDidNotTakeGo) {
    const std::vector<std::string> lobbyFolders = {"title", "titleani", "setting", "shop", "common"};
    ScreenRouter router("lobby", 0, "");
    EXPECT_EQ(router.firstScreenPictures(), engine::assetFolderPictures(lobbyFolders));
    const std::vector<std::string> elsewhere = engine::assetFolderPictures({"option", "bonusgame"});
    ASSERT_FALSE(elsewhere.empty());
    engine::prefetchImages(elsewhere);
    const std::unique_ptr<engine::Scene> lobby = router.firstScene();
    for (const std::string& name : elsewhere) {
        EXPECT_FALSE(engine::takePrefetchedImage(name).has_value()) << name;
    }
    engine::finishImagePrefetch();
}

// Without a ready list the more-games screen gives way to the lobby; the logo's way
// to the more-games screen switches the promotions off first, so none waits behind it.
TEST_F(LobbyFixture, RouterWithAFeedThatIsNotReadyKeepsToTheLobby) {
    engine::KeyValueStore store(dir.file("promo.json"));
    store.setBool(kCrossOnKey, true);
    store.setInt(kCrossCountKey, 2);
    store.setInt(kCrossIndexKey, 1);
    CrossManager cross(store);
    MoreServices idle;
    idle.cacheDirectory = dir.path() + "/";
    MoreManager more(idle);
    ScreenRouter router("", 0, "");
    router.setMoreGames(&more);
    router.setPromotions(&cross);

    const LobbyServices wired = router.lobbyServices();
    ASSERT_TRUE(static_cast<bool>(wired.moreGamesReady));
    EXPECT_FALSE(wired.moreGamesReady());
    EXPECT_EQ(wired.cross, &cross);
    EXPECT_EQ(router.moreGames()->screenName(), "MainLayer");

    // A promotion on disk that the lobby would show, but for the logo's way.
    engine::Image picture;
    picture.width = 8;
    picture.height = 8;
    picture.pixels.assign(256, 255);
    ASSERT_TRUE(engine::writePng(dir.file("promo.png"), picture));
    store.setBool(kCrossOnKey, true);
    store.setInt(kCrossCountKey, 1);
    store.setInt(kCrossIndexKey, 0);
    store.setString(crossUrlKey(0), "http://cdn.example/promo.png");
    std::unique_ptr<engine::Scene> next = router.afterLogo(LogoLayer::Next::MoreGames);
    ASSERT_EQ(next->screenName(), "MainLayer");
    EXPECT_FALSE(dynamic_cast<MainLayer*>(next->children().front().get())->cross().isShowing());
    EXPECT_FALSE(cross.getCrossOn());
    EXPECT_EQ(cross.getCrossCnt(), 0);
    EXPECT_EQ(cross.getCrossIndex(), 0);

    // Without a feed the lobby is given no more-games hooks at all.
    EXPECT_FALSE(static_cast<bool>(ScreenRouter("", 0, "").lobbyServices().moreGamesReady));
}

// The router's tables report every all-in's luck to the player's statistics (rounded to whole
// chips, by the table's stakes row); a hand the player was not in counts for nobody.
TEST_F(LobbyFixture, RouterCountsThePlayersAllinLuckInTheStatistics) {
    ScreenRouter router("lobby", 0, "");
    ASSERT_TRUE(static_cast<bool>(router.services().allinLuck));
    HandLuck mine;
    mine.handNumber = 12;
    mine.userLive = true;
    mine.stakeRow = 3;
    mine.luckChips = -124.6;
    mine.luckBigBlinds = -6.23;
    router.services().allinLuck(mine);
    HandLuck others = mine;
    others.userLive = false;
    others.luckChips = 0;
    router.services().allinLuck(others);
    EXPECT_EQ(playerStats().row(3).allinHands, 1);
    EXPECT_EQ(playerStats().row(3).allinLuck, -125);
    EXPECT_EQ(playerStats().total().allinLuck, -125);
    EXPECT_EQ(playerStats().row(2).allinHands, 0);
}

}  // namespace
