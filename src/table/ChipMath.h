#pragma once

#include <cstdint>
#include <limits>

// Fractions of chip amounts (the fee, computer bet sizes, the raise slider) are worked out in
// single precision and cut toward zero. The cut saturates, so a huge product can never wrap
// around into a negative or tiny amount.
[[nodiscard]] inline std::int64_t chipsFromFloat(float value) {
    if (!(value == value)) {
        return 0;  // NaN
    }
    constexpr float kLargest = 9.2233715e18f;  // just below 2^63
    if (value >= kLargest) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -kLargest) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

// The house fee on one award: 5 % of it, in single precision, cut toward zero.
[[nodiscard]] inline std::int64_t feeOn(std::int64_t award) {
    return chipsFromFloat(static_cast<float>(award) * 0.05f);
}
