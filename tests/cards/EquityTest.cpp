#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "CardTexts.h"
#include "ReferenceEvaluator.h"
#include "cards/CardCode.h"
#include "cards/Equity.h"

namespace {

using testsupport::cardsOf;
using testsupport::handsOf;

// The house's fee as the table takes it (5 % of an award, cut toward zero), written out here
// so the cards library needs nothing from the table.
std::int64_t fivePercent(std::int64_t award) {
    return static_cast<std::int64_t>(static_cast<float>(award) * 0.05f);
}

struct KnownSpot {
    const char* name;
    const char* hands;
    const char* board;
    std::vector<equity::Pot> pots;
    std::int64_t boards;
    // Per pot, per hand: boards won (alone or shared) and boards shared.
    std::vector<std::vector<std::int64_t>> won;
    std::vector<std::int64_t> ties;  // against every hand
};

// Published or counted by hand; each figure is stated where it comes from.
const KnownSpot kKnown[] = {
    // Exact enumeration published with the GNU poker-eval tools (hcmp2, "AD AC KH KS"):
    // 1,712,304 boards, aces win 1,388,072 (81.06 %), kings 317,694 (18.55 %), 6,538 split (0.38 %).
    {"aces against kings before the flop",
     "AdAc KhKs",
     "",
     {},
     1712304,
     {{1388072 + 6538, 317694 + 6538}},
     {6538, 6538}},
    // Same source, "AD AC TD 9D": 1,338,249 / 367,143 / 6,912.
    {"aces against suited ten-nine",
     "AdAc Td9d",
     "",
     {},
     1712304,
     {{1338249 + 6912, 367143 + 6912}},
     {6912, 6912}},
    // Same source, "AD AC QC JH": 1,450,987 / 254,763 / 6,554.
    {"aces against queen-jack offsuit",
     "AdAc QcJh",
     "",
     {},
     1712304,
     {{1450987 + 6554, 254763 + 6554}},
     {6554, 6554}},
    // Turn, a set against the nut flush draw. 44 rivers; 9 hearts are left but 9h and Jh pair the
    // board and fill the set up, so the draw wins 7 (no straight, no split): 7/44 and 37/44.
    {"set against a flush draw on the turn", "7s7c AhKh", "7h 2h 9c Jd", {}, 44, {{37, 7}}, {0, 0}},
    // Turn, three all-in; the set (short) is only in the main pot of 300, the side pot of 400 is
    // between the flush draw and the open-ended straight draw. Counted river by river (42 left):
    //   9h Jh: set fills up (main), flush wins the side;  8h and the other 6 hearts: flush wins both;
    //   Kc Kd Ks 8c 8d 8s: the straight wins both;  7d: quads (main), ace-high flush draw the side;
    //   the other 26: the set wins the main; the side goes to the straight draw on a queen or a ten
    //   (4 cards) and to the flush draw's ace on the other 22.
    // Main 29 / 7 / 6, side 32 / 10.
    {"three all-in on the turn with a side pot for two",
     "7s7c AhKh QsTd",
     "7h 2h 9c Jd",
     {{300, 0b111}, {400, 0b110}},
     42,
     {{29, 7, 6}, {0, 32, 10}},
     {0, 0, 0}},
};

TEST(Equity, MatchesPublishedAndHandCountedSpots) {
    for (const KnownSpot& known : kKnown) {
        SCOPED_TRACE(known.name);
        equity::Spot spot;
        spot.hands = handsOf(known.hands);
        spot.board = cardsOf(known.board);
        spot.pots = known.pots;
        const equity::Result result = equity::compute(spot);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.boards, known.boards);
        const std::size_t potsToCheck = known.pots.empty() ? 0 : known.won.size();
        for (std::size_t h = 0; h < spot.hands.size(); ++h) {
            const equity::HandEquity& hand = result.hands[h];
            EXPECT_EQ(hand.ties, known.ties[h]) << "hand " << h;
            if (known.pots.empty()) {
                EXPECT_EQ(hand.wins + hand.ties, known.won[0][h]) << "hand " << h;
            }
            for (std::size_t p = 0; p < potsToCheck; ++p) {
                const auto& wins = hand.potWins[p];
                EXPECT_EQ(std::accumulate(wins.begin(), wins.end(), std::int64_t{0}), known.won[p][h])
                    << "pot " << p << " hand " << h;
            }
        }
    }
}

