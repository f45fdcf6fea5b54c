#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SaveFileTestHelpers.h"
#include "TempDir.h"
#include "app/PlayerStats.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::fileBytes;
using testsupport::plantFile;

PlayerHand played(bool won, std::int64_t net, std::int64_t bankroll) {
    PlayerHand hand;
    hand.dealtIn = true;
    hand.wonPot = won;
    hand.potChips = won ? net + 10 : 0;
    hand.net = net;
    hand.bankrollAfter = bankroll;
    return hand;
}

// A won hand in which the player did every thing a hand counts once or twice.
PlayerHand busyHand(std::int64_t net, std::int64_t bankroll) {
    PlayerHand hand = played(true, net, bankroll);
    hand.voluntaryPreflop = true;
    hand.raisedPreflop = true;
    hand.betsAndRaises = 2;
    hand.calls = 1;
    hand.sawFlop = true;
    hand.wentToShowdown = true;
    hand.miniGames = 1;
    return hand;
}

class StatsFile : public ::testing::Test {
protected:
    // A few hands on two rows, a bonus and an all-in, so that every part of the file holds something.
    static void fill(PlayerStats& stats) {
        PlayerHand hand = busyHand(40, 1040);
        hand.miniGamePrizes = 300;
        stats.recordHand(2, hand);
        stats.recordHand(2, played(false, -20, 1020));
        stats.recordHand(7, played(true, 500, 1520));
        stats.addAllinLuck(7, -125);
        stats.addDailyBonus(2000);
    }

    testsupport::TempDir dir;
    const std::string path = dir.file("zentavoStats.dat");
};

TEST(PlayerStatsFigures, HandsAddUpPerRowAndInTotal) {
    PlayerStats stats("");  // no file: figures in memory only
    PlayerHand showdownWin = played(true, 150, 1150);
    showdownWin.voluntaryPreflop = true;
    showdownWin.calls = 2;
    showdownWin.betsAndRaises = 1;
    showdownWin.sawFlop = true;
    showdownWin.wentToShowdown = true;
    PlayerHand showdownLoss = played(false, -100, 1050);
    showdownLoss.voluntaryPreflop = true;
    showdownLoss.raisedPreflop = true;
    showdownLoss.betsAndRaises = 1;
    showdownLoss.sawFlop = true;
    showdownLoss.wentToShowdown = true;
    PlayerHand notDealt;  // a prize between hands, with no cards
    notDealt.miniGames = 1;
    notDealt.miniGamePrizes = 500;

    // Row 4: win, win, loss, win; row 5 one win between them breaks no run of row 4.
    stats.recordHand(4, showdownWin);
    stats.recordHand(4, played(true, 30, 1180));
    stats.recordHand(5, played(true, 900, 2080));
    stats.recordHand(4, showdownLoss);
    stats.recordHand(4, notDealt);
    stats.recordHand(4, played(true, 15, 2095));

    const StatsFigures& row = stats.row(4);
    EXPECT_EQ(row.hands, 4);
    EXPECT_EQ(row.handsWon, 3);
    EXPECT_EQ(row.net, 150 + 30 - 100 + 15);
    EXPECT_EQ(row.longestRun, 2);
    EXPECT_EQ(row.currentRun, 1);
    EXPECT_EQ(row.biggestPot, 160);
    EXPECT_EQ(row.miniGamePrizes, 500);
    EXPECT_DOUBLE_EQ(row.vpipPercent(), 50.0);
    EXPECT_DOUBLE_EQ(row.pfrPercent(), 25.0);
    EXPECT_DOUBLE_EQ(row.aggressionFactor(), 1.0);
    EXPECT_DOUBLE_EQ(row.wtsdPercent(), 100.0);
    EXPECT_DOUBLE_EQ(row.wonAtShowdownPercent(), 50.0);

    const StatsFigures& total = stats.total();
    EXPECT_EQ(total.hands, 5);
    EXPECT_EQ(total.longestRun, 3);  // across the rows: three wins before the loss
    EXPECT_EQ(total.biggestPot, 910);
    EXPECT_EQ(stats.playedRows(), (std::vector<int>{4, 5}));
    EXPECT_EQ(stats.bankrollHistory(), (std::deque<std::int64_t>{1150, 1180, 2080, 1050, 2095}));
    // A row out of range counts in the total only.
    stats.recordHand(-1, played(false, -5, 2090));
    EXPECT_EQ(stats.total().hands, 6);
    EXPECT_EQ(stats.row(-1).hands, 0);
}

