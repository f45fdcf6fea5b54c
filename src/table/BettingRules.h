#pragma once

#include <cstdint>
#include <string>

#include "table/TableState.h"

// The rule book of the betting: blinds, what an action does to the chips, whose turn it is, and
// when a street's betting is over. Pure functions of the table; the screen shows what changed.

// A payment into the pot, for the chip animation.
struct Payment {
    int seat = -1;
    std::int64_t chips = 0;
};

// Chips the seat must add to reach the street's highest bet (never negative).
[[nodiscard]] std::int64_t callAmount(const TableState& table, int seat);
// The seat's stack once it has called (never negative).
[[nodiscard]] std::int64_t stackAfterCall(const TableState& table, int seat);
// Not empty and not folded.
[[nodiscard]] bool isInHand(const TableState& table, int seat);
// Not empty, neither folded nor all-in, and holding chips.
[[nodiscard]] bool canAct(const TableState& table, int seat);

// Posts the small and the big blind; returns the two payments in that order.
struct BlindPayments {
    Payment small;
    Payment big;
};
BlindPayments Set_Blind_Betting(TableState& table);

// Books chips a seat paid into the pot to its hand total.
void Set_Player_BettingMoney(TableState& table, int seat, std::int64_t chips);

// A street bet of bet chips: above the highest bet it becomes the highest, and its raise over
// the bet before is kept for the min-raise.
void raiseStreetBet(TableState& table, std::int64_t bet);

// Books seat's action with the chips it puts in now: the street record, the stack, the pot, the
// street's highest bet, the big blind's first action and the player's turn being over. Restarts
// the flow's tick count. The chips for a fold or a check are 0.
void recordAction(TableState& table, int seat, int action, std::int64_t chips);

// The first seat at or after start (wrapping) that can act; -1 when none can.
[[nodiscard]] int Find_FirstBetPlayer(const TableState& table, int start);

// Chooses the next seat to act and makes it m_nTurnPlayer. When no seat can act, a betting state
// ends its street (the state moves on with the tick count at 0) and the result is -1.
int chooseNextTurn(TableState& table);

// How a street's betting stands after an action.
enum class StreetStatus {
    Open,           // someone still has to act
    OneCanAct,      // the street began with a single seat able to act
    AllButOneFold,  // the hand is over: m_bAllFold is set
    Closed,         // everyone settled: the street's records are reset for the next street
    HeadsUpEnded,   // of two seats able to act, one folded or went all-in
};

// The full check of a flop, turn or river street; closing a street resets its records.
StreetStatus streetStatus(TableState& table);
// True when the street's betting is complete.
bool BetOverCheck(TableState& table);
// The pre-flop check: never complete before the big blind has acted once.
bool BurnBetOverCheck(TableState& table);

// Someone is all-in.
[[nodiscard]] bool AllinBetCheck(const TableState& table);
// Some other seat in the hand would have at least as much left after calling as the player.
[[nodiscard]] bool Can_User_Allin_Bet(const TableState& table);
// The most any other seat in the hand would have left after calling (at least 0).
[[nodiscard]] std::int64_t Get_Compare_Max_Bet(const TableState& table, int seat);

// The action bubble's text: "Fold", "Check", "Call : 1,000" ("Call" for nothing), "Raise : ...",
// "Bet : ...", "All-in : ..."; empty for no action and for the blinds.
[[nodiscard]] std::string betAnnouncement(int action, std::int64_t chips);
// The same with the amount written as given (the exact-chips aid's notation).
[[nodiscard]] std::string betAnnouncement(int action, std::int64_t chips, const std::string& amount);
// The same in a language (app/Localisation.h order; English, as above, outside 0..15).
[[nodiscard]] std::string betAnnouncementIn(int language, int action, std::int64_t chips,
                                            const std::string& amount);
