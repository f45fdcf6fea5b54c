// The settlement's report: what the screen draws and the books write must be what the pots paid.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "CardTexts.h"
#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "table/ChipMath.h"
#include "table/SettlementReport.h"

namespace {

using Source = HandHistory::Source;
using testsupport::TableBuilder;

// A seat's chips in the pot, the action it ended on and its hole cards ("" when they do not matter).
struct Stake {
    int seat;
    std::int64_t stack;
    std::int64_t put;
    int action;
    const char* hole;
};

struct AwardSeen {
    int seat;
    Source source;
    std::int64_t fee;
    std::int64_t credited;
    bool operator==(const AwardSeen&) const = default;
};

struct ReportCase {
    const char* name;
    std::vector<Stake> stakes;  // on the nine-seat table: the player sits at 4
    bool foldWin = false;       // settled as a fold win, else at the showdown
    int boardAtLastBet = 5;
    bool paid = true;
    bool showdown = true;
    std::vector<int> shown;  // the seats whose hands were shown
    std::vector<AwardSeen> awards;
    std::vector<std::pair<int, std::int64_t>> winners;
    bool playerShowed = false;
    bool playerWonPot = false;
    std::int64_t playerPotChips = 0;
    bool playerShownAsWinner = false;
    bool allin = false;
};

const char* const kBoard = "2c 7d 9h Js 3s";

// Every field of every case is given: GCC 12 takes a designated initializer that leaves one out
// for a slip, defaults or not.
const ReportCase kReports[] = {
    {.name = "one pot, the player's aces win it",
     .stakes = {{4, 0, 100, kActionCall, "Ah Ad"}, {6, 500, 100, kActionBet, "Kh Kd"}},
     .foldWin = false,
     .boardAtLastBet = 5,
     .paid = true,
     .showdown = true,
     .shown = {4, 6},
     .awards = {{4, Source::Pot, 10, 190}},
     .winners = {{4, 200}},
     .playerShowed = true,
     .playerWonPot = true,
     .playerPotChips = 190,
     .playerShownAsWinner = true,
     .allin = false},
    {.name = "an all-in before the flop: the main pot and a side pot, each with its own fee",
     .stakes = {{0, 0, 50, kActionAllIn, "Ah Ad"},
                {4, 0, 150, kActionCall, "Kh Kd"},
                {6, 0, 150, kActionCall, "Qh Qd"}},
     .foldWin = false,
     .boardAtLastBet = 0,
     .paid = true,
     .showdown = true,
     .shown = {0, 4, 6},
     .awards = {{0, Source::MainPot, 7, 143}, {4, Source::SidePot, 10, 190}},
     .winners = {{0, 150}, {4, 200}},
     .playerShowed = true,
     .playerWonPot = true,
     .playerPotChips = 190,
     .playerShownAsWinner = true,
     .allin = true},
    {.name = "the player's bet nobody matched comes back, and is no pot he won",
     .stakes = {{4, 0, 300, kActionBet, "Kh Kd"}, {6, 0, 100, kActionAllIn, "Ah Ad"}},
     .foldWin = false,
     .boardAtLastBet = 5,
     .paid = true,
     .showdown = true,
     .shown = {4, 6},
     .awards = {{6, Source::Pot, 10, 190}, {4, Source::UncalledBet, 10, 190}},
     .winners = {{6, 200}},
     .playerShowed = true,
     .playerWonPot = false,
     .playerPotChips = 0,
     .playerShownAsWinner = false,
     .allin = false},
    {.name = "everybody folded, the big blind too: every seat gets its own chips back",
     .stakes = {{0, 990, 10, kActionFold, ""}, {4, 980, 20, kActionFold, ""}},
     .foldWin = false,
     .boardAtLastBet = 0,
     .paid = true,
     .showdown = false,
     .shown = {},
     .awards = {{0, Source::UncalledBet, 0, 10}, {4, Source::UncalledBet, 0, 20}},
     .winners = {},
     .playerShowed = false,
     .playerWonPot = false,
     .playerPotChips = 0,
     .playerShownAsWinner = false,
     .allin = false},
    {.name = "a fold win pays the whole pot less its fee",
     .stakes = {{0, 990, 10, kActionFold, ""},
                {4, 980, 20, kActionFold, ""},
                {6, 700, 300, kActionRaise, ""}},
     .foldWin = true,
     .boardAtLastBet = 0,
     .paid = true,
     .showdown = false,
     .shown = {},
     .awards = {{6, Source::Pot, 16, 314}},
     .winners = {{6, 330}},
     .playerShowed = false,
     .playerWonPot = false,
     .playerPotChips = 0,
     .playerShownAsWinner = false,
     .allin = false},
    {.name = "a fold win with nobody left pays nothing",
     .stakes = {{0, 50, 5, kActionFold, ""}, {4, 60, 5, kActionFold, ""}},
     .foldWin = true,
     .boardAtLastBet = 0,
     .paid = false,
     .showdown = false,
     .shown = {},
     .awards = {},
     .winners = {},
     .playerShowed = false,
     .playerWonPot = false,
     .playerPotChips = 0,
     .playerShownAsWinner = false,
     .allin = false},
};

class SettlementReports : public testsupport::PlayerStateFixture {};

TEST_F(SettlementReports, SayWhatThePotsPaidAndToWhom) {
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.name);
        TableBuilder builder(kNineSeatTable);
        for (const Stake& stake : c.stakes) {
            builder.stacks({{stake.seat, stake.stack}}).put(stake.seat, stake.put, stake.action);
        }
        TableState table = builder.build();
        for (const Stake& stake : c.stakes) {
            const std::vector<char> cards = testsupport::cardsOf(std::string(stake.hole) + " " + kBoard);
            std::copy(cards.begin(), cards.end(),
                      table.m_cPlayerCard[static_cast<std::size_t>(stake.seat)].begin());
        }
        const std::int64_t pot = table.m_lTotalBet;
        const SettlementReport report =
            c.foldWin ? settleFoldedHand(table) : settleShowdown(table, c.boardAtLastBet);

