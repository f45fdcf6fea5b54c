#pragma once

#include <cstdint>

#include "table/ComputerSeats.h"

class BettingControls;
class CardsView;
class ChipsView;
class SeatsView;
class TableBooks;
struct TableContext;

// Turns at the table: whose turn is next, the player's turn through his controls, the computer
// players' decisions and the 1.0 s turn clock that times them all (the player's own gauge runs
// the aids' turn clock: 12, 20 or 30 seconds). Every action, whoever takes
// it, goes to the books and onto the table through afterAction.
class TableTurns {
public:
    struct Parts {
        SeatsView& seats;
        CardsView& cards;
        ChipsView& chips;
        BettingControls& controls;
        TableBooks& books;
    };

    TableTurns(TableContext& context, Parts parts);
    TableTurns(const TableTurns&) = delete;
    TableTurns& operator=(const TableTurns&) = delete;

    // The next seat to act is chosen and its turn begins.
    void Set_Next_Bet();
    // One tick of the turn clock during a betting street.
    void Bet_Time_Count();
    // An action was recorded for a seat: its books, its chips, its cards and its bubble.
    void afterAction(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                     std::int64_t betBefore);
    // The player's turn is over on screen: his gauge goes.
    void hidePlayerGauge();

private:
    void startUserTurn();
    void playerClockTick(float gauge);
    void computerClockTick(int seat, float gauge);

    TableContext& m_context;
    Parts m_parts;
    ComputerSeats m_computers;
};
