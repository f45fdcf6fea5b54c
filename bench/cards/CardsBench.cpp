// Speed of the hand evaluator, the comparison and the shuffle. Inputs are built before the
// timed loops from a fixed seed, so runs are comparable.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "cards/Equity.h"
#include "cards/EquityMemo.h"
#include "cards/HandEvaluator.h"
#include "cards/HandRank.h"
#include "cards/Random.h"
#include "cards/Shuffle.h"

namespace {

constexpr std::uint32_t kSeed = 20261223u;
constexpr std::size_t kHandCount = 1 << 16;  // a power of two: the loops wrap with a mask

using Seven = std::array<char, 7>;

std::vector<Seven> randomSevenCardHands() {
    std::mt19937 generator(kSeed);
    std::array<char, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = static_cast<char>(i);
    std::vector<Seven> hands(kHandCount);
    for (Seven& hand : hands) {
        for (std::size_t i = 0; i < 7; ++i) {
            const std::size_t j = i + generator() % (52 - i);
            std::swap(deck[i], deck[j]);
            hand[i] = deck[i];
        }
    }
    return hands;
}

void BM_GetPokerHandsSevenCards(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    std::size_t next = 0;
    char out[5];
    for (auto _ : state) {
        const char category = Get_PokerHands(hands[next].data(), 7, out);
        benchmark::DoNotOptimize(category);
        benchmark::DoNotOptimize(out);
        next = (next + 1) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPokerHandsSevenCards);

// The rank-only path on the same hands, for the ratio against the card order above.
void BM_HandRankSevenCards(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    benchmark::DoNotOptimize(cards::handRank(hands[0].data(), 7));  // the tables are built outside the loop
    std::size_t next = 0;
    for (auto _ : state) {
        const cards::HandRank rank = cards::handRank(hands[next].data(), 7);
        benchmark::DoNotOptimize(rank);
        next = (next + 1) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandRankSevenCards);

// Both evaluators over runs of 64 hands per timed step, so the loop's own cost (a few nanoseconds
// per step on a loaded machine) weighs less in the ratio between them.
constexpr std::size_t kRun = 64;

void BM_GetPokerHandsSevenCardsRun(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    std::size_t next = 0;
    char out[5];
    for (auto _ : state) {
        for (std::size_t i = 0; i < kRun; ++i) {
            const char category = Get_PokerHands(hands[next + i].data(), 7, out);
            benchmark::DoNotOptimize(category);
            benchmark::DoNotOptimize(out);
        }
        next = (next + kRun) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRun));
}
BENCHMARK(BM_GetPokerHandsSevenCardsRun);

void BM_HandRankSevenCardsRun(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    benchmark::DoNotOptimize(cards::handRank(hands[0].data(), 7));
    std::size_t next = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kRun; ++i) {
            const cards::HandRank rank = cards::handRank(hands[next + i].data(), 7);
            benchmark::DoNotOptimize(rank);
        }
        next = (next + kRun) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRun));
}
BENCHMARK(BM_HandRankSevenCardsRun);