TEST(Equity, PercentagesToTheHundredthOfAPercent) {
    equity::Spot aces;
    aces.hands = handsOf("AdAc KhKs");
    const equity::Result result = equity::compute(aces);
    ASSERT_TRUE(result.ok);
    // Win plus half the splits: (1,388,072 + 6,538 / 2) / 1,712,304.
    EXPECT_NEAR(result.hands[0].percent, 81.2552, 0.005);
    EXPECT_NEAR(result.hands[1].percent, 18.7448, 0.005);
    EXPECT_EQ(result.hands[0].shareUnits + result.hands[1].shareUnits, result.boards * equity::kShareUnits);

    equity::Spot draw;
    draw.hands = handsOf("7s7c AhKh");
    draw.board = cardsOf("7h 2h 9c Jd");
    const equity::Result turn = equity::compute(draw);
    EXPECT_NEAR(turn.hands[1].percent, 100.0 * 7 / 44, 1e-9);
}

TEST(Equity, ExpectedChipsOfTheSidePotSpot) {
    equity::Spot spot;
    spot.hands = handsOf("7s7c AhKh QsTd");
    spot.board = cardsOf("7h 2h 9c Jd");
    spot.pots = {{300, 0b111}, {400, 0b110}};
    spot.fee = fivePercent;
    const equity::Result result = equity::compute(spot);
    ASSERT_TRUE(result.ok);
    EXPECT_NEAR(result.hands[0].expectedGross, 300.0 * 29 / 42, 1e-9);
    EXPECT_NEAR(result.hands[1].expectedGross, 300.0 * 7 / 42 + 400.0 * 32 / 42, 1e-9);
    EXPECT_NEAR(result.hands[2].expectedGross, 300.0 * 6 / 42 + 400.0 * 10 / 42, 1e-9);
    // Nobody splits, so every award pays 95 %: 285 for the main pot, 380 for the side pot.
    EXPECT_NEAR(result.hands[0].expectedChips, 285.0 * 29 / 42, 1e-9);
    EXPECT_NEAR(result.hands[1].expectedChips, 285.0 * 7 / 42 + 380.0 * 32 / 42, 1e-9);
    EXPECT_NEAR(result.expectedFees, 35.0, 1e-9);
    EXPECT_NEAR(result.expectedRemainders, 0.0, 1e-12);
}

// Splits: every share is exact, the odd chips and the fee on each share are what the settlement
// would take, and the chips add up: credited + fees + odd chips = the pots.
TEST(Equity, SplitPotsAddUpToThePots) {
    equity::Spot spot;
    // All three play the king-high straight on the board.
    spot.hands = handsOf("2c3d 2h3s 4c4d");
    spot.board = cardsOf("Th Js Qd Kc 9h");
    spot.pots = {{251, 0b011}, {1001, 0b111}};
    spot.fee = fivePercent;
    const equity::Result result = equity::compute(spot);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.boards, 1);
    // Three-way tie on the king-high straight: 1001 / 3 = 333 each (2 chips lost), 333 less 16;
    // the two-way pot: 125 each (1 lost), 125 less 6.
    for (std::size_t h = 0; h < 3; ++h) {
        EXPECT_EQ(result.hands[h].ties, 1);
        EXPECT_EQ(result.hands[h].potShareUnits[1], equity::kShareUnits / 3);
    }
    EXPECT_DOUBLE_EQ(result.hands[0].expectedChips, 119.0 + 317.0);
    EXPECT_DOUBLE_EQ(result.hands[2].expectedChips, 317.0);
    EXPECT_DOUBLE_EQ(result.expectedRemainders, 3.0);
    EXPECT_DOUBLE_EQ(result.expectedFees, 2 * 6.0 + 3 * 16.0);
    double credited = 0;
    double gross = 0;
    for (const auto& hand : result.hands) {
        credited += hand.expectedChips;
        gross += hand.expectedGross;
    }
    EXPECT_DOUBLE_EQ(credited + result.expectedFees + result.expectedRemainders, 1252.0);
    EXPECT_NEAR(gross, 1252.0, 1e-9);
}

