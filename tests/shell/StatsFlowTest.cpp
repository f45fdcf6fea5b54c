// The statistics in the real game, headless from an empty data folder: the day's bonus and a few
// hands at a table are counted, and the screen is reached from the lobby's board buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "app/PlayerStats.h"

namespace {

using testsupport::GameRun;
using testsupport::runGame;
using testsupport::shownTexts;
using testsupport::tree;

// Hands played out in the history files of a data folder (a hand left unfinished has no summary).
std::int64_t settledHands(const std::string& folder) {
    std::int64_t hands = 0;
    for (const std::string& name : testsupport::folderEntries(folder)) {
        std::ifstream in(folder + "/" + name);
        for (std::string line; std::getline(in, line);) {
            hands += line == "*** SUMMARY ***" ? 1 : 0;
        }
    }
    return hands;
}

bool showsText(const Json::Value& root, const std::string& text) {
    std::vector<std::string> texts;
    shownTexts(root, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

TEST(StatsFlow, TheBonusAndTheHandsOfARunShowOnTheScreenTheLobbyOpens) {
    testsupport::TempDir dir;
    // Design units from the top-left: the bonus's spin and collect, the play button, the nine
    // seats, the pause window's main menu, then the statistics tile, twice.
    const GameRun run = runGame(dir,
                                "wait 2.5\n"
                                "tap 360 1150\nwait 8\n"
                                "tap 360 1150\nwait 1\n"
                                "tap 360 860\nwait 1\n"
                                "tap 200 880\nwait 100\n"
                                "tap 65 180\nwait 0.5\ntap 160 293\nwait 1\ntree 1-lobby.json\n"
                                "tap 450 1050\nwait 1\ntree 2-stats.json\nshot stats.png\n"
                                "key back\nwait 1\ntree 3-lobby.json\n"
                                "tap 450 1050\nwait 1\ntree 4-stats.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(tree(dir, "1-lobby.json")["scene"].asString(), "MainLayer");
    const Json::Value stats = tree(dir, "2-stats.json");
    EXPECT_EQ(stats["scene"].asString(), "StatsLayer");
    EXPECT_EQ(tree(dir, "3-lobby.json")["scene"].asString(), "MainLayer");
    EXPECT_EQ(tree(dir, "4-stats.json")["scene"].asString(), "StatsLayer");

    const PlayerStats kept(dir.file("data/zentavoStats.dat"));
    const std::int64_t hands = settledHands(dir.file("data/history"));
    ASSERT_GT(hands, 0) << "a hundred seconds at the table play a hand or two";
    EXPECT_EQ(kept.total().hands, hands);
    EXPECT_EQ(kept.row(0).hands, hands) << "the lobby's first stakes row";
    EXPECT_EQ(kept.bankrollHistory().size(), static_cast<std::size_t>(hands));
    EXPECT_EQ(kept.dailyBonuses(), 1);
    EXPECT_GT(kept.dailyBonusChips(), 0);
    // What the screen showed is what the file holds.
    EXPECT_TRUE(showsText(stats["root"], std::to_string(hands))) << "hands played";
}
