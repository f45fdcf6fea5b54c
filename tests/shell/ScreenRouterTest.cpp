#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/PlayerState.h"
#include "app/shell/ScreenRouter.h"
#include "engine/Log.h"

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

TEST_F(LobbyFixture, RouterLobbyOpensTablesWithTheRoutersServices) {
    ScreenRouter router("", 0, "");
    const LobbyServices wired = router.lobbyServices();
    EXPECT_TRUE(static_cast<bool>(wired.table.nextScreen));
    EXPECT_TRUE(static_cast<bool>(wired.openOutOfChips));
    ASSERT_TRUE(static_cast<bool>(wired.openBonusGame));
    EXPECT_EQ(wired.openBonusGame(true)->screenName(), "BonusLayer");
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

}  // namespace