TEST(PlayerStatsFigures, RatesOfNothingAreZero) {
    const StatsFigures none;
    EXPECT_EQ(none.vpipPercent(), 0.0);
    EXPECT_EQ(none.wtsdPercent(), 0.0);
    EXPECT_EQ(none.wonAtShowdownPercent(), 0.0);
    EXPECT_EQ(none.aggressionFactor(), 0.0);
}

TEST(PlayerStatsFigures, ThePlotKeepsTheLastFiveHundredHands) {
    PlayerStats stats("");
    for (std::int64_t i = 1; i <= 620; ++i) {
        stats.recordHand(0, played(false, -1, i));
    }
    ASSERT_EQ(stats.bankrollHistory().size(), PlayerStats::kBankrollPoints);
    EXPECT_EQ(stats.bankrollHistory().front(), 121);
    EXPECT_EQ(stats.bankrollHistory().back(), 620);
}

TEST(PlayerStatsFigures, ChipSumsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    // A bankroll may stand at the top of the range; the figures of its hands must not wrap.
    constexpr std::int64_t kMost = INT64_MAX;
    PlayerStats stats("");
    for (int i = 0; i < 3; ++i) {
        PlayerHand hand = played(true, kMost / 2, kMost);
        hand.miniGamePrizes = kMost / 2;
        stats.recordHand(1, hand);
        stats.addAllinLuck(1, INT64_MIN / 2);
        stats.addDailyBonus(kMost / 2);
    }
    EXPECT_EQ(stats.total().net, kMost);
    EXPECT_EQ(stats.row(1).miniGamePrizes, kMost);
    EXPECT_EQ(stats.total().allinLuck, INT64_MIN);
    EXPECT_EQ(stats.dailyBonusChips(), kMost);
}

TEST(PlayerStatsFigures, CountsStopAtTheTopOfTheRangeInsteadOfWrapping) {
    // A file whose every figure stands at the top of the range (its checksum right): the next
    // hand, all-in and bonus count on without wrapping round.
    constexpr std::int64_t kMost = INT64_MAX;
    constexpr std::int64_t kFields = 17;
    constexpr int kBlocks = 1 + 30;  // the total, then every stake row
    std::vector<std::uint8_t> bytes = {'Z', 'S', 'T', 'A', 1, 0, 0, 0};
    auto put = [&bytes](std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        }
    };
    put(kFields);
    for (int i = 0; i < kBlocks * kFields + 2; ++i) {
        put(kMost);
    }
    put(0);  // no bankroll points
    put(static_cast<std::int64_t>(engine::fnv1a64(bytes)));
    PlayerStats stats("");
    ASSERT_TRUE(stats.parse(bytes));
    stats.recordHand(1, busyHand(10, 1000));
    stats.addAllinLuck(1, 5);
    stats.addDailyBonus(5);
    for (const StatsFigures* figures : {&stats.total(), &stats.row(1)}) {
        for (const std::int64_t count :
             {figures->hands, figures->handsWon, figures->voluntaryPreflop, figures->raisedPreflop,
              figures->betsAndRaises, figures->calls, figures->sawFlop, figures->showdowns,
              figures->showdownsWon, figures->longestRun, figures->currentRun, figures->allinHands,
              figures->miniGames}) {
            EXPECT_EQ(count, kMost);
        }
    }
    EXPECT_EQ(stats.dailyBonuses(), kMost);
}

TEST_F(StatsFile, SurvivesARestart) {
    {
        PlayerStats stats(path);
        fill(stats);
    }
    const PlayerStats again(path);
    PlayerStats expected("");
    fill(expected);
    EXPECT_EQ(again.total(), expected.total());
    EXPECT_EQ(again.row(2), expected.row(2));
    EXPECT_EQ(again.row(7), expected.row(7));
    EXPECT_EQ(again.row(7).allinLuck, -125);
    EXPECT_EQ(again.dailyBonuses(), 1);
    EXPECT_EQ(again.dailyBonusChips(), 2000);
    EXPECT_EQ(again.bankrollHistory(), expected.bankrollHistory());
    const std::vector<std::uint8_t> bytes = expected.serialise();
    EXPECT_EQ(fileBytes(path), Bytes(bytes.begin(), bytes.end()));
    // The head records the byte order: magic, version 1 and 17 numbers a block, little-endian;
    // then the total's hand count, 3.
    const Bytes head = {'Z', 'S', 'T', 'A', 1, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 24), head);
}

TEST_F(StatsFile, AMissingFileStartsEmptyWithoutALogLine) {
    engine::ScopedLogCapture log;
    const PlayerStats stats(path);
    EXPECT_EQ(stats.total(), StatsFigures{});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(dir.entries().empty()) << "nothing is written before there is something to keep";
}

