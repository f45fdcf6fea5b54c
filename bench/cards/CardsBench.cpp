// Speed of the hand evaluator, the comparison and the shuffle. Inputs are built before the
// timed loops from a fixed seed, so runs are comparable.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "cards/HandEvaluator.h"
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
