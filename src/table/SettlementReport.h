#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cards/HandEvaluator.h"
#include "table/AllinLuck.h"
#include "table/HandHistory.h"
#include "table/Settlement.h"
#include "table/TableState.h"

// Everything a settled hand came to, as the settlement paid it: the hands shown and how they
// rank, each award with its fee and the pot it came from, the winners, the player's own part and
// the all-in's spot. The table screen draws it; the hand's history, the player's statistics and
// the hand log all read it, so no fact of a hand is worked out twice.
struct SettlementReport {
    struct ShownHand {
        int seat = -1;
        _stPokerHand hand{};  // the best five of the seat's seven cards
    };
    struct Award {
        int seat = -1;
        int pot = 0;  // 0 the main pot, 1.. the side pots, or AwardLine::kUncalled
        HandHistory::Source source = HandHistory::Source::Pot;
        std::int64_t fee = 0;
        std::int64_t credited = 0;  // what the seat's stack got, the fee off
    };
    // The player's own part, for his statistics.
    struct PlayerResult {
        bool wentToShowdown = false;  // he showed his cards
        bool wonPot = false;          // he collected from a pot (chips handed back uncalled apart)
        std::int64_t potChips = 0;    // ... and how much, after the fee
        bool shownAsWinner = false;   // the screen shows him as a winner
        int winningCategory = 0;      // ... with this hand category (0 after a fold win)
    };

    bool paid = false;      // the pot went somewhere (false: no seat was left to take it)
    bool foldWin = false;   // everyone else folded: no hand was shown
    bool showdown = false;  // hands were shown and ranked (false: everyone folded, chips went back)
    std::int64_t pot = 0;   // the whole pot before it was paid
    std::array<std::int64_t, kMaxSeats> putIn{};     // each seat's chips in the pot
    std::array<std::int64_t, kMaxSeats> credited{};  // what the pot paid each seat
    std::vector<ShownHand> shownHands;               // in seat order
    std::vector<Award> awards;                       // in the order they were paid
    std::vector<ShownWinner> winners;                // seats shown as winners, gross amounts, seat order
    std::int64_t fees = 0;
    std::int64_t lostRemainders = 0;  // odd chips of split awards, paid to nobody
    int splitPots = 0;
    int sidePots = 0;
    PlayerResult player;
    // The all-in with cards still to come that this showdown was, and whether the player's hand
    // was one of its live hands (only then is its luck his).
    std::optional<AllinSpot> allin;
    bool playerInAllin = false;
};

// The showdown: every hand still in is evaluated and shown, the winners found, the pots paid.
// boardAtLastBet: board cards out when the last bet went in (0, 3, 4 or 5), which tells an
// all-in with cards to come.
[[nodiscard]] SettlementReport settleShowdown(TableState& table, int boardAtLastBet);

// The pot of a hand that everyone else folded, paid to the one seat still in (nothing when none is).
[[nodiscard]] SettlementReport settleFoldedHand(TableState& table);
