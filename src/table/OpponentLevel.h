#pragma once

#include "table/TableConfig.h"

// How the computer seats decide: the book's players (Classic, the default), the Sharp level, or
// both at one table, the computer seats taking turns around it (the simulation's comparison).
enum class OpponentLevel { Classic = 0, Sharp = 1, Mixed = 2 };

// Whether a computer seat plays Sharp at this level. Mixed gives Sharp to the first computer seat
// from seat 0, Classic to the next, and so on, the player's seat skipped.
[[nodiscard]] constexpr bool seatPlaysSharp(OpponentLevel level, const TableConfig& config, int seat) {
    if (level != OpponentLevel::Mixed) {
        return level == OpponentLevel::Sharp;
    }
    const int order = seat < config.humanSeat ? seat : seat - 1;
    return order % 2 == 0;
}
