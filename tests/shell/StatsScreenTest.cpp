// The statistics screen as the lobby reaches it: its buttons, its back key and its reset question.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/Localisation.h"
#include "app/PlayerStats.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/MessagePopup.h"
#include "screens/StatsLayer.h"
#include "shell/LobbyBars.h"
#include "shell/LobbySlidePanel.h"

namespace {

using testsupport::LobbyFixture;

PlayerHand played(bool won, std::int64_t net, std::int64_t bankroll) {
    PlayerHand hand;
    hand.dealtIn = true;
    hand.wonPot = won;
    hand.potChips = won ? net : 0;
    hand.net = net;
    hand.bankrollAfter = bankroll;
    return hand;
}

// The lobby with the statistics hook as the router gives it: the real screen, on figures of the
// test's own file, returning to a new lobby.
class StatsScreen : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The desktop's host: its statistics, no game service.
        hostCalls.setOffers(host::HostService::GameService, false);
        stats.emplace(dir.file("zentavoStats.dat"));
        services.openStatistics = [this] {
            ++statisticsOpened;
            StatsServices screen;
            screen.stats = &*stats;
            screen.nextScreen = [this] { return MainLayer::createScene(services); };
            return StatsLayer::createScene(std::move(screen));
        };
    }

    StatsLayer* statsScreen() {
        engine::Scene* running = director.runningScene();
        if (running == nullptr || running->children().empty()) {
            return nullptr;
        }
        return dynamic_cast<StatsLayer*>(running->children().front().get());
    }

    void openFromLobby() {
        showLobby();
        tap(lobby->bars().mainMenu(), kLobbyStatistics);
        frames(2);
        ASSERT_NE(statsScreen(), nullptr) << screen();
    }

    std::string value(int line) { return statsScreen()->board().valueLabel(line)->string(); }

    std::optional<PlayerStats> stats;
    int statisticsOpened = 0;
};

