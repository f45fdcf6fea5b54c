// Whole hands on every table, the tests' own six-seat one included, through the real screens with
// a simulated player in the game's own loop: the books hold, every hand of the history verifies
// against its commitment, and the export takes every one of them. The rules, the flow, the
// settlement and the history know seat counts only from the table's kind.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "GameLoopSimulation.h"
#include "PlayerStateFixture.h"
#include "TestTables.h"
#include "TextChecks.h"
#include "app/AidSettings.h"
#include "engine/RunOptions.h"
#include "engine/backend/GameRunner.h"
#include "shell/StartUp.h"
#include "sim/TableSimulation.h"
#include "table/HistoryExport.h"
#include "table/HistoryVerifier.h"

namespace {

using testsupport::countLinesStartingWith;

class EveryTableSimulation : public testsupport::PlayerStateFixture,
                             public ::testing::WithParamInterface<const TableConfig*> {
protected:
    void TearDown() override {
        engine::setCurrentClock(nullptr);  // the run's own clock is gone
        reloadAidSettings();               // --aids all keeps its aids in memory only
        PlayerStateFixture::TearDown();
    }

    // Runs the simulation in the game's own loop, headless; its report once it finished cleanly.
    static SimulationReport simulate(const SimulationOptions& options) {
        return testsupport::simulateInGameLoop(options);
    }

    // Every hand of the history verifies against its commitment and exports; the export.
    static std::string verifiedExport(const std::string& historyFile) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(verifyHistoryFiles({historyFile}, out, err), 0);
        std::fclose(out);
        std::fclose(err);
        std::ostringstream exported;
        std::ostringstream problems;
        EXPECT_EQ(history::exportHistoryFiles("pokerstars", {historyFile}, exported, problems), 0)
            << problems.str();
        return exported.str();
    }
};

TEST_P(EveryTableSimulation, BooksHoldAndEveryHandVerifiesAndExports) {
    const TableKind& kind = testsupport::tableKindOf(*GetParam());
    SimulationOptions options;
    options.table = &kind;
    options.hands = 120;
    options.seed = 11;
    options.historyFile = dir.file("hands.txt");
    options.reportFile = dir.file("report.json");
    const SimulationReport report = simulate(options);
    EXPECT_EQ(report.hands, 120);
    EXPECT_GT(report.showdowns, 0);
    EXPECT_GT(report.foldWins, 0);
    EXPECT_GT(report.sidePots, 0);
    EXPECT_GT(report.fees, 0);
    EXPECT_EQ(report.violations.total(), 0);

    std::ifstream in(options.historyFile);
    const std::string history((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int hands = countLinesStartingWith(history, "Zentavo Hand #");
    EXPECT_GE(hands, 120);
    EXPECT_EQ(
        countLinesStartingWith(history, "Table 'Zentavo " + std::to_string(kind.config->seatCount) + " #"),
        hands);

    const std::string exported = verifiedExport(options.historyFile);
    // A hand left before its end (its table was left) is kept in the history, and exported as
    // nothing.
    EXPECT_EQ(countLinesStartingWith(exported, "PokerStars Hand #"),
              countLinesStartingWith(history, "*** SUMMARY ***"));
}

TEST_P(EveryTableSimulation, WithEveryAidOnThePlayerTopsUpAndTheBooksAndHistoryStillHold) {
    const TableKind& kind = testsupport::tableKindOf(*GetParam());
    SimulationOptions options;
    options.table = &kind;
    options.hands = 200;
    options.seed = 11;
    options.allAids = true;
    options.bustOften = true;  // short stacks often: the top-up is offered again and again
    options.historyFile = dir.file("hands.txt");
    const SimulationReport report = simulate(options);
    EXPECT_EQ(report.hands, 200);
    EXPECT_GT(report.topUps, 0);
    EXPECT_EQ(report.violations.total(), 0);
    EXPECT_NE(report.toJson().find("\"top_ups\""), std::string::npos);

    // The referee replays every hand, the topped-up stacks in their seat lines included.
    (void)verifiedExport(options.historyFile);
}

TEST_P(EveryTableSimulation, MixedOpponentsKeepTheBooksAndTheRefereeReplaysEveryHand) {
    const TableKind& kind = testsupport::tableKindOf(*GetParam());
    SimulationOptions options;
    options.table = &kind;
    options.hands = 120;
    options.seed = 13;
    options.opponents = OpponentLevel::Mixed;
    options.historyFile = dir.file("hands.txt");
    const SimulationReport report = simulate(options);
    EXPECT_EQ(report.hands, 120);
    EXPECT_EQ(report.violations.total(), 0);
    (void)verifiedExport(options.historyFile);
}

ZENTAVO_ON_EVERY_TABLE(EveryTableSimulation);

}  // namespace
