#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/HistoryExportReader.h"

// A lucky machine's prize that landed in a stack during the hand: its seat's player, the chips,
// and how many action lines (blinds included) came before its line.
struct LuckyLanding {
    int player = -1;  // index into RecordedHand::players
    std::size_t afterActions = 0;
    std::int64_t chips = 0;
};

// What the chip check of one hand found.
struct HandChips {
    std::string fault;                      // empty when every chip adds up, otherwise why not
    std::vector<std::int64_t> stacksAfter;  // each player's stack once the hand was paid
};

// Follows one finished hand's chips as the table moves them: the blinds from the button, each
// action against the street's bet, the seat whose turn it is and the stack behind it, then the
// pots the settlement builds and pays (HandPotsCheck). The verifier calls it for every hand it
// reads; the hand is the history reader's.
[[nodiscard]] HandChips checkHandChips(const history::RecordedHand& hand,
                                       const std::vector<LuckyLanding>& prizes);
