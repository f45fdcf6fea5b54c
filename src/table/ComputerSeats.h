#pragma once

#include <cstdint>
#include <memory>

#include "table/AIBetting.h"
#include "table/OpponentLevel.h"
#include "table/SharpPlayer.h"
#include "table/TableReads.h"

class RandSource;
namespace engine {
class UniformRandom;
}

// Who decides for each computer seat at one table: the book's betting (Classic) or the Sharp
// player, by the table's opponent level, or a policy given in place of Classic (the tests'
// baselines). It keeps the table's reads of every seat for the Sharp seats. TableTurns owns one
// and tells it of every hand and every booked action.
class ComputerSeats {
public:
    ComputerSeats(OpponentLevel level, std::shared_ptr<SeatPolicy> inPlaceOfClassic)
        : m_level(level), m_inPlaceOfClassic(std::move(inPlaceOfClassic)) {}

    void handStarted(const TableState& table) { m_reads.handStarted(table); }
    void booked(const TableState& table, int seat, int action, std::int64_t maxBefore,
                std::int64_t betBefore) {
        m_reads.action(table, seat, action, maxBefore, betBefore);
    }
    // Decides and records the action of m_nTurnPlayer.
    AiTurn act(TableState& table, engine::UniformRandom& uniform, RandSource& rand);

private:
    OpponentLevel m_level;
    std::shared_ptr<SeatPolicy> m_inPlaceOfClassic;
    TableReads m_reads;
    SharpPlayer m_sharp;
};

// Books a policy's choice for the seat through the table's betting rules: a fold with nothing to
// call is a check, a call of nothing a check, a raise at least the minimum raise, and whatever
// needs the whole stack an all-in, as for a Classic seat.
AiTurn playChoice(TableState& table, int seat, const SeatChoice& choice);
