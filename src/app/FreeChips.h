#pragma once

#include <algorithm>
#include <cstdint>

// The out-of-chips screen's free chips, one rule for the game and the simulation's books.

// What a broke player is brought up to.
inline constexpr std::int64_t kFreeChipsBankroll = 1000;

// The bankroll after free chips: brought up to 1000, never down. A purchase that reached the
// bankroll just before (the store answers late) keeps every chip.
[[nodiscard]] constexpr std::int64_t bankrollWithFreeChips(std::int64_t bankroll) {
    return std::max(bankroll, kFreeChipsBankroll);
}

// The chips free chips make out of nothing for this bankroll: 0 once it holds 1000 or more.
[[nodiscard]] constexpr std::int64_t freeChipsFor(std::int64_t bankroll) {
    return bankrollWithFreeChips(bankroll) - bankroll;
}

// What one grant did.
struct FreeChipsGrant {
    std::int64_t chips = 0;  // chips added to the bankroll
    bool saved = false;      // the money file holds the new bankroll
};

// Grants free chips: the bankroll brought up to 1000 and saved, the grade set for the new bankroll
// and saved, and ex_bFreeCharge set for the next lobby's message. A money file that cannot be
// written is said once in the log (the chips then last until the game ends).
FreeChipsGrant grantFreeChips();
