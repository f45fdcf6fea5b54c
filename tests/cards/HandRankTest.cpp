#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CardTexts.h"
#include "HandRankCheck.h"
#include "cards/CardCode.h"
#include "cards/HandEvaluator.h"
#include "cards/HandRank.h"

namespace {

std::vector<char> hand(const std::string& text) { return testsupport::cardsOf(text); }

cards::HandRank rankOf(const std::string& text) {
    const std::vector<char> codes = hand(text);
    return cards::handRank(codes.data(), static_cast<int>(codes.size()));
}

struct OrderCase {
    const char* name;
    const char* better;  // the first hand beats the second, or ties it when tie is set
    const char* worse;
    bool tie;
    int category;  // of the first hand
};

// The places that decide between hands of one category, and the cases where suits must not count.
const OrderCase kOrders[] = {
    {"royal flush over king-high straight flush", "As Ks Qs Js Ts 2c 3d", "Kh Qh Jh Th 9h Ac Ad", false, 9},
    {"six-high straight flush over the wheel one", "2d 3d 4d 5d 6d Ad Kc", "Ac 2c 3c 4c 5c Kd Qd", false, 8},
    {"the wheel straight flush beats a king-high flush in the same cards", "Kd 4d Ad 2d 5d 3d",
     "Kd Qd 9d 2d 5d 3c", false, 8},
    {"four of a kind by its kicker", "9c 9d 9h 9s Ad 2h 3h", "9c 9d 9h 9s Kd Qh Jh", false, 7},
    {"full house by the three first", "3c 3d 3h 2s 2c", "2h 2d 2c As Ac", false, 6},
    {"two threes make threes full of deuces", "3c 3d 3h 2s 2c 2d Kh", "3c 3d 3h 2s 2c Ah Kd", true, 6},
    {"flush decided by its last card", "Ah Jh 9h 6h 3h", "Ad Jd 9d 6d 2d", false, 5},
    {"a flush over a straight made of other cards", "2h 5h 9h Jh Kh Tc Qd", "9c Tc Jd Qs Ks 2d 3d", false, 5},
    {"six-high straight over the wheel", "2c 3d 4h 5s 6c Kd Kh", "Ac 2d 3h 4s 5c Kd Qh", false, 4},
    {"the wheel is the lowest straight", "Ac 2d 3h 4s 5c", "Kc Kd Kh 2s 3c", false, 4},
    {"ace-high straight", "Ac Kd Qh Js Tc", "Kc Qd Jh Ts 9c", false, 4},
    {"three of a kind by the second kicker", "7c 7d 7h Ks 9c", "7c 7d 7s Kh 8c", false, 3},
    {"three pairs: the third pair's card is the kicker", "Ac Ad Kc Kd 9h 9s 3c", "Ah As Kh Ks 8c 8d 7c",
     false, 2},
    {"two pair equal but for suits", "Ac Ad Kc Kd 9h", "Ah As Kh Ks 9c", true, 2},
    {"one pair by its third kicker", "8c 8d Ah Ks 5c 3d 2h", "8h 8s Ad Kc 4c 3h 2d", false, 1},
    {"high card by the fifth card", "Ac Jd 9h 7s 5c 3d 2h", "Ad Jc 9s 7h 4d 3c 2s", false, 0},
    {"high card: the sixth and seventh cards do not count", "Ac Jd 9h 7s 5c 3d 2h", "Ad Jc 9s 7h 5d 4c", true,
     0},
};

TEST(HandRank, OrdersAndTiesLikeTheCardOrder) {
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.name);
        const cards::HandRank better = rankOf(c.better);
        const cards::HandRank worse = rankOf(c.worse);
        EXPECT_EQ(cards::handRankCategory(better), c.category);
        if (c.tie) {
            EXPECT_EQ(better, worse);
        } else {
            EXPECT_GT(better, worse);
        }
    }
}

