#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveFileTestHelpers.h"
#include "TempDir.h"
#include "app/SaveTrouble.h"
#include "cards/CardCode.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "table/HandHistory.h"

namespace {

char card(const char* text) { return static_cast<char>(cards::parseCardText(text).value()); }

TEST(HandHistory, WritesAHandAsTrackingToolsReadIt) {
    HandHistory history;
    history.beginHand(42, 10, 20, {2026, 1, 2, 9, 5, 7}, 9, 1,
                      {{0, "Aiden", 1500}, {1, "Emma", 2000}, {3, "Aiden", 800}, {4, "You", 1000}});
    history.postSmallBlind(3, 10);
    history.postBigBlind(4, 20);
    history.dealtToPlayer(4, card("Ah"), card("Kd"));
    history.action(0, false, 60, 20, 0, false);  // raise to 60
    history.action(1, true, 0, 60, 0, false);
    history.action(3, false, 50, 60, 10, false);  // small blind calls
    history.action(4, false, 980, 60, 20, true);  // shove
    history.action(0, false, 940, 1000, 60, false);
    history.action(3, false, 740, 1000, 60, true);  // calls all-in for less
    history.flop(card("2c"), card("Td"), card("Ts"));
    history.action(0, false, 0, 0, 0, false);
    history.turn(card("9h"));
    history.action(0, false, 100, 0, 0, false);
    history.river(card("3s"));
    history.shows(3, card("Qc"), card("Qd"), "Two Pair");
    history.shows(4, card("Ah"), card("Kd"), "One Pair");
    history.shows(0, card("7c"), card("7d"), "Two Pair");
    history.collected(3, 2337, HandHistory::Source::MainPot);
    history.collected(4, 380, HandHistory::Source::SidePot, 1);
    history.collected(0, 95, HandHistory::Source::UncalledBet);
    const std::string text = history.finishHand(2960, 148);

    const std::string expected =
        "Zentavo Hand #42: Hold'em No Limit (10/20) - 2026/01/02 09:05:07\n"
        "Table 'Zentavo 9' 9-max Seat #2 is the button\n"
        "Seat 1: Aiden (1500 in chips)\n"
        "Seat 2: Emma (2000 in chips)\n"
        "Seat 4: Aiden #4 (800 in chips)\n"
        "Seat 5: You (1000 in chips)\n"
        "Aiden #4: posts small blind 10\n"
        "You: posts big blind 20\n"
        "*** HOLE CARDS ***\n"
        "Dealt to You [Ah Kd]\n"
        "Aiden: raises 40 to 60\n"
        "Emma: folds\n"
        "Aiden #4: calls 50\n"
        "You: raises 940 to 1000 and is all-in\n"
        "Aiden: calls 940\n"
        "Aiden #4: calls 740 and is all-in\n"
        "*** FLOP *** [2c Td Ts]\n"
        "Aiden: checks\n"
        "*** TURN *** [2c Td Ts] [9h]\n"
        "Aiden: bets 100\n"
        "*** RIVER *** [2c Td Ts 9h] [3s]\n"
        "*** SHOW DOWN ***\n"
        "Aiden #4: shows [Qc Qd] (Two Pair)\n"
        "You: shows [Ah Kd] (One Pair)\n"
        "Aiden: shows [7c 7d] (Two Pair)\n"
        "Aiden #4 collected 2337 from main pot\n"
        "You collected 380 from side pot-1\n"
        "Aiden collected 95 from uncalled bet\n"
        "*** SUMMARY ***\n"
        "Total pot 2960 | Rake 148\n"
        "Board [2c Td Ts 9h 3s]\n"
        "\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(history.finishHand(0, 0), "") << "a closed hand is written once";
}

TEST(HandHistory, FoldWinHasNoBoardAndHandsAreAppended) {
    HandHistory history;
    history.beginHand(1, 1, 2, {2026, 12, 31, 23, 59, 59}, 5, 4, {{2, "You", 400}, {4, "Mia", 300}});
    history.postSmallBlind(2, 1);
    history.postBigBlind(4, 2);
    history.dealtToPlayer(2, card("7c"), card("2d"));
    history.action(2, true, 0, 2, 1, false);
    history.collected(4, 3, HandHistory::Source::Pot);
    const std::string text = history.finishHand(3, 0);
    EXPECT_NE(text.find("Table 'Zentavo 5' 5-max Seat #5 is the button\n"), std::string::npos);
    EXPECT_NE(text.find("Mia collected 3 from pot\n*** SUMMARY ***\nTotal pot 3 | Rake 0\n\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Board"), std::string::npos);

    testsupport::TempDir dir;
    const std::string path = dir.file("hands.txt");
    ASSERT_TRUE(HandHistory::appendToFile(path, text));
    ASSERT_TRUE(HandHistory::appendToFile(path, text));
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), text + text);
    EXPECT_FALSE(HandHistory::appendToFile(dir.file("missing/hands.txt"), text));
}