// Every way a file can be damaged: it is kept aside under a new name, the figures start empty,
// one line says so, and the next hand writes a good file again.
TEST_F(StatsFile, ADamagedFileIsKeptAsideAndTheFiguresStartEmpty) {
    PlayerStats full("");
    fill(full);
    const std::vector<std::uint8_t> good = full.serialise();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes flipped(good.begin(), good.end());
    flipped[40] ^= 0x01;
    Bytes wrongMagic(good.begin(), good.end());
    wrongMagic[0] = 'X';
    Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const Case cases[] = {
        {"one byte changed", flipped},
        {"cut in the middle", cut},
        {"another file's magic", wrongMagic},
        {"three bytes", {1, 2, 3}},
        {"a text file", {'h', 'e', 'l', 'l', 'o', '\n', 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        const std::string file = folder.file("zentavoStats.dat");
        plantFile(file, c.bytes);
        engine::ScopedLogCapture log;
        PlayerStats stats(file);
        EXPECT_EQ(stats.total(), StatsFigures{});
        EXPECT_TRUE(stats.bankrollHistory().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("kept as " + file + ".bad"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(fileBytes(file + ".bad"), c.bytes);
        stats.recordHand(0, played(true, 10, 1010));
        stats.flush();
        EXPECT_EQ(PlayerStats(file).total().hands, 1);
    }
}

// The hands go to the file a block at a time: after every hand, the file (what a kill would leave)
// is at most a block behind, and a flush, a daily bonus or the object's end bring it level.
TEST_F(StatsFile, HandsReachTheFileABlockAtATimeAndAKillLosesAtMostOneBlock) {
    constexpr int kBlock = PlayerStats::kHandsPerSave;
    int companionWrites = 0;
    {
        PlayerStats stats(path);
        stats.saveAlongside([&companionWrites] { ++companionWrites; });
        for (int hand = 1; hand <= 2 * kBlock + 3; ++hand) {
            stats.recordHand(hand % 3, played(hand % 2 == 0, 5, 1000 + hand));
            const std::int64_t onDisk = engine::fileExists(path) ? PlayerStats(path).total().hands : 0;
            EXPECT_EQ(onDisk, hand / kBlock * kBlock) << "after hand " << hand;
        }
        EXPECT_EQ(companionWrites, 2) << "the luck goes with every block";
        stats.addAllinLuck(1, 40);
        stats.flush();
        EXPECT_EQ(PlayerStats(path).total(), stats.total());
        EXPECT_EQ(companionWrites, 3);
        stats.recordHand(0, played(true, 5, 2000));
        stats.addDailyBonus(100);  // at once: the bonus game is played between tables
        EXPECT_EQ(PlayerStats(path).total().hands, 2 * kBlock + 4);
        stats.recordHand(0, played(false, -5, 1995));
    }
    const PlayerStats again(path);
    EXPECT_EQ(again.total().hands, 2 * kBlock + 5) << "the end of the object writes the rest";
    EXPECT_EQ(again.total().allinLuck, 40);
    EXPECT_EQ(again.bankrollHistory().back(), 1995);
}

TEST_F(StatsFile, AnEarlierBadCopyIsNeverOverwritten) {
    plantFile(path + ".bad", {9, 9, 9});
    plantFile(path, {1, 2, 3});
    engine::ScopedLogCapture log;
    const PlayerStats stats(path);
    EXPECT_EQ(fileBytes(path + ".bad"), (Bytes{9, 9, 9}));
    EXPECT_EQ(fileBytes(path + ".bad2"), (Bytes{1, 2, 3}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(StatsFile, AFileThatCannotBeReadIsLeftAloneAndNeverWritten) {
    ASSERT_TRUE(testsupport::plantBlocker(path, testsupport::Blocker::Folder));
    const std::string before = testsupport::describePath(path);
    engine::ScopedLogCapture log;
    PlayerStats stats(path);
    stats.recordHand(0, played(true, 10, 1010));
    EXPECT_EQ(stats.total().hands, 1) << "the run still counts in memory";
    stats.reset();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(testsupport::describePath(path), before);
    EXPECT_EQ(testsupport::describePath(path + ".bad"), "missing");
}

TEST_F(StatsFile, ResetClearsEverythingOnDiskToo) {
    PlayerStats stats(path);
    fill(stats);
    stats.reset();
    EXPECT_EQ(stats.total(), StatsFigures{});
    EXPECT_TRUE(stats.playedRows().empty());
    EXPECT_TRUE(stats.bankrollHistory().empty());
    EXPECT_EQ(stats.dailyBonuses(), 0);
    const PlayerStats again(path);
    EXPECT_EQ(again.total(), StatsFigures{});
    EXPECT_TRUE(again.bankrollHistory().empty());
    EXPECT_EQ(again.row(2), StatsFigures{});
}

}  // namespace