        EXPECT_EQ(report.paid, c.paid);
        EXPECT_EQ(report.foldWin, c.foldWin);
        EXPECT_EQ(report.showdown, c.showdown);
        std::vector<AwardSeen> awards;
        for (const SettlementReport::Award& award : report.awards) {
            awards.push_back({award.seat, award.source, award.fee, award.credited});
        }
        EXPECT_EQ(awards, c.awards);
        std::vector<std::pair<int, std::int64_t>> winners;
        for (const ShownWinner& winner : report.winners) {
            winners.emplace_back(winner.seat, winner.amount);
        }
        EXPECT_EQ(winners, c.winners);
        std::vector<int> shown;
        for (const SettlementReport::ShownHand& hand : report.shownHands) {
            shown.push_back(hand.seat);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(report.player.wentToShowdown, c.playerShowed);
        EXPECT_EQ(report.player.wonPot, c.playerWonPot);
        EXPECT_EQ(report.player.potChips, c.playerPotChips);
        EXPECT_EQ(report.player.shownAsWinner, c.playerShownAsWinner);
        EXPECT_EQ(report.allin.has_value(), c.allin);
        EXPECT_EQ(report.playerInAllin, c.allin);
        if (!c.paid) {
            EXPECT_EQ(table.m_lTotalBet, pot) << "nothing moved";
            continue;
        }

        // The books of every case: the pot is exactly what was credited, the fees and the odd
        // chips; each award's fee is the house's share of it; a seat's credit is its awards.
        EXPECT_EQ(report.pot, pot);
        const std::int64_t credited =
            std::accumulate(report.credited.begin(), report.credited.end(), std::int64_t{0});
        EXPECT_EQ(credited + report.fees + report.lostRemainders, pot);
        std::array<std::int64_t, kMaxSeats> bySeat{};
        for (const SettlementReport::Award& award : report.awards) {
            bySeat[static_cast<std::size_t>(award.seat)] += award.credited;
            if (report.showdown || report.foldWin) {
                EXPECT_EQ(award.fee, feeOn(award.credited + award.fee)) << award.seat;
            }
        }
        EXPECT_EQ(bySeat, report.credited);
        if (report.player.shownAsWinner && report.showdown) {
            EXPECT_EQ(report.player.winningCategory, table.m_stPokerHand[4].cHand);
        }
    }
}

}  // namespace