TEST(HandHistory, LuckyMachinePrizeIsItsOwnLineWhereItLandsAndOnlyInAHand) {
    HandHistory history;
    history.luckyMachine(2, 50);  // between hands: the next hand's stack holds it
    history.beginHand(7, 1, 2, {2026, 12, 31, 23, 59, 59}, 5, 4, {{2, "You", 61}, {4, "Mia", 300}});
    history.postSmallBlind(2, 1);
    history.postBigBlind(4, 2);
    history.luckyMachine(2, 15);
    history.action(2, false, 76, 100, 1, true);  // calls the rest of a raise to 100
    const std::string text = history.finishHand(78, 0);
    EXPECT_NE(
        text.find(
            "You: posts small blind 1\nMia: posts big blind 2\nYou: receives 15 from the lucky machine\n"
            "You: calls 76 and is all-in\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("receives 50"), std::string::npos);

    history.beginHand(8, 1, 2, {2026, 12, 31, 23, 59, 59}, 9, 4, {{4, "You", 61}, {5, "Mia", 300}}, 17);
    EXPECT_EQ(history.finishHand(0, 0).find("Table 'Zentavo 9 #17' 9-max Seat #5 is the button\n"),
              std::string("Zentavo Hand #8: Hold'em No Limit (1/2) - 2026/12/31 23:59:59\n").size());
}

TEST(HandHistory, AFolderRemovedWhileTheGameRunsIsMadeAgainForTheNextHand) {
    testsupport::TempDir dir;
    const std::string folder = dir.file("history");
    ASSERT_TRUE(engine::makeDirectoriesOnce(folder));
    HandHistory history;
    history.appendTo(folder + "/hands.txt", "Zentavo Hand #1\n\n");
    std::filesystem::remove_all(folder);
    history.appendTo(folder + "/hands.txt", "Zentavo Hand #2\n\n");
    std::ifstream in(folder + "/hands.txt");
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "Zentavo Hand #2\n\n");
    EXPECT_EQ(history.writeFailures(), 0);
}

TEST(HandHistory, AFileThatCannotBeWrittenIsCountedAndLoggedOnce) {
    HandHistory history;
    engine::ScopedLogCapture log;
    history.appendTo("/dev/full", "Zentavo Hand #1\n\n");
    history.appendTo("/dev/full", "Zentavo Hand #2\n\n");
    EXPECT_EQ(history.writeFailures(), 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"hand history: cannot write /dev/full"});
}

}  // namespace

namespace {

// A full disk stops a hand's text part way: the file keeps only whole hands, and the player is told.
TEST(HandHistory, AHandThatDoesNotFitIsLeftOutWholeAndTheFailureIsReported) {
    testsupport::TempDir dir;
    const std::string path = dir.file("hands.txt");
    resetSaveTrouble();
    HandHistory history;
    history.appendTo(path, "Zentavo Hand #1\n*** SUMMARY ***\n\n");
    const std::vector<unsigned char> whole = testsupport::fileBytes(path);
    const std::string longHand = "Zentavo Hand #2\n" + std::string(4096, 'x') + "\n\n";
    engine::ScopedLogCapture log;
    // Room for part of the hand only.
    testsupport::writeOnFullDisk(
        [&] {
            history.appendTo(path, longHand);
            return true;
        },
        whole.size() + 100);
    EXPECT_EQ(testsupport::fileBytes(path), whole);
    EXPECT_EQ(history.writeFailures(), 1);
    EXPECT_TRUE(saveFailedThisRun());
    resetSaveTrouble();
}

}  // namespace
