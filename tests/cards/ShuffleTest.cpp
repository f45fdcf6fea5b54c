#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "cards/Random.h"
#include "cards/Shuffle.h"

namespace {

using Deck = std::array<char, 52>;

// The starting order of 52 cards: four aces, four deuces ... four kings.
char startingOrder(int i) { return static_cast<char>(13 * (i % 4) + i / 4); }

bool isPermutation(const char* deck, int count) {
    std::vector<char> sorted(deck, deck + count);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count; ++i) {
        if (sorted[static_cast<std::size_t>(i)] != i) return false;
    }
    return true;
}

TEST(Shuffle, AlwaysZeroDealsTheStartingOrder) {
    ScriptedRand zero({0});
    Deck deck{};
    ASSERT_EQ(Shuffle_Card(deck.data(), 52, false, zero), 52);
    const char head[] = {0, 13, 26, 39, 1, 14, 27, 40, 2};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), deck.begin()));
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(deck[static_cast<std::size_t>(i)], startingOrder(i)) << "place " << i;
    }
    EXPECT_EQ(deck[51], 51);
    EXPECT_EQ(zero.drawCount(), 52u);
}

TEST(Shuffle, AlwaysTheLastCardDealsTheStartingOrderBackwards) {
    std::vector<int> values(52);
    std::iota(values.rbegin(), values.rend(), 0);  // 51, 50, ... 0
    ScriptedRand last(values);
    Deck deck{};
    ASSERT_EQ(Shuffle_Card(deck.data(), 52, false, last), 52);
    const char head[] = {51, 38, 25, 12, 50, 37};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), deck.begin()));
    const char tail[] = {39, 26, 13, 0};
    EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), deck.end() - 4));
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(deck[static_cast<std::size_t>(i)], startingOrder(51 - i)) << "place " << i;
    }
}

TEST(Shuffle, DrawIsTakenModuloTheCardsLeft) {
    // 53 % 52 = 1 takes the second card (13); 52 % 51 = 1 then takes 26 from what is left.
    ScriptedRand rng({53, 52, 0});
    Deck deck{};
    ASSERT_EQ(Shuffle_Card(deck.data(), 52, false, rng), 52);
    EXPECT_EQ(deck[0], 13);
    EXPECT_EQ(deck[1], 26);
    EXPECT_EQ(deck[2], 0);
    EXPECT_EQ(deck[3], 39);
}

TEST(Shuffle, SmallerEvenDecksInterleaveTwice) {
    struct Case {
        short count;
        std::vector<char> dealt;  // with a source that always returns 0
    };
    const Case cases[] = {
        {2, {0, 1}},
        {4, {0, 1, 2, 3}},
        {6, {0, 4, 3, 2, 1, 5}},
        {8, {0, 2, 4, 6, 1, 3, 5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ScriptedRand zero({0});
        std::vector<char> deck(static_cast<std::size_t>(c.count), -1);
        ASSERT_EQ(Shuffle_Card(deck.data(), c.count, false, zero), c.count);
        EXPECT_EQ(deck, c.dealt);
    }
}

TEST(Shuffle, EveryDealIsAPermutation) {
    std::mt19937 values(20261223u);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> script(52);
        for (int& v : script) v = static_cast<int>(values() % 2147483648u);
        if (round == 1) script.assign(52, -1);  // a broken source must not index outside the deck
        ScriptedRand rng(script);
        Deck deck{};
        ASSERT_EQ(Shuffle_Card(deck.data(), 52, false, rng), 52);
        ASSERT_TRUE(isPermutation(deck.data(), 52)) << "round " << round;
    }
    StdRand real([] { return std::int64_t{1767268800}; });
    Deck deck{};
    ASSERT_EQ(Shuffle_Card(deck.data(), 52, true, real), 52);
    EXPECT_TRUE(isPermutation(deck.data(), 52));
}

TEST(Shuffle, ReseedRestartsFromTheProvidedSecondsOnlyWhenAsked) {
    ScriptedRand rng({0}, [] { return std::int64_t{1767268805}; });
    Deck deck{};
    ASSERT_EQ(Shuffle_Card(deck.data(), 52, true, rng), 52);
    EXPECT_EQ(rng.seeds(), (std::vector<unsigned>{1767268805u}));
    ASSERT_EQ(Shuffle_Card(deck.data(), 52, false, rng), 52);
    EXPECT_EQ(rng.reseedCount(), 1u);

    // Two shuffles in the same second deal the same deck with the real generator.
    StdRand real([] { return std::int64_t{1767268805}; });
    Deck first{};
    Deck second{};
    ASSERT_EQ(Shuffle_Card(first.data(), 52, true, real), 52);
    ASSERT_EQ(Shuffle_Card(second.data(), 52, true, real), 52);
    EXPECT_EQ(first, second);
}

TEST(Shuffle, RejectsOddOrOutOfRangeCountsWithoutTouchingAnything) {
    for (short count : {0, 1, 3, 51, 53, 54, -2, -52}) {
        SCOPED_TRACE(count);
        ScriptedRand rng({0});
        Deck deck;
        deck.fill(99);
        EXPECT_EQ(Shuffle_Card(deck.data(), count, true, rng), 0);
        EXPECT_TRUE(std::all_of(deck.begin(), deck.end(), [](char c) { return c == 99; }));
        EXPECT_EQ(rng.drawCount(), 0u);
        EXPECT_EQ(rng.reseedCount(), 0u);
    }
    ScriptedRand rng({0});
    EXPECT_EQ(Shuffle_Card(nullptr, 52, true, rng), 0);
    EXPECT_EQ(rng.reseedCount(), 0u);
}

}  // namespace
