#pragma once

#include <cstdint>

#include "table/TableState.h"

// The player's side of the betting, without the buttons themselves: what the controls offer at
// the start of a turn, what a reservation does on its own, what an action button or the raise
// panel puts in. The screen shows the sets and plays the sounds.

// Reservations made during the computer players' turns.
inline constexpr int kReserveNone = 0;
inline constexpr int kReserveFold = 1;
inline constexpr int kReserveCheckFold = 2;
inline constexpr int kReserveCall = 3;
inline constexpr int kReserveCheck = 4;
inline constexpr int kReserveCallAny = 6;

// Sets of reserve buttons.
inline constexpr int kReservesNone = 0;
inline constexpr int kReservesFacingBet = 1;  // before the flop: the blind is there to call
inline constexpr int kReservesOpen = 2;       // after the flop: the street may be checked

// Sets of the raise panel's buttons.
inline constexpr int kRaisePanelHidden = 0;
inline constexpr int kRaisePanelOkCancel = 1;
inline constexpr int kRaisePanelWithMax = 2;
inline constexpr int kRaisePanelWithAllIn = 3;

// Sets of action buttons.
inline constexpr int kButtonsNone = 0;  // menu disabled, nothing shown
inline constexpr int kButtonsFoldCallBet = 1;
inline constexpr int kButtonsFoldCheckBet = 2;
inline constexpr int kButtonsFoldCallRaise = 3;
inline constexpr int kButtonsFoldAllIn = 4;

// Tags of the raise panel's buttons.
inline constexpr int kRaiseMax = 2;
inline constexpr int kRaiseAllIn = 3;
inline constexpr int kRaiseOk = 9;
inline constexpr int kRaiseCancel = 10;
// The standard raises' preset buttons: this tag and the next four, in RaisePreset's order.
inline constexpr int kRaisePresetFirst = 20;

// What the start of the player's turn comes to.
struct UserTurn {
    enum class Kind {
        Choose,              // show `buttons` and let the player choose; the clock runs
        Acted,               // a reservation acted: `action` was recorded with `chips`
        EndedWithoutAction,  // impossible state under a reservation: the turn ends, nothing moves
        ShowNothing,         // impossible state without a reservation: the clock will fold the hand
    };
    Kind kind = Kind::Choose;
    int buttons = kButtonsNone;
    std::int64_t callLabel = 0;  // amount for the Call button's label when Call is offered
    int action = kActionNone;
    std::int64_t chips = 0;
};

// The call as the controls see it: the highest bet less the player's street bet, not cut at 0.
[[nodiscard]] std::int64_t userCall(const TableState& table);

// User_Betting: starts the player's turn from the reservation; a reservation that acts records
// its action and ends the turn (clearing the reservation). Diagnostic lines for impossible states.
UserTurn User_Betting(TableState& table);

// An action button (Fold, Check, Call, All-in) ends the turn; returns the chips put in. Raise and
// Bet open the raise panel instead (see openRaisePanel) and return 0.
std::int64_t userActionButton(TableState& table, int tag);

// Raise or Bet touched: the panel opens at 0 % in the mode the opponents' stacks allow.
void openRaisePanel(TableState& table, int tag);
// The amount the raise panel puts in at a slider percent.
[[nodiscard]] std::int64_t raiseAmount(const TableState& table, int percent);
// OK or Cancel of the raise panel. Returns the chips put in; a turn that goes on (Cancel, or OK
// with nothing to put in) returns 0 and leaves m_bUserActed clear.
std::int64_t closeRaisePanel(TableState& table, int tag);

// A reserve button touched: the same button again removes the reservation.
void toggleReservation(TableState& table, int tag);
