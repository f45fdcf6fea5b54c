#include "table/TableState.h"

#include "app/PlayerState.h"

std::int64_t& stackOf(TableState& table, int seat) {
    return seat == table.humanSeat() ? ex_lMyInGameMoney : table.m_stOtherInfo[toIndex(seat)].m_lMoney;
}

std::int64_t stackOf(const TableState& table, int seat) {
    return seat == table.humanSeat() ? ex_lMyInGameMoney : table.m_stOtherInfo[toIndex(seat)].m_lMoney;
}
