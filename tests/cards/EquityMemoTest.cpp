#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "CardTexts.h"
#include "cards/Equity.h"
#include "cards/EquityMemo.h"

namespace {

using testsupport::cardsOf;
using testsupport::handsOf;

equity::Spot spotOf(const std::string& hands, const std::string& board, std::vector<equity::Pot> pots) {
    equity::Spot spot;
    spot.hands = handsOf(hands);
    spot.board = cardsOf(board);
    spot.pots = std::move(pots);
    spot.fee = [](std::int64_t award) { return award / 20; };
    return spot;
}

// Every figure of two results, to the last bit.
void expectSame(const equity::Result& a, const equity::Result& b) {
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.boards, b.boards);
    ASSERT_EQ(a.hands.size(), b.hands.size());
    for (std::size_t h = 0; h < a.hands.size(); ++h) {
        SCOPED_TRACE("hand " + std::to_string(h));
        EXPECT_EQ(a.hands[h].wins, b.hands[h].wins);
        EXPECT_EQ(a.hands[h].ties, b.hands[h].ties);
        EXPECT_EQ(a.hands[h].shareUnits, b.hands[h].shareUnits);
        EXPECT_EQ(a.hands[h].potShareUnits, b.hands[h].potShareUnits);
        EXPECT_EQ(a.hands[h].potWins, b.hands[h].potWins);
        EXPECT_EQ(a.hands[h].percent, b.hands[h].percent);
        EXPECT_EQ(a.hands[h].expectedGross, b.hands[h].expectedGross);
        EXPECT_EQ(a.hands[h].expectedChips, b.hands[h].expectedChips);
    }
    EXPECT_EQ(a.expectedFees, b.expectedFees);
    EXPECT_EQ(a.expectedRemainders, b.expectedRemainders);
}

// A spot met again with its suits renamed (clubs to hearts, hearts to spades, spades to clubs,
// diamonds kept) is answered from the memo, with the figures of dealing it out.
TEST(EquityMemo, RenamedSuitsAreOneSpotWithTheSameFigures) {
    struct Case {
        const char* name;
        const char* hands;
        const char* renamedHands;
        const char* board;
        const char* renamedBoard;
        std::vector<equity::Pot> pots;
    };
    const Case cases[] = {
        {"heads-up before the flop", "AcKc QhJh", "AhKh QsJs", "", "", {{500, 0b11}}},
        {"three hands on the flop with a side pot",
         "AsKs QdQc 9h8h",
         "AcKc QdQh 9s8s",
         "Js Ts 2h",
         "Jc Tc 2s",
         {{300, 0b111}, {200, 0b110}}},
        {"four hands on the turn",
         "5c5d 6h7h AcKs Td9d",
         "5h5d 6s7s AhKc Td9d",
         "8h 9c Jc 2s",
         "8s 9h Jh 2c",
         {{400, 0b1111}, {100, 0b0110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        equity::EquityMemo memo;
        const equity::Spot first = spotOf(c.hands, c.board, c.pots);
        const equity::Spot renamed = spotOf(c.renamedHands, c.renamedBoard, c.pots);
        const equity::Result dealt = equity::compute(first, &memo);
        EXPECT_EQ(memo.spots(), 1u);
        const equity::Result remembered = equity::compute(renamed, &memo);
        EXPECT_EQ(memo.spots(), 1u) << "the renamed spot was dealt out again";
        expectSame(remembered, equity::compute(renamed, nullptr));
        expectSame(dealt, equity::compute(first, nullptr));
    }
}

// What tells spots apart: suits that differ in kind, the hands' order (a hand's place is its seat),
// the board, dead cards and the groups of the pots. Each is a spot of its own, with its own figures.
TEST(EquityMemo, SpotsThatDifferAreKeptApart) {
    equity::Spot base = spotOf("AcKc QhJh", "2d 7s 9c", {{100, 0b11}});
    equity::Spot offsuit = spotOf("AcKd QhJh", "2d 7s 9c", {{100, 0b11}});
    equity::Spot swapped = spotOf("QhJh AcKc", "2d 7s 9c", {{100, 0b11}});
    equity::Spot otherBoard = spotOf("AcKc QhJh", "2d 7s 9h", {{100, 0b11}});
    equity::Spot withDead = base;
    withDead.dead = cardsOf("Tc");
    equity::Spot sidePot = spotOf("AcKc QhJh", "2d 7s 9c", {{100, 0b11}, {50, 0b10}});
    equity::EquityMemo memo;
    std::size_t expected = 0;
    for (const equity::Spot* spot : {&base, &offsuit, &swapped, &otherBoard, &withDead, &sidePot}) {
        expectSame(equity::compute(*spot, &memo), equity::compute(*spot, nullptr));
        EXPECT_EQ(memo.spots(), ++expected);
    }
    const equity::Result a = equity::compute(base, &memo);
    const equity::Result b = equity::compute(swapped, &memo);
    EXPECT_EQ(a.hands[0].wins, b.hands[1].wins);
    EXPECT_EQ(memo.spots(), expected);
}

// The memo never holds more than its budget: the oldest spots go first, and counts bigger than
// the whole budget are not kept at all.
TEST(EquityMemo, StaysWithinItsBudgetDroppingTheOldestSpots) {
    const char* rivers[] = {"2c", "3c", "4c", "5c", "6c", "7c", "8c", "9c"};
    const std::size_t budget = 1024;
    equity::EquityMemo memo(budget);
    std::vector<std::string> keys;
    for (const char* river : rivers) {
        const equity::Spot spot = spotOf("AsKs QdQc", std::string("Jh Th 2h ") + river, {});
        const equity::Result result = equity::compute(spot, &memo);
        ASSERT_TRUE(result.ok);
        EXPECT_LE(memo.bytes(), budget);
        keys.push_back(equity::EquityMemo::keyOf(spot.hands, spot.board, spot.dead, {0b11}));
    }
    EXPECT_LT(memo.spots(), keys.size());
    EXPECT_FALSE(memo.find(keys.front()).has_value());
    EXPECT_TRUE(memo.find(keys.back()).has_value());

    equity::EquityMemo tiny(16);
    const equity::Spot spot = spotOf("AsKs QdQc", "Jh Th 2h", {});
    expectSame(equity::compute(spot, &tiny), equity::compute(spot, nullptr));
    EXPECT_EQ(tiny.spots(), 0u);
    EXPECT_EQ(tiny.bytes(), 0u);
}

}  // namespace
