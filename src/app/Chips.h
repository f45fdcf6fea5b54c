#pragma once

#include <cstdint>
#include <limits>

// Adds two chip amounts, stopping at the ends of the 64-bit range instead of wrapping: a win on top
// of a huge bankroll must never turn it negative, nor a loss turn a deep debt into riches.
[[nodiscard]] constexpr std::int64_t addChips(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > kMost - b) {
        return kMost;
    }
    if (b < 0 && a < kLeast - b) {
        return kLeast;
    }
    return a + b;
}
