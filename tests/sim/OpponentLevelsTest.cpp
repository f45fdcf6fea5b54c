// The Sharp level against the book's players and the two simple baselines, at the game's tables in
// the game's own loop: the books hold, each level's result is reported with its interval. With
// ZENTAVO_LEVEL_HANDS set (a long run, see docs/opponents.md) it also holds each margin's goal.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "GameLoopSimulation.h"
#include "OpponentBaselines.h"
#include "PlayerStateFixture.h"

namespace {

struct LevelCase {
    const char* baseline;  // "station" or "pot_odds"
    int seats;
    int stakeRow;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.baseline << " at " << c.seats << " seats, row " << c.stakeRow;
}

class OpponentLevels : public testsupport::PlayerStateFixture,
                       public ::testing::WithParamInterface<LevelCase> {
protected:
    void TearDown() override {
        engine::setCurrentClock(nullptr);
        PlayerStateFixture::TearDown();
    }
};

long long handsAsked() {
    const char* hands = std::getenv("ZENTAVO_LEVEL_HANDS");
    return hands != nullptr ? std::atoll(hands) : 0;
}

TEST_P(OpponentLevels, SharpBeatsTheBaselineAndTheBooksHold) {
    const LevelCase c = GetParam();
    const long long longRun = handsAsked();
    SimulationOptions options;
    options.seats = c.seats;
    options.stakeRow = c.stakeRow;
    options.bankroll = 4000000000000LL;
    options.hands = longRun > 0 ? longRun : 150;
    options.seed = 17;
    options.opponents = OpponentLevel::Mixed;
    options.inPlaceOfClassicName = c.baseline;
    options.inPlaceOfClassic = std::string(c.baseline) == "station"
                                   ? std::shared_ptr<SeatPolicy>(new CallingStation)
                                   : std::shared_ptr<SeatPolicy>(new PotOddsPlayer);
    options.reportFile = dir.file("report.json");
    std::optional<OpponentTally> opponents;
    const SimulationReport report =
        testsupport::simulateInGameLoop(options, &opponents);  // 0: the books found nothing
    ASSERT_TRUE(opponents.has_value());
    const OpponentTally::Line& sharp = opponents->sharp();
    const OpponentTally::Line& other = opponents->other();
    EXPECT_EQ(report.violations.total(), 0);
    EXPECT_GT(sharp.figures.hands, 0);
    EXPECT_GT(other.figures.hands, 0);
    std::printf("%s, %d seats, row %d: sharp %.1f bb/100 (+-%.1f) over %lld hands, %s %.1f (+-%.1f)\n",
                c.baseline, c.seats, c.stakeRow, sharp.bbPer100(), sharp.halfWidth(),
                static_cast<long long>(sharp.figures.hands), c.baseline, other.bbPer100(), other.halfWidth());
    if (longRun > 0) {
        EXPECT_GE(sharp.bbPer100() - other.bbPer100(), 5.0);
        EXPECT_GT(sharp.bbPer100() - sharp.halfWidth(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Baselines, OpponentLevels,
                         ::testing::Values(LevelCase{"station", 9, 0}, LevelCase{"station", 5, 12},
                                           LevelCase{"pot_odds", 9, 12}, LevelCase{"pot_odds", 5, 0}),
                         [](const auto& test) {
                             return std::string(test.param.baseline) + "_" +
                                    std::to_string(test.param.seats) + "_seats_row_" +
                                    std::to_string(test.param.stakeRow);
                         });

}  // namespace
