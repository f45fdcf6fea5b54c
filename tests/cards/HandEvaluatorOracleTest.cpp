// The fast evaluator against the step-by-step reference, over every hand that fits in a short
// sanitizer run plus a replayable sample of seven-card hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <random>
#include <vector>

#include "ReferenceEvaluator.h"
#include "cards/HandEvaluator.h"

namespace {

// Calls visit(cards, k) for every k-card combination of the deck, in increasing code order.
template <typename Visit>
void forEachCombination(int k, Visit&& visit) {
    std::array<char, 7> cards{};
    for (int i = 0; i < k; ++i) cards[static_cast<std::size_t>(i)] = static_cast<char>(i);
    while (true) {
        visit(cards.data(), k);
        int i = k - 1;
        while (i >= 0 && cards[static_cast<std::size_t>(i)] == 52 - k + i) --i;
        if (i < 0) return;
        ++cards[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < k; ++j) {
            cards[static_cast<std::size_t>(j)] =
                static_cast<char>(cards[static_cast<std::size_t>(j - 1)] + 1);
        }
    }
}

// Stops a run at the first few mismatches instead of flooding the log with millions.
class MismatchLog {
public:
    bool record(const std::optional<std::string>& mismatch) {
        if (!mismatch) return true;
        if (++m_count <= 10) ADD_FAILURE() << *mismatch;
        return false;
    }
    [[nodiscard]] long count() const { return m_count; }

private:
    long m_count = 0;
};

TEST(HandEvaluatorOracle, EveryFiveCardHand) {
    MismatchLog log;
    std::array<long, 10> perCategory{};
    std::vector<_stPokerHand> results;
    results.reserve(2598960);
    _stPokerHand previousFast{};
    _stPokerHand previousSlow{};
    long compareMismatches = 0;
    forEachCombination(5, [&](const char* cards, int count) {
        _stPokerHand fast{};
        _stPokerHand slow{};
        log.record(reference::checkAgainstFast(cards, count, &fast, &slow));
        ++perCategory[static_cast<std::size_t>(fast.cHand)];
        if (!results.empty() &&
            Compare_PokerHand(fast, previousFast) != reference::compare(slow, previousSlow)) {
            ++compareMismatches;
        }
        results.push_back(fast);
        previousFast = fast;
        previousSlow = slow;
    });
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(compareMismatches, 0);
    // The textbook counts of five-card poker, royal flush last.
    const std::array<long, 10> expected = {1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4};
    EXPECT_EQ(perCategory, expected);

    // Ordered by Compare_PokerHand, the hands fall into exactly 7462 classes of equal strength.
    std::sort(results.begin(), results.end(),
              [](const _stPokerHand& a, const _stPokerHand& b) { return Compare_PokerHand(a, b) == 0; });
    long classes = 1;
    for (std::size_t i = 1; i < results.size(); ++i) {
        const char order = Compare_PokerHand(results[i - 1], results[i]);
        ASSERT_NE(order, 1) << "sorted order broken at " << i;
        if (order == 0) ++classes;
    }
    EXPECT_EQ(classes, 7462);
}

TEST(HandEvaluatorOracle, EverySixCardHand) {
    MismatchLog log;
    forEachCombination(6, [&](const char* cards, int count) {
        // Reversed too, so the input order is not always the sorted one.
        char reversed[6];
        std::reverse_copy(cards, cards + count, reversed);
        log.record(reference::checkAgainstFast(reversed, count));
    });
    EXPECT_EQ(log.count(), 0);
}

TEST(HandEvaluatorOracle, EveryHandOfOneToFourCards) {
    MismatchLog log;
    for (int k = 1; k <= 4; ++k) {
        forEachCombination(k, [&](const char* cards, int count) {
            log.record(reference::checkAgainstFast(cards, count));
            char reversed[4];
            std::reverse_copy(cards, cards + count, reversed);
            log.record(reference::checkAgainstFast(reversed, count));
        });
    }
    EXPECT_EQ(log.count(), 0);
}

TEST(HandEvaluatorOracle, SampledSevenCardHands) {
    constexpr std::uint32_t kSeed = 20261223u;
    constexpr int kHands = 3000000;
    std::cout << "seven-card sample: std::mt19937 seed " << kSeed << ", " << kHands << " hands\n";
    RecordProperty("seed", static_cast<int>(kSeed));
    std::mt19937 generator(kSeed);
    std::array<char, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = static_cast<char>(i);
    MismatchLog log;
    long compareMismatches = 0;
    _stPokerHand previousFast{};
    _stPokerHand previousSlow{};
    for (int n = 0; n < kHands; ++n) {
        // A partial Fisher-Yates draw: seven distinct cards in random order.
        for (int i = 0; i < 7; ++i) {
            const auto j = static_cast<std::size_t>(i) + generator() % (52u - static_cast<unsigned>(i));
            std::swap(deck[static_cast<std::size_t>(i)], deck[j]);
        }
        _stPokerHand fast{};
        _stPokerHand slow{};
        log.record(reference::checkAgainstFast(deck.data(), 7, &fast, &slow));
        if (n > 0 && Compare_PokerHand(fast, previousFast) != reference::compare(slow, previousSlow)) {
            if (++compareMismatches <= 10) ADD_FAILURE() << "compare differs at hand " << n;
        }
        previousFast = fast;
        previousSlow = slow;
    }
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(compareMismatches, 0);
}

TEST(HandEvaluatorOracle, RunTestOnEveryRankSet) {
    // Every set of 5 to 7 distinct ranks, sorted by rank index, suits spread so cards differ.
    long mismatches = 0;
    for (unsigned set = 0; set < (1u << 13); ++set) {
        const int m = __builtin_popcount(set);
        if (m < 5 || m > 7) continue;
        char sorted[7];
        int n = 0;
        for (int rank = 0; rank < 13; ++rank) {
            if (set & (1u << rank)) {
                sorted[n] = static_cast<char>(13 * (n % 4) + rank);
                ++n;
            }
        }
        char fast[5] = {77, 77, 77, 77, 77};
        char slow[5] = {77, 77, 77, 77, 77};
        const bool found = is_STRAIGHT(sorted, static_cast<char>(m), fast) == 1;
        if (found != reference::runTest(sorted, m, slow) || std::memcmp(fast, slow, 5) != 0) {
            if (++mismatches <= 10) ADD_FAILURE() << "run test differs for rank set " << set;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