TEST_F(StatsScreen, TheDesktopsStatisticsTileOpensItInPlaceOfTheGameServicesBoards) {
    showLobby();
    hostCalls.clear();
    engine::Menu* tiles = lobby->bars().mainMenu();
    EXPECT_EQ(tiles->itemByTag(kLobbyAchievements), nullptr) << "no achievements to show";
    EXPECT_EQ(tiles->itemByTag(kLobbyLeaderboards), nullptr) << "no game service";
    EXPECT_EQ(lobby->bars().bottomMenu()->itemByTag(kLobbyBottomPanel), nullptr)
        << "the panel would be empty";
    // Four tiles share the row evenly, the bonus cover over its own tile.
    const std::vector<int> order = {kLobbyShop, kLobbyBonus, kLobbyStatistics, kLobbyMoreGames};
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(tiles->itemByTag(order[i]), nullptr) << i;
        EXPECT_FLOAT_EQ(tiles->itemByTag(order[i])->position().x, 90.0f + 180.0f * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(lobby->bars().coolDown().cover()->position().x, 270.0f);
    tap(tiles, kLobbyStatistics);
    frames(2);
    EXPECT_EQ(screen(), "StatsLayer");
    backKey();
    frames(2);
    EXPECT_EQ(screen(), "MainLayer");
    EXPECT_EQ(statisticsOpened, 1);
    EXPECT_TRUE(hostCalls.callsNamed("doAchievement").empty());
    EXPECT_TRUE(hostCalls.callsNamed("doLeaderboards").empty());
}

TEST_F(StatsScreen, WithAGameServiceTheBoardsAreTheServicesWhereverTheyAreTapped) {
    hostCalls.setOffers(host::HostService::GameService, true);
    struct Case {
        const char* name;
        bool slidePanel;
        int tag;
        const char* call;
    };
    const Case cases[] = {
        {"achievements tile", false, kLobbyAchievements, "doAchievement"},
        {"leaderboards tile", false, kLobbyLeaderboards, "doLeaderboards"},
        {"panel's achievements", true, kSlideAchievements, "doAchievement"},
        {"panel's leaderboards", true, kSlideLeaderboards, "doLeaderboards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showLobby();
        EXPECT_EQ(lobby->bars().mainMenu()->itemByTag(kLobbyStatistics), nullptr) << "the phone's five tiles";
        hostCalls.clear();
        if (c.slidePanel) {
            tap(lobby->bars().bottomMenu(), kLobbyBottomPanel);
            frames(31);
            ASSERT_EQ(lobby->slide().state(), kSlideOpen);
            tap(lobby->slide().menu(), c.tag);
        } else {
            tap(lobby->bars().mainMenu(), c.tag);
        }
        frames(2);
        EXPECT_EQ(screen(), "MainLayer");
        EXPECT_EQ(hostCalls.callsNamed(c.call).size(), 1u);
    }
    EXPECT_EQ(statisticsOpened, 0);
}

TEST_F(StatsScreen, TheArrowsStepThroughAllStakesAndEachRowPlayed) {
    stats->recordHand(3, played(true, 200, 1200));
    stats->recordHand(3, played(false, -50, 1150));
    stats->recordHand(0, played(true, 7, 1157));
    openFromLobby();
    StatsLayer* layer = statsScreen();
    EXPECT_EQ(layer->shownRow(), -1);
    EXPECT_EQ(layer->board().selectionLabel()->string(), statsText(StatsText::AllStakes));
    EXPECT_EQ(value(0), "3");
    EXPECT_EQ(value(2), "+157");
    EXPECT_EQ(layer->board().plot()->points(), (std::vector<std::int64_t>{1200, 1150, 1157}));
    EXPECT_EQ(layer->board().plot()->lowest(), 1150);
    EXPECT_EQ(layer->board().plot()->highest(), 1200);

    tap(layer->menu(), StatsLayer::kTagNext);
    EXPECT_EQ(layer->shownRow(), 0);
    EXPECT_EQ(layer->board().selectionLabel()->string(), std::string(statsText(StatsText::Blinds)) + " 1/2");
    EXPECT_EQ(value(0), "1");
    tap(layer->menu(), StatsLayer::kTagNext);
    EXPECT_EQ(layer->shownRow(), 3);
    EXPECT_EQ(value(0), "2");
    EXPECT_EQ(value(2), "+150");
    EXPECT_EQ(layer->board().selectionLabel()->string(),
              std::string(statsText(StatsText::Blinds)) + " 10/20");
    EXPECT_EQ(value(12), "-") << "the bonus game is played at no stakes";
    tap(layer->menu(), StatsLayer::kTagNext);
    EXPECT_EQ(layer->shownRow(), -1) << "round again";
    tap(layer->menu(), StatsLayer::kTagPrevious);
    EXPECT_EQ(layer->shownRow(), 3);
}

TEST_F(StatsScreen, ResetAsksFirstAndOnlyYesClears) {
    stats->recordHand(5, played(true, 900, 1900));
    stats->addDailyBonus(500);
    openFromLobby();
    StatsLayer* layer = statsScreen();

    // No, and the back key, each leave every figure as it was and the screen open.
    tap(layer->menu(), StatsLayer::kTagReset);
    ASSERT_NE(layer->resetPopup(), nullptr);
    EXPECT_NE(ex_cPopupType, 0);
    EXPECT_FALSE(layer->menu()->isEnabled());
    tap(layer->resetPopup()->menu(), MessagePopup::kTagNo);
    EXPECT_EQ(layer->resetPopup(), nullptr);
    EXPECT_EQ(ex_cPopupType, 0);
    tap(layer->menu(), StatsLayer::kTagReset);
    backKey();
    EXPECT_EQ(layer->resetPopup(), nullptr);
    EXPECT_EQ(screen(), "StatsLayer") << "the back key closes the question only";
    EXPECT_EQ(stats->total().hands, 1);

    tap(layer->menu(), StatsLayer::kTagReset);
    tap(layer->resetPopup()->menu(), MessagePopup::kTagYes);
    EXPECT_EQ(layer->resetPopup(), nullptr);
    EXPECT_EQ(value(0), "0");
    EXPECT_TRUE(layer->board().plot()->points().empty());
    EXPECT_EQ(PlayerStats(dir.file("zentavoStats.dat")).total(), StatsFigures{});
    EXPECT_EQ(PlayerStats(dir.file("zentavoStats.dat")).dailyBonuses(), 0);
}

}  // namespace