// Seven-card sets summed before the timed loop, then ranked: the lookups alone, as an enumeration
// sees them when it builds each set by one addition.
void BM_RankedCardsSummedSeven(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    std::vector<cards::RankedCards> sets(kHandCount);
    for (std::size_t i = 0; i < kHandCount; ++i) {
        for (char code : hands[i]) sets[i] += cards::RankedCards::card(code);
    }
    benchmark::DoNotOptimize(sets[0].rank());
    std::size_t next = 0;
    for (auto _ : state) {
        const cards::HandRank rank = sets[next].rank();
        benchmark::DoNotOptimize(rank);
        next = (next + 1) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RankedCardsSummedSeven);

// The batched form: a summed five-card board against nine pairs of hole cards per step, as a
// nine-handed enumeration meets them (23 cards dealt from one deck per step).
void BM_RanksOnBoardNineHoles(benchmark::State& state) {
    constexpr int kHoles = 9;
    constexpr std::size_t kDeals = kHandCount / 16;
    struct Deal {
        cards::RankedCards board;
        std::array<cards::RankedCards, kHoles> holes;
    };
    std::vector<Deal> deals(kDeals);
    std::mt19937 generator(kSeed);
    std::array<char, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = static_cast<char>(i);
    for (Deal& deal : deals) {
        for (std::size_t i = 0; i < 5 + 2 * kHoles; ++i) {
            std::swap(deck[i], deck[i + generator() % (52 - i)]);
        }
        for (std::size_t c = 0; c < 5; ++c) deal.board += cards::RankedCards::card(deck[c]);
        for (std::size_t h = 0; h < kHoles; ++h) {
            deal.holes[h] =
                cards::RankedCards::card(deck[5 + 2 * h]) + cards::RankedCards::card(deck[6 + 2 * h]);
        }
    }
    std::array<cards::HandRank, kHoles> out{};
    std::size_t next = 0;
    for (auto _ : state) {
        cards::RankedCards::ranksOn(deals[next].board, deals[next].holes.data(), kHoles, out.data());
        benchmark::DoNotOptimize(out);
        next = (next + 1) & (kDeals - 1);
    }
    state.SetItemsProcessed(state.iterations() * kHoles);
}
BENCHMARK(BM_RanksOnBoardNineHoles);

// The equity loop's own step: a five-card board already summed, two hole cards added.
void BM_RankedCardsBoardPlusHole(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    std::vector<std::pair<cards::RankedCards, cards::RankedCards>> sets(kHandCount);
    for (std::size_t i = 0; i < kHandCount; ++i) {
        for (std::size_t c = 0; c < 5; ++c) sets[i].first += cards::RankedCards::card(hands[i][c]);
        sets[i].second = cards::RankedCards::card(hands[i][5]) + cards::RankedCards::card(hands[i][6]);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const cards::HandRank rank = (sets[next].first + sets[next].second).rank();
        benchmark::DoNotOptimize(rank);
        next = (next + 1) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RankedCardsBoardPlusHole);

// The worst all-in: nine hands before the flop, every one of the C(34,5) = 278,256 boards.
void BM_EquityNineHandsPreflop(benchmark::State& state) {
    equity::Spot spot;
    // AsKs QhQd Jc Tc 9h 8h 7d 6d 5s 5c 4h 3h Ad Kc 2s 2d: a fixed, mixed table.
    spot.hands = {{{39, 51}}, {{37, 24}}, {{10, 9}},  {{34, 33}}, {{19, 18}},
                  {{43, 4}},  {{29, 28}}, {{13, 12}}, {{40, 14}}};
    spot.pots = {{900, 0x1FF}, {400, 0x0FE}, {120, 0x0F0}};
    spot.fee = [](std::int64_t award) { return award / 20; };
    std::int64_t boards = 0;
    for (auto _ : state) {
        const equity::Result result = equity::compute(spot, nullptr);  // every board dealt
        benchmark::DoNotOptimize(result.hands.data());
        boards += result.boards;
    }
    state.counters["boards"] = benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EquityNineHandsPreflop)->Unit(benchmark::kMillisecond);

// Heads-up before the flop: 1,712,304 boards of two hands.
void BM_EquityHeadsUpPreflop(benchmark::State& state) {
    equity::Spot spot;
    spot.hands = {{{0, 13}}, {{12, 25}}};  // AcAd against KcKd
    for (auto _ : state) {
        const equity::Result result = equity::compute(spot, nullptr);
        benchmark::DoNotOptimize(result.hands.data());
    }
}
BENCHMARK(BM_EquityHeadsUpPreflop)->Unit(benchmark::kMillisecond);

// Four hands before the flop (1,086,008 boards), the simulation's most common all-in, with a
// side pot among three of them.
void BM_EquityFourHandsPreflop(benchmark::State& state) {
    equity::Spot spot;
    spot.hands = {{{39, 51}}, {{37, 24}}, {{10, 9}}, {{43, 4}}};  // AsKs QhQd Jc Tc 5s 5c
    spot.pots = {{400, 0xF}, {300, 0xE}};
    for (auto _ : state) {
        const equity::Result result = equity::compute(spot, nullptr);
        benchmark::DoNotOptimize(result.hands.data());
    }
}
BENCHMARK(BM_EquityFourHandsPreflop)->Unit(benchmark::kMillisecond);

// A heads-up spot met again with its suits renamed: the memo's answer.
void BM_EquityHeadsUpPreflopRemembered(benchmark::State& state) {
    equity::EquityMemo memo;
    equity::Spot spot;
    spot.hands = {{{0, 13}}, {{12, 25}}};  // AcAd against KcKd
    benchmark::DoNotOptimize(equity::compute(spot, &memo).boards);
    spot.hands = {{{26, 39}}, {{38, 51}}};  // AhAs against KhKs
    for (auto _ : state) {
        const equity::Result result = equity::compute(spot, &memo);
        benchmark::DoNotOptimize(result.hands.data());
    }
}
BENCHMARK(BM_EquityHeadsUpPreflopRemembered)->Unit(benchmark::kMicrosecond);

// The computer players' partial hands: two hole cards, then hole cards with a three-card board.
void BM_GetPokerHandsPartial(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    const char count = static_cast<char>(state.range(0));
    std::size_t next = 0;
    char out[5];
    for (auto _ : state) {
        const char category = Get_PokerHands(hands[next].data(), count, out);
        benchmark::DoNotOptimize(category);
        benchmark::DoNotOptimize(out);
        next = (next + 1) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPokerHandsPartial)->Arg(2)->Arg(5);

void BM_ComparePokerHand(benchmark::State& state) {
    const std::vector<Seven> hands = randomSevenCardHands();
    std::vector<_stPokerHand> results(kHandCount);
    for (std::size_t i = 0; i < kHandCount; ++i) {
        results[i].cHand = Get_PokerHands(hands[i].data(), 7, results[i].cCard);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const char order = Compare_PokerHand(results[next], results[(next + 1) & (kHandCount - 1)]);
        benchmark::DoNotOptimize(order);
        next = (next + 1) & (kHandCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComparePokerHand);

// A fast fixed source, so the figure is the shuffle's own work and not the C library's rand().
class SteppingRand final : public RandSource {
public:
    SteppingRand() : RandSource([] { return std::int64_t{0}; }) {}
    void srand(unsigned seed) override { m_state = seed; }
    int rand() override {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>(m_state >> 1);
    }

private:
    std::uint32_t m_state = kSeed;
};

void BM_ShuffleCard(benchmark::State& state) {
    SteppingRand rng;
    std::array<char, 52> deck{};
    for (auto _ : state) {
        const short dealt = Shuffle_Card(deck.data(), 52, false, rng);
        benchmark::DoNotOptimize(dealt);
        benchmark::DoNotOptimize(deck);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleCard);

void BM_ShuffleCardStdRand(benchmark::State& state) {
    StdRand rng([] { return std::int64_t{1767268800}; });
    rng.reseedFromClock();
    std::array<char, 52> deck{};
    for (auto _ : state) {
        const short dealt = Shuffle_Card(deck.data(), 52, false, rng);
        benchmark::DoNotOptimize(dealt);
        benchmark::DoNotOptimize(deck);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleCardStdRand);

}  // namespace

BENCHMARK_MAIN();
