#pragma once

#include <array>
#include <cstdint>

// The lucky machine's fixed tables: what each reel shows at each stop, where the reels are sent
// for each outcome draw, and what a winning symbol pays.
namespace lucky {

inline constexpr int kReels = 3;
inline constexpr int kStops = 17;
inline constexpr int kLamps = 7;       // hands per mini-game
inline constexpr int kIdleSlot = 100;  // a reel's target while the machine is idle

// Symbol (1 to 5) shown by reel r at stop k.
inline constexpr std::array<std::array<int, kStops>, kReels> kSymbols{{
    {1, 5, 1, 4, 2, 3, 1, 4, 2, 3, 2, 1, 1, 2, 3, 2, 1},
    {1, 5, 2, 3, 2, 4, 1, 2, 5, 3, 1, 2, 4, 1, 3, 2, 1},
    {2, 5, 1, 4, 2, 1, 2, 2, 3, 1, 4, 1, 3, 1, 2, 1, 3},
}};

// Stops of reels 0, 1, 2 for a draw r = rand() % 10: 0 gives three 5s, 1 three 4s, the rest 3s.
[[nodiscard]] constexpr std::array<int, kReels> stopsForDraw(int r) {
    if (r == 0) {
        return {1, 8, 1};
    }
    if (r == 1) {
        return {3, 5, 3};
    }
    return {5, 14, 16};
}

// Small blinds paid for a line of a symbol; 0 for no line.
[[nodiscard]] constexpr std::int64_t prizeMultiple(int symbol) {
    constexpr std::array<std::int64_t, 6> kMultiples{0, 5, 10, 15, 25, 50};
    return symbol >= 0 && symbol <= 5 ? kMultiples[static_cast<std::size_t>(symbol)] : 0;
}

// The symbol all three reels show at these stops, 0 when they differ or a stop is unknown.
[[nodiscard]] constexpr int lineSymbol(const std::array<int, kReels>& stops) {
    int symbol = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        const int stop = stops[static_cast<std::size_t>(reel)];
        if (stop < 0 || stop >= kStops) {
            return 0;
        }
        const int shown = kSymbols[static_cast<std::size_t>(reel)][static_cast<std::size_t>(stop)];
        if (reel > 0 && shown != symbol) {
            return 0;
        }
        symbol = shown;
    }
    return symbol;
}

// Strip y of a reel at stop k: 42 units apart, stop 0 the highest, and one wrap (714 units) is
// one turn of all 17 stops, so the reel can catch every stop.
inline constexpr float kStopSpacing = 42.0f;
inline constexpr float kFirstStopY = -702.5f;
inline constexpr float kRefreshBottomY = kFirstStopY - kStopSpacing * kStops;  // -1416.5
[[nodiscard]] constexpr float stopY(int k) { return kFirstStopY - kStopSpacing * static_cast<float>(k); }

}  // namespace lucky
