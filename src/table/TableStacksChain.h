#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "table/HistoryExportReader.h"

// Holds the stacks each seat of a table left its last hand with, and checks them against the
// next hand of the same table ('Zentavo 9 #17') in the file. Between two hands a computer player
// keeps his stack unless it is below the table's minimum buy-in (then he leaves or is replaced,
// maybe by a namesake), and the player's own stack only grows (the lucky machine's prizes between
// hands have no line). The verifier calls it for every finished hand.
class TableStacksChain {
public:
    // The hand's seat lines against the last hand of its table; empty when they agree.
    [[nodiscard]] std::string check(const history::RecordedHand& hand) const;
    // The hand is now the last of its table, its seats holding stacksAfter.
    void keep(const history::RecordedHand& hand, const std::vector<std::int64_t>& stacksAfter);
    // The table was left (a hand left unfinished): no later hand continues it.
    void forget(const std::string& table);

private:
    struct Seat {
        int seat = 0;
        std::string name;
        std::int64_t stack = 0;
    };
    struct Table {
        std::string name;
        std::int64_t hand = 0;
        std::int64_t minimumBuyIn = -1;  // -1: the blinds are no stakes row the game knows
        std::vector<Seat> seats;
    };

    std::deque<Table> m_tables;  // the most recent last, a few only
};
