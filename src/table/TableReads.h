#pragma once

#include <array>
#include <cstdint>

#include "table/SeatView.h"
#include "table/TableState.h"

// What the computer seats have seen at this table: each seat's actions this hand and, over the
// session, how each occupant plays (kept until someone else takes the seat). It builds a seat's
// view from public state and that seat's own cards only. ComputerSeats owns it and feeds it
// every action the table books.
class TableReads {
public:
    // A new hand was dealt: the last one's counts go into the session's reads.
    void handStarted(const TableState& table);
    // An action the table booked; maxBefore and betBefore as they were before it.
    void action(const TableState& table, int seat, int action, std::int64_t maxBefore,
                std::int64_t betBefore);
    // The view of the seat now to act.
    [[nodiscard]] SeatView view(const TableState& table, int seat) const;

private:
    struct HandActs {
        std::array<std::uint8_t, 4> raises{};
        std::array<std::uint8_t, 4> calls{};
        bool dealtIn = false;
        bool vpip = false;
        bool pfr = false;
        bool shoved = false;
    };

    std::array<OpponentRead, kMaxSeats> m_reads{};
    std::array<HandActs, kMaxSeats> m_hand{};
    std::array<std::int32_t, kMaxSeats> m_occupant{-2, -2, -2, -2, -2, -2, -2, -2, -2};
};

// The street of a betting state: 0 pre-flop ... 3 river.
[[nodiscard]] int streetOfState(int state);