// The counts against a brute-force loop of the independent reference evaluator, board by board,
// on spots small enough for it (flop and turn, dead cards, up to four hands, nested pots).
TEST(Equity, AgreesWithTheReferenceEvaluatorBoardByBoard) {
    struct Case {
        const char* hands;
        const char* board;
        const char* dead;
        std::vector<equity::Pot> pots;
    };
    const Case cases[] = {
        {"AsKs QdQc", "Js Ts 2d", "", {{100, 0b11}}},
        {"AhAd KcKd 9s8s", "9h 8h 2c", "3c 4d", {{90, 0b111}, {60, 0b011}}},
        {"5c5d 6h7h AcKc Td9d", "8h 9c Jc", "2s", {{400, 0b1111}, {300, 0b1110}, {100, 0b0110}}},
        {"2c2d 3h3s", "Ac Kd Qh Js", "", {{50, 0b11}}},
        {"AcQd AdQh", "Ks Js 4h", "", {{77, 0b11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hands + std::string(" on ") + c.board);
        equity::Spot spot;
        spot.hands = handsOf(c.hands);
        spot.board = cardsOf(c.board);
        spot.dead = cardsOf(c.dead);
        spot.pots = c.pots;
        const equity::Result result = equity::compute(spot);
        ASSERT_TRUE(result.ok) << result.error;

        std::vector<char> known;
        for (const auto& hand : spot.hands) known.insert(known.end(), hand.begin(), hand.end());
        known.insert(known.end(), spot.board.begin(), spot.board.end());
        known.insert(known.end(), spot.dead.begin(), spot.dead.end());
        std::vector<char> left;
        for (char code = 0; code < 52; ++code) {
            if (std::find(known.begin(), known.end(), code) == known.end()) left.push_back(code);
        }
        const std::size_t n = spot.hands.size();
        std::vector<std::array<std::array<std::int64_t, 9>, 9>> potWins(c.pots.size());
        std::int64_t boards = 0;
        auto score = [&](const std::vector<char>& board) {
            std::vector<_stPokerHand> made(n);
            for (std::size_t h = 0; h < n; ++h) {
                char seven[7] = {spot.hands[h][0], spot.hands[h][1]};
                std::copy(board.begin(), board.end(), seven + 2);
                made[h].cHand = reference::evaluate(seven, 7, made[h].cCard);
            }
            for (std::size_t p = 0; p < c.pots.size(); ++p) {
                int best = -1;
                for (std::size_t h = 0; h < n; ++h) {
                    if (((c.pots[p].eligible >> h) & 1) != 0 &&
                        (best < 0 ||
                         reference::compare(made[h], made[static_cast<std::size_t>(best)]) == 0)) {
                        best = static_cast<int>(h);
                    }
                }
                std::vector<std::size_t> winners;
                for (std::size_t h = 0; h < n; ++h) {
                    if (((c.pots[p].eligible >> h) & 1) != 0 &&
                        reference::compare(made[h], made[static_cast<std::size_t>(best)]) == 2) {
                        winners.push_back(h);
                    }
                }
                for (std::size_t h : winners) ++potWins[p][h][winners.size() - 1];
            }
            ++boards;
        };
        std::vector<char> board = spot.board;
        if (board.size() == 4) {
            for (char river : left) {
                board.push_back(river);
                score(board);
                board.pop_back();
            }
        } else {
            for (std::size_t i = 0; i < left.size(); ++i) {
                for (std::size_t j = i + 1; j < left.size(); ++j) {
                    board.push_back(left[i]);
                    board.push_back(left[j]);
                    score(board);
                    board.resize(3);
                }
            }
        }
        EXPECT_EQ(result.boards, boards);
        for (std::size_t p = 0; p < c.pots.size(); ++p) {
            for (std::size_t h = 0; h < n; ++h) {
                for (std::size_t w = 0; w < 9; ++w) {
                    EXPECT_EQ(result.hands[h].potWins[p][w], potWins[p][h][w])
                        << "pot " << p << " hand " << h << " winners " << w + 1;
                }
            }
        }
    }
}

TEST(Equity, RefusesSpotsNoTableDeals) {
    struct Bad {
        const char* why;
        equity::Spot spot;
    };
    const auto two = handsOf("AsKs QdQc");
    std::vector<Bad> bad = {
        {"no hand", {{}, {}, {}, {}, {}}},
        {"ten hands", {handsOf("2c2d 3c3d 4c4d 5c5d 6c6d 7c7d 8c8d 9c9d TcTd JcJd"), {}, {}, {}, {}}},
        {"a board of two", {two, cardsOf("2h 3h"), {}, {}, {}}},
        {"a card twice", {two, cardsOf("As 3h 4h"), {}, {}, {}}},
        {"a dead card in a hand", {two, {}, cardsOf("Qd"), {}, {}}},
        {"no card code", {{{{0, 60}}, {{1, 2}}}, {}, {}, {}, {}}},
        {"a pot nobody may win", {two, {}, {}, {{100, 0}}, {}}},
        {"a pot for a third hand", {two, {}, {}, {{100, 0b101}}, {}}},
        {"negative chips", {two, {}, {}, {{-1, 0b11}}, {}}},
        {"too few cards for the board",
         {two,
          {},
          cardsOf("2c 2d 2h 2s 3c 3d 3h 3s 4c 4d 4h 4s 5c 5d 5h 5s 6c 6d 6h 6s "
                  "7c 7d 7h 7s 8c 8d 8h 8s 9c 9d 9h 9s Tc Td Th Ts Jc Jd Jh "
                  "Js Qh Qs Kc Kd Kh Ac"),
          {},
          {}}},
    };
    for (const Bad& b : bad) {
        const equity::Result result = equity::compute(b.spot);
        EXPECT_FALSE(result.ok) << b.why;
        EXPECT_FALSE(result.error.empty()) << b.why;
    }
}

}  // namespace

// Before the flop the boards are counted another way (by their ranks where no suit comes three
// times), so they are held to the flops: every flop's own deal, added up, must give the same
// counts, on a spot with dead cards, a pair, a suited hand and nested pots.
TEST(Equity, BeforeTheFlopAddsUpToEveryFlopDealtOut) {
    equity::Spot spot;
    spot.hands = handsOf("AhAd KsQs 7c7d 9h8h 2s3c");
    spot.dead = cardsOf("Jh Tc");
    spot.pots = {{500, 0b11111}, {300, 0b11110}, {100, 0b01100}};
    const equity::Result whole = equity::compute(spot, nullptr);
    ASSERT_TRUE(whole.ok) << whole.error;

    std::uint64_t used = 0;
    for (const auto& hand : spot.hands) used |= std::uint64_t{1} << hand[0] | std::uint64_t{1} << hand[1];
    for (char code : spot.dead) used |= std::uint64_t{1} << code;
    std::vector<char> left;
    for (char code = 0; code < 52; ++code) {
        if (((used >> code) & 1) == 0) left.push_back(code);
    }
    std::int64_t boards = 0;
    std::vector<std::array<std::array<std::int64_t, 9>, 3>> potWins(spot.hands.size());
    equity::Spot flop = spot;
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = i + 1; j < left.size(); ++j) {
            for (std::size_t k = j + 1; k < left.size(); ++k) {
                flop.board = {left[i], left[j], left[k]};
                const equity::Result part = equity::compute(flop, nullptr);
                boards += part.boards;
                for (std::size_t h = 0; h < spot.hands.size(); ++h) {
                    for (std::size_t p = 0; p < 3; ++p) {
                        for (std::size_t w = 0; w < 9; ++w) potWins[h][p][w] += part.hands[h].potWins[p][w];
                    }
                }
            }
        }
    }
    // Each board of five comes from C(5,3) = 10 flops.
    EXPECT_EQ(boards, 10 * whole.boards);
    for (std::size_t h = 0; h < spot.hands.size(); ++h) {
        for (std::size_t p = 0; p < 3; ++p) {
            for (std::size_t w = 0; w < 9; ++w) {
                EXPECT_EQ(10 * whole.hands[h].potWins[p][w], potWins[h][p][w])
                    << "hand " << h << " pot " << p << " winners " << w + 1;
            }
        }
    }
}
