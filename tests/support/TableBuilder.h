#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/PlayerState.h"
#include "table/TableState.h"

namespace testsupport {

// Builds a table in a given situation without playing up to it: who sits where with which
// stack, who put what into the pot, who folded, and which hands they hold.
class TableBuilder {
public:
    explicit TableBuilder(const TableConfig& config) : m_table(config) {}

    // Seats with stacks; every other seat stays empty. The human seat's stack is the global.
    TableBuilder& stacks(std::initializer_list<std::pair<int, std::int64_t>> seated) {
        for (const auto& [seat, stack] : seated) {
            const auto k = static_cast<std::size_t>(seat);
            m_table.m_bEmptySeat[k] = 0;
            m_table.m_nPlayState[k] = 1;
            m_table.m_stBetInfo[k].nSeat = seat;
            if (seat == m_table.humanSeat()) {
                ex_lMyInGameMoney = stack;
            } else {
                m_table.m_stOtherInfo[k].m_nNameIndex = seat;
                m_table.m_stOtherInfo[k].m_lMoney = stack;
            }
            ++m_table.m_nPlayerCount;
        }
        return *this;
    }

    // Chips a seat put in this hand, and the action it ended on.
    TableBuilder& put(int seat, std::int64_t chips, int action) {
        const auto k = static_cast<std::size_t>(seat);
        m_table.m_lHandBet[k] = chips;
        m_table.m_lTotalBet += chips;
        m_table.m_stBetInfo[k] = {seat, action, chips};
        if (action == kActionFold) {
            m_table.m_nPlayState[k] = 2;
        }
        return *this;
    }

    TableBuilder& hand(int seat, char category, std::initializer_list<char> ranks) {
        _stPokerHand& h = m_table.m_stPokerHand[static_cast<std::size_t>(seat)];
        h.cHand = category;
        std::size_t i = 0;
        for (char card : ranks) {
            h.cCard[i++] = card;
        }
        return *this;
    }

    TableBuilder& button(int dealer, int smallBlind, int bigBlind) {
        m_table.m_sDealer = static_cast<std::int16_t>(dealer);
        m_table.m_sSmallBlind = static_cast<std::int16_t>(smallBlind);
        m_table.m_sBigBlind = static_cast<std::int16_t>(bigBlind);
        return *this;
    }

    [[nodiscard]] TableState build() const { return m_table; }

private:
    TableState m_table;
};

}  // namespace testsupport
