/*
 * Checks how the pot is paid out at the end of a hand: main and side pots, ties, folded chips,
 * uncalled chips, fees and the rounding of each. Tests set stacks, chips put in and hands through
 * TableBuilder, and most then go through settle(), which calls CalculateMoney and checks that no
 * chip appears or vanishes. The stacks given are what is left after betting, so a seat's final
 * stack is that number plus its credit. Winner marking, fold wins, the fee itself and the reports
 * of the player's wins have tests of their own.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "table/ChipMath.h"
#include "table/Settlement.h"

namespace {

using testsupport::TableBuilder;

// Card codes by rank strength only; suits never decide.
constexpr char kAce = 0, kKing = 12, kQueen = 11, kJack = 10, kTen = 9, kNine = 8, kFive = 4, kFour = 3,
               kThree = 2, kTwo = 1;

class Settlement : public testsupport::PlayerStateFixture {
protected:
    static std::int64_t stacks(const TableState& table) {
        std::int64_t sum = 0;
        for (int seat = 0; seat < table.seatCount(); ++seat) {
            if (table.m_bEmptySeat[static_cast<std::size_t>(seat)] == 0) {
                sum += stackOf(table, seat);
            }
        }
        return sum;
    }

    // Settles and checks that every chip of the pot went to a stack, to the fee or to a dropped
    // remainder, and that nothing is left in the pot or the hand bets.
    SettlementResult settle(TableState& table) {
        // Both sums must be taken before CalculateMoney, which empties the pot and raises the
        // stacks.
        const std::int64_t before = stacks(table) + table.m_lTotalBet;
        const std::int64_t pot = table.m_lTotalBet;
        const SettlementResult result = CalculateMoney(table);
        // The start value sets the type of the sum; a plain 0 would add up the chips in an int.
        const std::int64_t credited =
            std::accumulate(result.credited.begin(), result.credited.end(), std::int64_t{0});
        EXPECT_EQ(credited + result.fees + result.lostRemainders, pot);
        EXPECT_EQ(stacks(table) + result.fees + result.lostRemainders, before);
        EXPECT_EQ(table.m_lTotalBet, 0);
        for (int seat = 0; seat < table.seatCount(); ++seat) {
            EXPECT_EQ(table.m_lHandBet[static_cast<std::size_t>(seat)], 0) << seat;
        }
        return result;
    }

    // Only the first shownCount entries of the array belong to the result. Amounts are gross,
    // before the fee.
    static std::vector<std::pair<int, std::int64_t>> shown(const SettlementResult& result) {
        std::vector<std::pair<int, std::int64_t>> out;
        for (int i = 0; i < result.shownCount; ++i) {
            out.emplace_back(result.shown[static_cast<std::size_t>(i)].seat,
                             result.shown[static_cast<std::size_t>(i)].amount);
        }
        return out;
    }
};

// Seat 4 is in for 50, so the main pot is 4 x 50 = 200 and pays 190 after a fee of 10. Seat 0 wins
// the next layer, 3 x 70 = 210, less 10. Seat 2 beats seat 6 for the last one, 2 x 180 = 360, less
// 18. The user sits in seat 4, so that credit is read from ex_lMyInGameMoney.
TEST_F(Settlement, MainPotAndTwoSidePotsOnTheNineSeatTable) {
    TableState table = TableBuilder(kNineSeatTable)
                           .stacks({{0, 0}, {2, 1000}, {4, 0}, {6, 1000}})
                           .put(4, 50, kActionAllIn)
                           .put(0, 120, kActionAllIn)
                           .put(2, 300, kActionCall)
                           .put(6, 300, kActionRaise)
                           .hand(4, 5, {kAce, kKing, kNine, kFive, kTwo})
                           .hand(0, 4, {kNine, 7, 6, kFive, kFour})
                           .hand(2, 2, {kKing, kKing, kFour, kFour, kTwo})
                           .hand(6, 0, {kAce, kQueen, kTen, kFive, kThree})
                           .build();
    const SettlementResult result = settle(table);
    EXPECT_EQ(ex_lMyInGameMoney, 190);
    EXPECT_EQ(stackOf(table, 0), 200);
    EXPECT_EQ(stackOf(table, 2), 1000 + 342);
    EXPECT_EQ(stackOf(table, 6), 1000);
    EXPECT_EQ(shown(result), (std::vector<std::pair<int, std::int64_t>>{{0, 210}, {2, 360}, {4, 200}}));
    EXPECT_EQ(result.awards, 3);
    EXPECT_EQ(result.fees, 10 + 10 + 18);
}

TEST_F(Settlement, TieSplitsCuttingTowardZeroAndDropsTheOddChip) {
    TableState table = TableBuilder(kFiveSeatTable)
                           .stacks({{1, 0}, {2, 0}})
                           .put(1, 125, kActionCall)
                           .put(2, 126, kActionAllIn)
                           .hand(1, 1, {kJack, kJack, kAce, kNine, kTwo})
                           .hand(2, 1, {kJack, kJack, kAce, kNine, kTwo})
                           .build();
    // The 126th chip is the user's and nobody matched it: it comes back less its fee (0).
    const SettlementResult result = settle(table);
    // The matched 250 splits evenly into 125 each, and the fee of 6.25 is cut to 6, which leaves
    // 119. Nothing is lost because the single extra chip is no part of the split.
    EXPECT_EQ(stackOf(table, 1), 119);
    EXPECT_EQ(ex_lMyInGameMoney, 119 + 1);
    EXPECT_EQ(result.lostRemainders, 0);
    EXPECT_EQ(result.splitAwards, 1);
}

TEST_F(Settlement, TieForAnOddPotLosesOneChip) {
    TableState table = TableBuilder(kFiveSeatTable)
                           .stacks({{0, 0}, {1, 0}, {3, 0}})
                           .put(0, 125, kActionCall)
                           .put(1, 125, kActionCall)
                           .put(3, 1, kActionFold)
                           .hand(0, 4, {kFive, kFour, kThree, kTwo, kAce})
                           .hand(1, 4, {kFive, kFour, kThree, kTwo, kAce})
                           .build();
    const SettlementResult result = settle(table);  // 251 split in two
    EXPECT_EQ(stackOf(table, 0), 119);
    EXPECT_EQ(stackOf(table, 1), 119);
    // Here the extra chip comes from a folded seat, so it joins the pot: 251 less 2 x 125 leaves 1
    // that neither winner gets.
    EXPECT_EQ(result.lostRemainders, 1);
    // Each got back, gross, exactly what it put in: neither counts as a winner on screen.
    EXPECT_TRUE(shown(result).empty());
}

TEST_F(Settlement, ThreeEqualHandsAllWinAndTheLowestSeatLeads) {
    TableState table = TableBuilder(kNineSeatTable)
                           .stacks({{1, 0}, {3, 0}, {5, 0}, {7, 0}})
                           .put(1, 100, kActionCall)
                           .put(3, 100, kActionCall)
                           .put(5, 100, kActionCall)
                           .put(7, 100, kActionCall)
                           .hand(1, 3, {kQueen, kQueen, kQueen, kAce, kTwo})
                           .hand(3, 3, {kNine, kNine, kNine, kAce, kKing})
                           .hand(5, 3, {kQueen, kQueen, kQueen, kAce, kTwo})
                           .hand(7, 3, {kQueen, kQueen, kQueen, kAce, kTwo})
                           .build();
    // All four hands have category 3, so the ranks decide: the queens of seats 1, 5 and 7 tie and
    // the nines of seat 3 lose. m_nWinner holds only the lowest of the tied seats; m_bWinner has
    // the full set.
    CalculateWinner(table);
    EXPECT_EQ(table.m_nWinner, 1);
    EXPECT_EQ(table.m_bDraw, 1);
    EXPECT_EQ(std::vector<int>(table.m_bWinner.begin(), table.m_bWinner.end()),
              (std::vector<int>{0, 1, 0, 0, 0, 1, 0, 1, 0}));
    const SettlementResult result = settle(table);
    EXPECT_EQ(result.lostRemainders, 1);  // 400 / 3
    EXPECT_EQ(stackOf(table, 1), 133 - 6);
    EXPECT_EQ(stackOf(table, 3), 0);
}

TEST_F(Settlement, FoldedChipsAreDeadMoneyOfTheFirstAwardOnly) {
    TableState table = TableBuilder(kNineSeatTable)
                           .stacks({{0, 0}, {1, 500}, {2, 0}, {3, 500}})
                           .put(0, 100, kActionAllIn)
                           .put(1, 150, kActionFold)
                           .put(2, 300, kActionCall)
                           .put(3, 300, kActionCall)
                           .hand(0, 6, {kTwo, kTwo, kTwo, kAce, kAce})
                           .hand(2, 2, {kAce, kAce, kKing, kKing, kTwo})
                           .hand(3, 1, {kAce, kAce, kKing, kQueen, kTwo})
                           .build();
    const SettlementResult result = settle(table);
    // The whole 150 of the folded seat goes to the first award, even the 50 above the all-in of
    // 100. The fee on 450 is 22.5, cut to 22.
    EXPECT_EQ(result.won[0], 150 + 300);  // dead 150 + main pot 3 x 100
    EXPECT_EQ(result.won[2], 400);        // side pot 2 x 200
    EXPECT_EQ(stackOf(table, 0), 450 - 22);
    EXPECT_EQ(stackOf(table, 2), 380);
    EXPECT_EQ(stackOf(table, 1), 500);
}

TEST_F(Settlement, UncalledChipsComeBackLessTheFee) {
    TableState table = TableBuilder(kFiveSeatTable)
                           .stacks({{0, 0}, {2, 700}})
                           .put(2, 300, kActionBet)
                           .put(0, 100, kActionAllIn)
                           .hand(0, 2, {kAce, kAce, kNine, kNine, kTwo})
                           .hand(2, 1, {kAce, kAce, kNine, kFive, kTwo})
                           .build();
    // Seat 0 can match only 100 of the 300, so it wins 200 and gets 190. The other 200 goes back
    // to the user, also charged 10, and is not shown as a win.
    const SettlementResult result = settle(table);
    EXPECT_EQ(stackOf(table, 0), 190);
    EXPECT_EQ(ex_lMyInGameMoney, 700 + 190);
    EXPECT_TRUE(result.uncalledReturned);
    EXPECT_EQ(shown(result), (std::vector<std::pair<int, std::int64_t>>{{0, 200}}));
}

TEST_F(Settlement, EverybodyFoldedIncludingTheBigBlindGetsTheirOwnChipsBack) {
    TableState table = TableBuilder(kNineSeatTable)
                           .stacks({{0, 990}, {1, 980}, {4, 1000}})
                           .put(0, 10, kActionFold)
                           .put(1, 20, kActionFold)
                           .put(4, 0, kActionFold)
                           .build();
    // Seat 4 put nothing in but must count as folded too, so that no seat is left in the hand.
    table.m_stBetInfo[4].nAction = kActionFold;
    const SettlementResult result = settle(table);
    EXPECT_TRUE(result.returnedToAll);
    EXPECT_EQ(result.fees, 0);
    EXPECT_EQ(stackOf(table, 0), 1000);
    EXPECT_EQ(stackOf(table, 1), 1000);
    EXPECT_EQ(result.shownCount, 0);
    CalculateWinner(table);
    EXPECT_EQ(table.m_nWinner, -1);
    EXPECT_EQ(std::vector<int>(table.m_bWinner.begin(), table.m_bWinner.end()), std::vector<int>(9, 0));
}

TEST_F(Settlement, FoldWinPaysThePotLessTheFeeToTheOneSeatLeft) {
    TableState table = TableBuilder(kNineSeatTable)
                           .stacks({{0, 990}, {3, 700}, {6, 1000}})
                           .put(0, 10, kActionFold)
                           .put(3, 300, kActionRaise)
                           .put(6, 20, kActionFold)
                           .build();
    // The one remaining seat is paid the whole 330 as a single award, including the part of its
    // 300 that nobody called: the fee of 16.5 is cut to 16 and 314 is credited.
    const FoldWin win = settleFoldWin(table);
    EXPECT_EQ(win.seat, 3);
    EXPECT_EQ(win.pot, 330);
    EXPECT_EQ(win.fee, feeOn(330));
    EXPECT_EQ(win.credited, 330 - feeOn(330));
    EXPECT_EQ(stackOf(table, 3), 700 + 330 - feeOn(330));
    EXPECT_EQ(stackOf(table, 0), 990);
    EXPECT_EQ(table.m_lTotalBet, 0);
    EXPECT_EQ(std::accumulate(table.m_lHandBet.begin(), table.m_lHandBet.end(), std::int64_t{0}), 0);

    // With nobody left in, nothing moves.
    TableState folded = TableBuilder(kFiveSeatTable)
                            .stacks({{0, 50}, {1, 60}})
                            .put(0, 5, kActionFold)
                            .put(1, 5, kActionFold)
                            .build();
    // CalculateMoney gives the chips back when everybody has folded; settleFoldWin instead reports
    // seat -1 and leaves the pot of 10 in place.
    const FoldWin none = settleFoldWin(folded);
    EXPECT_EQ(none.seat, -1);
    EXPECT_EQ(folded.m_lTotalBet, 10);
    EXPECT_EQ(stackOf(folded, 1), 60);
}

TEST(Fee, SinglePrecisionCutTowardZeroOnEachAward) {
    // The fee is a twentieth with the fraction dropped, so 19 pays nothing and 20 pays 1. The last
    // award shows that amounts beyond 32 bits survive.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {250, 12}, {125, 6}, {150, 7}, {200, 10}, {19, 0}, {20, 1}, {0, 0}, {100000000000, 5000000000},
    };
    for (const auto& [award, fee] : cases) {
        EXPECT_EQ(feeOn(award), fee) << award;
    }
    // Values outside the 64-bit range must stop at its ends, since a plain cast of them is
    // undefined in C++. The cut goes toward zero: -2.9 gives -2, where rounding down would give
    // -3.
    EXPECT_EQ(chipsFromFloat(3e30f), INT64_MAX);
    EXPECT_EQ(chipsFromFloat(-3e30f), INT64_MIN);
    EXPECT_EQ(chipsFromFloat(-2.9f), -2);
}

class PlayerWins : public testsupport::PlayerStateFixture {};

TEST_F(PlayerWins, FirstWinIsItsOwnAchievementLaterWinsReportTheirCategory) {
    recordPlayerWin(5);
    recordPlayerWin(5);
    recordPlayerWin(8);
    recordPlayerWin(0);
    std::vector<std::vector<host::HostValue>> achievements;
    for (const auto& call : hostCalls.callsNamed("doHoldemAchieve")) {
        achievements.push_back(call.arguments);
    }
    using V = std::vector<host::HostValue>;
    // The order and number of calls count. The first win reports 0 although its category is 5, the
    // next two report 5 and 8, and the win with category 0 makes no achievement call, while all
    // four wins still reach doHoldemResult and the count of hands won.
    EXPECT_EQ(achievements,
              (std::vector<V>{V{std::int32_t{0}, std::int32_t{0}}, V{std::int32_t{5}, std::int32_t{1}},
                              V{std::int32_t{8}, std::int32_t{0}}}));
    EXPECT_EQ(hostCalls.callsNamed("doHoldemResult").size(), 4u);
    EXPECT_EQ(ex_cInfo[kInfoHandsWon], 4);
}

}  // namespace
