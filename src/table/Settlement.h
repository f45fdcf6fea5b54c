#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "table/TableState.h"

// A seat the screen shows as a winner, with the gross amount it won over all its pots.
struct ShownWinner {
    int seat = -1;
    std::int64_t amount = 0;
};

// One payment of the settlement, for the hand history.
struct AwardLine {
    static constexpr int kUncalled = -1;  // chips nobody matched, or everyone's own chips coming back
    int pot = 0;                          // 0 the main pot, 1.. the side pots, or kUncalled
    int seat = -1;
    std::int64_t credited = 0;  // after the fee
    std::int64_t fee = 0;       // the house's share of the award
};

// What the settlement paid, for the screen and the hand history.
struct SettlementResult {
    std::vector<AwardLine> lines;                    // every payment in the order it was made
    std::array<std::int64_t, kMaxSeats> credited{};  // chips added to each stack (fees already off)
    std::array<std::int64_t, kMaxSeats> won{};       // gross awards per seat
    std::int64_t fees = 0;                           // the house's share of every award
    std::int64_t lostRemainders = 0;                 // odd chips of split awards, paid to nobody
    int awards = 0;                                  // pots paid: the main pot, then side pots
    int splitAwards = 0;                             // pots shared by more than one seat
    bool uncalledReturned = false;                   // chips nobody matched went back (with the fee)
    bool returnedToAll = false;                  // nobody was left in the hand: every seat got its chips back
    std::array<ShownWinner, kMaxSeats> shown{};  // winners to show, in seat order
    int shownCount = 0;
};

// Marks the eligible seats (not empty, not out) holding the best hand: m_bWinner, the lowest of
// them in m_nWinner, and m_bDraw when the deciding comparison was a tie. With nobody eligible it
// leaves m_nWinner at -1 and marks nothing.
void CalculateWinner(TableState& table);

// Pays the pot: dead money of folded seats into the first award, then the main pot and the side
// pots level by level, 5 % off each award, split awards cut toward zero, uncalled chips back to
// their owner (also less the fee). Leaves the pot and every hand bet at 0.
SettlementResult CalculateMoney(TableState& table);

// The pot of a hand that everyone else folded.
struct FoldWin {
    int seat = -1;              // the one seat still in; -1 when none is (nothing was paid)
    std::int64_t pot = 0;       // the whole pot, before the fee
    std::int64_t fee = 0;       // 5 % of it
    std::int64_t credited = 0;  // what the seat's stack got
};

// Pays the pot to the one seat that did not fold (the lowest such seat), 5 % off, and leaves the
// pot and every hand bet at 0. With no seat left in it changes nothing.
FoldWin settleFoldWin(TableState& table);

// Counts a hand won by the player and tells the host: the first win is an achievement of its own;
// later wins report their hand category (0 reports nothing more).
void recordPlayerWin(int handCategory);