TEST(HandRank, RefusesWhatNoDeckDeals) {
    const std::vector<char> five = hand("Ac Kd Qh Js 9c");
    const char twice[] = {0, 13, 26, 39, 0};
    const char notACard[] = {0, 13, 26, 39, 52};
    const char negative[] = {0, 13, 26, 39, -1};
    const char eight[] = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_NE(cards::handRank(five.data(), 5), 0u);
    EXPECT_EQ(cards::handRank(nullptr, 5), 0u);
    EXPECT_EQ(cards::handRank(five.data(), 4), 0u);
    EXPECT_EQ(cards::handRank(eight, 8), 0u);
    EXPECT_EQ(cards::handRank(twice, 5), 0u);
    EXPECT_EQ(cards::handRank(notACard, 5), 0u);
    EXPECT_EQ(cards::handRank(negative, 5), 0u);
}

// Every five-card hand: the rank-only path and the card order agree, and there are exactly the
// 7462 classes of equal strength.
TEST(HandRank, EveryFiveCardHandMatchesTheCardOrder) {
    std::set<cards::HandRank> classes;
    long mismatches = 0;
    char c[5];
    for (c[0] = 0; c[0] < 52; ++c[0])
        for (c[1] = static_cast<char>(c[0] + 1); c[1] < 52; ++c[1])
            for (c[2] = static_cast<char>(c[1] + 1); c[2] < 52; ++c[2])
                for (c[3] = static_cast<char>(c[2] + 1); c[3] < 52; ++c[3])
                    for (c[4] = static_cast<char>(c[3] + 1); c[4] < 52; ++c[4]) {
                        _stPokerHand order{};
                        order.cHand = Get_PokerHands(c, 5, order.cCard);
                        const cards::HandRank rank = cards::handRank(c, 5);
                        mismatches += rank != rankOfCardOrder(order) ? 1 : 0;
                        classes.insert(rank);
                    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(classes.size(), 7462u);
}

// Six cards, and the running sets the equity loop uses (board first, then the hole cards), on
// sampled hands; every seven-card hand is in the slow test.
TEST(HandRank, SampledSixAndSevenCardHandsMatchTheCardOrder) {
    const unsigned seed = 20261225u;
    std::mt19937 generator(seed);
    std::array<char, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = static_cast<char>(i);
    long mismatches = 0;
    for (int sample = 0; sample < 300000; ++sample) {
        for (std::size_t i = 0; i < 7; ++i) {
            std::swap(deck[i], deck[i + generator() % (52 - i)]);
        }
        for (int count = 6; count <= 7; ++count) {
            _stPokerHand order{};
            order.cHand = Get_PokerHands(deck.data(), static_cast<char>(count), order.cCard);
            mismatches += cards::handRank(deck.data(), count) != rankOfCardOrder(order) ? 1 : 0;
        }
        cards::RankedCards board;
        for (std::size_t i = 0; i < 5; ++i) board += cards::RankedCards::card(deck[i]);
        const cards::RankedCards hole = cards::RankedCards::card(deck[5]) + cards::RankedCards::card(deck[6]);
        mismatches += (board + hole).rank() != cards::handRank(deck.data(), 7) ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0) << "seed " << seed;
}

// The batched form gives each hand on a board what ranking it alone gives, nine hands at a time
// as a full table's enumeration asks.
TEST(HandRank, RanksOnABoardMatchTheHandsOneByOne) {
    const unsigned seed = 20270103u;
    std::mt19937 generator(seed);
    std::array<char, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = static_cast<char>(i);
    constexpr int kHands = 9;
    long mismatches = 0;
    for (int sample = 0; sample < 30000; ++sample) {
        for (std::size_t i = 0; i < 5 + 2 * kHands; ++i) {
            std::swap(deck[i], deck[i + generator() % (52 - i)]);
        }
        cards::RankedCards board;
        for (std::size_t i = 0; i < 5; ++i) board += cards::RankedCards::card(deck[i]);
        std::array<cards::RankedCards, kHands> holes{};
        for (std::size_t h = 0; h < kHands; ++h) {
            holes[h] = cards::RankedCards::card(deck[5 + 2 * h]) + cards::RankedCards::card(deck[6 + 2 * h]);
        }
        std::array<cards::HandRank, kHands> ranks{};
        cards::RankedCards::ranksOn(board, holes.data(), kHands, ranks.data());
        for (std::size_t h = 0; h < kHands; ++h) {
            const char seven[7] = {deck[0], deck[1],         deck[2],        deck[3],
                                   deck[4], deck[5 + 2 * h], deck[6 + 2 * h]};
            mismatches += ranks[h] != cards::handRank(seven, 7) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0) << "seed " << seed;
}

}  // namespace
