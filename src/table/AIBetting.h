#pragma once

#include <cstdint>

#include "table/TableState.h"

class RandSource;
namespace engine {
class UniformRandom;
}

// The computer players' betting. A seat sees only its own hole cards, the dealt board and what is
// public (actions, bets, stacks, players left); one draw against four thresholds decides.

// Decisions of Set_AI_Action_Type beyond the action codes.
inline constexpr int kDecisionNone = 0;            // impossible input: nothing happens
inline constexpr int kDecisionBetTopStack = 12;    // bet what the deepest opponent can still put in
inline constexpr int kDecisionRaiseTopStack = 13;  // raise by that

// Street kinds of a decision.
inline constexpr int kStreetFacingAction = 0;  // someone already checked, called, bet, raised or went all-in
inline constexpr int kStreetPreFlopFirst = 1;
inline constexpr int kStreetLaterFirst = 2;

// Pre-flop strength 0..8 of two hole cards, read from the lower card code first.
[[nodiscard]] int Set_AI_Burn_BetLevel(char first, char second);

// The board bonus of every seat still in the hand for a board of n cards (3, 4 or 5).
void Set_Group_AddValue(TableState& table, int boardCards);

// Strength value of a seat: 5 x its pre-flop level + its board bonus + 70.
[[nodiscard]] int strengthValue(const TableState& table, int seat);

// Some other seat in the hand could match everything the acting seat has left after calling.
[[nodiscard]] bool Can_AI_Allin_Bet(const TableState& table);

// Fraction of the stack for a raise (6) or a bet (7), drawn from the rand()-style source after
// reseeding it from the clock; 0 with a diagnostic line for any other action.
[[nodiscard]] float Get_Bet_Money(int action, RandSource& rand);

// The decision for m_nTurnPlayer, using one draw of the shared uniform engine.
[[nodiscard]] int Set_AI_Action_Type(TableState& table, char first, char second, bool loose, int streetKind,
                                     int lastAction, engine::UniformRandom& uniform);

// What a computer turn did, for the screen.
struct AiTurn {
    int seat = -1;
    int decision = kDecisionNone;
    int action = kActionNone;  // the code recorded (the current one for kDecisionNone)
    std::int64_t chips = 0;    // put in now
};

// Decides and records the action of m_nTurnPlayer.
AiTurn AI_Betting(TableState& table, engine::UniformRandom& uniform, RandSource& rand);
