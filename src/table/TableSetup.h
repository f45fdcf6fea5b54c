#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "table/TableState.h"

class RandSource;
namespace engine {
class UniformRandom;
}

// Seating, stakes, button and blinds, and the set-up of each hand. The draws come from the two
// sources the table is given: the rand()-style source (name order, first button, the hand's
// computer style) and the shared uniform engine (stacks, portraits, flags, refills).

// Tells whether a picture of the game's files exists ("flag/kr.webp").
using PictureExists = std::function<bool(const std::string& name)>;

// The stakes row for a grade (0..2) and the lobby's stake position.
[[nodiscard]] int stakesRow(int grade, int stakePosition);
// Copies a stakes row into the table's stakes globals.
void applyStakes(int row);

// Moves the buy-in from the bankroll to the table stack: all of it up to the table's largest buy-in
// (with the top-up aid, up to the buy-in chosen on the table-setting board).
void buyIn();

// The buy-in the table-setting board chose for the tables it opens (0: the largest). Kept for the
// run; only the top-up aid reads it.
void chooseBuyIn(std::int64_t chips);
// The buy-in the tables aim for: the chosen one within the stakes row's least and largest, or the
// largest (always, without the top-up aid).
[[nodiscard]] std::int64_t buyInTarget();
// Between hands, with the top-up aid: what a top-up to buyInTarget() takes from the bankroll when
// the stack is below the least buy-in; 0 when none is due or the stack would still be short.
[[nodiscard]] std::int64_t topUpDue();
// Moves chips from the bankroll to the stack by the buy-in's own path: the stack record first,
// then the money file, so a stop at any moment loses none of them.
void topUpStack(std::int64_t chips);

// How a new computer player looks: the pictures the screen shows for him.
struct PlayerLook {
    std::string portrait;  // "npc/npc07.webp" or "npc/none.webp"
    std::string flag;      // "flag/kr.webp"
};

// Draws the order in which computer players take names, and starts at its beginning.
void drawNameOrder(TableState& table, RandSource& rand);
// The next name index, advancing the cursor (59 wraps to 0).
int takeNextName(TableState& table);

// OtherInfo_Init: a new computer player with the given name in the seat (stack, portrait, flag).
PlayerLook OtherInfo_Init(TableState& table, int seat, int nameIndex, engine::UniformRandom& uniform,
                          const PictureExists& pictureExists);

// What happened to a seat while seating or refilling, for the screen.
struct SeatChange {
    enum class Kind { None, Seated, Left, Replaced, StayedEmpty };
    Kind kind = Kind::None;
    PlayerLook look;  // for Seated and Replaced
};
using SeatChanges = std::array<SeatChange, kMaxSeats>;

// Seats the computer players when the table opens.
SeatChanges Set_AIPlayer_InGame(TableState& table, engine::UniformRandom& uniform,
                                const PictureExists& pictureExists);
// Refills and clears seats between hands.
SeatChanges refillSeats(TableState& table, engine::UniformRandom& uniform,
                        const PictureExists& pictureExists);

// The first occupied seat at or after from, wrapping; -1 when every seat is empty.
[[nodiscard]] int findOccupiedSeat(const TableState& table, int from);
// Find_Player: stores that seat as the button (type 0), small blind (1) or big blind (2).
void Find_Player(TableState& table, int type, int from);

// Game_Init without its pictures: counts the hand for the rating request, resets the hand,
// draws the computer style and places the button and the blinds.
void Game_Init(TableState& table, RandSource& rand);

// Set_Player_Card without its pictures: hole cards and board from the deck into every seat's row.
void Set_Player_Card(TableState& table);
