// A new player's first two runs of the real game, headless, from an empty data folder: the
// logo, the day's bonus, the lobby, a 9-seat table and back, the quit question; then the second
// run of the same day. Read off the scene-tree dumps and the save files' bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "engine/FileSystem.h"

namespace {

using testsupport::GameRun;
using testsupport::number;
using testsupport::runGame;
using testsupport::shows;
using testsupport::tree;

}  // namespace

TEST(FirstRun, LogoBonusLobbyATableAndBackThenTheQuitQuestionAndASecondRunOfTheDay) {
    testsupport::TempDir dir;
    // Design units from the top-left, as read off screenshots of each screen.
    const GameRun first =
        runGame(dir,
                "wait 1\ntree 1-logo.json\n"
                "wait 1.5\ntree 2-bonus.json\n"
                "tap 360 1150\nwait 8\ntree 3-drawn.json\n"  // spin, and the draw stops
                "tap 360 1150\nwait 1\ntree 4-lobby.json\n"  // collect
                "tap 360 860\nwait 1\ntree 5-board.json\n"   // play: the table-setting board
                "tap 200 880\nwait 40\ntree 6-table.json\n"  // nine seats; a few hands
                "tap 65 180\nwait 0.5\ntap 160 293\nwait 1\ntree 7-lobby.json\n"  // pause: main menu
                "key back\nwait 0.5\ntree 8-quit.json\n"
                "tap 590 1060\nwait 1\ntree 9-never.json\n");  // yes: the run ends
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(tree(dir, "1-logo.json")["scene"].asString(), "LogoLayer");
    EXPECT_EQ(tree(dir, "2-bonus.json")["scene"].asString(), "BonusLayer");
    EXPECT_EQ(tree(dir, "4-lobby.json")["scene"].asString(), "MainLayer");
    EXPECT_EQ(tree(dir, "6-table.json")["scene"].asString(), "Zentavo9Layer");
    EXPECT_EQ(tree(dir, "7-lobby.json")["scene"].asString(), "MainLayer");
    EXPECT_TRUE(shows(tree(dir, "8-quit.json")["root"], "FinishPopup"))
        << "the back key asks before quitting";
    EXPECT_FALSE(engine::fileExists(dir.file("9-never.json"))) << "yes ends the run at once";

    // The four save files: the day of the bonus, a bankroll that got the prize and the table's
    // stack back, and nothing left in play.
    EXPECT_EQ(testsupport::fileBytes(dir.file("data/zentavo.dat")).size(), 8u);
    const std::vector<unsigned char> time = testsupport::fileBytes(dir.file("data/zentavoTime.dat"));
    ASSERT_GE(time.size(), 4u);
    EXPECT_EQ(std::string(time.begin(), time.begin() + 4), "0101");  // the headless clock's day
    EXPECT_EQ(testsupport::fileBytes(dir.file("data/zentavoUuid.dat")).size(), 38u);
    const std::int64_t bankroll = number(testsupport::fileBytes(dir.file("data/zentavoMoney.dat")));
    EXPECT_GT(bankroll, 1000 + 400) << "the daily prize, less what the table lost of a 400 buy-in";
    EXPECT_FALSE(engine::fileExists(dir.file("data/zentavoStack.dat")));

    // The same day again: the logo goes straight to the lobby, with the bankroll as saved.
    const GameRun second = runGame(dir, "wait 2.5\ntree 10-second.json\n");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(tree(dir, "10-second.json")["scene"].asString(), "MainLayer");
    EXPECT_EQ(number(testsupport::fileBytes(dir.file("data/zentavoMoney.dat"))), bankroll);
}

// Without a network the feed's failure is every start: a player's terminal does not show it, a
// developer asking for the debug log sees it.
TEST(FirstRun, AFeedThatCannotBeReachedIsADebugLineNotThePlayersFirstLine) {
    testsupport::TempDir dir;
    const std::string options = "--more-feed http://127.0.0.1:9/feed.json";
    const GameRun quiet = runGame(dir, "wait 4\n", options);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("more:"), std::string::npos) << quiet.output;
    const GameRun debug = runGame(dir, "wait 4\n", options, "LC_ALL=C ZENTAVO_LOG=debug");
    ASSERT_EQ(debug.status, 0) << debug.output;
    EXPECT_NE(debug.output.find("more: the feed could not be fetched"), std::string::npos) << debug.output;
}

// A run started at the lobby reads the time file as a run through the logo does: a cool-down
// begun there is on disk, and the next run's bonus button is still covered.
TEST(FirstRun, ACoolDownBegunInALobbyOpenedDirectlyHoldsInTheNextRun) {
    testsupport::TempDir dir;
    const std::string script = "wait 1\ntap 216 1050\nwait 1\ntree after-tap.json\n";  // the bonus button
    const GameRun first = runGame(dir, script, "--scene lobby");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(tree(dir, "after-tap.json")["scene"].asString(), "BonusLayer");
    const std::vector<unsigned char> time = testsupport::fileBytes(dir.file("data/zentavoTime.dat"));
    ASSERT_GE(time.size(), 12u) << "the cool-down is written";
    EXPECT_NE(std::vector<unsigned char>(time.begin() + 4, time.begin() + 12),
              std::vector<unsigned char>(8, 0));

    const GameRun second = runGame(dir, script, "--scene lobby");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(tree(dir, "after-tap.json")["scene"].asString(), "MainLayer") << "still cooling down";
}
