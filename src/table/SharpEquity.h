#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The Sharp player's card sense: how good two hole cards are before the flop, how a hand stands
// on a board, and its equity against the ranges it puts its opponents on. Pure functions of the
// cards it may see; the Monte Carlo draws come from a generator it is given.
namespace sharp {

// The share of all 1,326 starting hands at least as good as these two cards (0 for aces, near 1
// for seven-deuce offsuit), by a points count of high cards, pairs, suits and gaps.
[[nodiscard]] double startingPercentile(char first, char second);

// How two hole cards stand on a board of 3 to 5 cards.
struct BoardHand {
    int level = 0;  // 0 nothing of its own, 1 a weak pair, 2 top pair or an overpair, 3 two pair or better
    bool draw = false;  // four to a flush or an open-ended straight, with cards to come
};
[[nodiscard]] BoardHand boardHand(char first, char second, const char* board, int boardCount);

// A small fast generator for the samples, seeded from one draw of the table's generator.
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<std::uint32_t>(m_state >> 11);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    double unit() { return static_cast<double>(next() & 0xFFFFFF) / 16777216.0; }

private:
    std::uint64_t m_state;
};

// An opponent's range as the Sharp player reads it: the best `top` share of starting hands, then,
// for what it did after the flop, how likely it keeps a hand of each board level.
struct Range {
    double top = 1.0;
    std::array<double, 4> keep{1.0, 1.0, 1.0, 1.0};  // by BoardHand level; a draw counts as level 2
};

struct EquitySpot {
    std::array<char, 2> hole{};
    std::array<char, 5> board{};
    int boardCount = 0;
    std::vector<Range> opponents;  // 1..8
};

// Monte Carlo boards and opponent hands drawn from their ranges.
inline constexpr int kEquitySamples = 600;

// The share of the pot the hand wins on average against the ranges: exact when one opponent is
// left on the river (every hand it may hold, weighted), kEquitySamples samples otherwise.
[[nodiscard]] double equity(const EquitySpot& spot, SampleRandom& random);

// On the river: no two cards beat this hand.
[[nodiscard]] bool holdsTheNuts(char first, char second, const char* board);

}  // namespace sharp
