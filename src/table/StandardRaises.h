#pragma once

#include <cstdint>

#include "table/TableState.h"

// The amounts the standard raises offer the player (the raise panel with the aid on): the chips
// he puts in now, his call included. Pure functions of the table, called by the raise panel and
// the tests. Every amount lies between the min-raise and his whole stack, the stack being an
// all-in, so the betting rules take each one as they take a slider's.

enum class RaisePreset {
    MinRaise,         // the call and the street's largest raise, at least the big blind
    Opening,          // to 2.5 big blinds before the flop, half the pot after
    ThreeQuarterPot,  //
    Pot,              // the call and the pot after calling
    AllIn,            //
};
inline constexpr int kRaisePresetCount = 5;

// The slider's amounts: from the min-raise to the stack in steps of the big blind, the last step
// reaching the stack. A stack of more than kMostRaiseSteps big blinds above the min-raise takes
// steps of several big blinds, so that the slider keeps a pixel or so a step.
inline constexpr int kMostRaiseSteps = 1000;

struct RaiseRange {
    std::int64_t least = 0;  // the min-raise, or the stack when it does not reach that far
    std::int64_t stack = 0;  // everything the player has
    std::int64_t step = 1;   // a whole number of big blinds

    [[nodiscard]] std::int64_t clamp(std::int64_t chips) const;
    // Steps from least to the stack; 0 when least is the stack.
    [[nodiscard]] int steps() const;
    [[nodiscard]] std::int64_t atStep(int step) const;
    // The step at or below chips.
    [[nodiscard]] int stepOf(std::int64_t chips) const;
};

[[nodiscard]] RaiseRange raiseRange(const TableState& table);
[[nodiscard]] std::int64_t presetChips(const TableState& table, RaisePreset preset);
