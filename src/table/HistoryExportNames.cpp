#include "table/HistoryExportNames.h"

namespace history {

namespace {

// The name the game chose, before it added the seat to tell a namesake apart: "Aiden #4" on
// seat 4 is an Aiden.
std::string chosenName(const RecordedPlayer& player) {
    const std::string mark = " #" + std::to_string(player.seat);
    const std::string& name = player.name;
    if (name.size() > mark.size() && name.ends_with(mark)) {
        return name.substr(0, name.size() - mark.size());
    }
    return name;
}

// The seat as a suffix, at the width of the table's highest seat, so that "_1" is no prefix of "_10".
std::string seatSuffix(int seat, int maxSeats) {
    std::string digits = std::to_string(seat);
    const std::size_t width = std::to_string(maxSeats).size();
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return "_" + digits;
}

}  // namespace

void ExportNames::see(const RecordedHand& hand) {
    auto& names = m_tables[hand.table];
    for (const RecordedPlayer& player : hand.players) {
        names[chosenName(player)].insert(player.seat);
    }
}

void ExportNames::rename(RecordedHand& hand) const {
    const auto table = m_tables.find(hand.table);
    if (table == m_tables.end()) {
        return;
    }
    for (RecordedPlayer& player : hand.players) {
        std::string chosen = chosenName(player);
        const auto seats = table->second.find(chosen);
        // A name the game marked with its seat had a namesake at the table, seen or not.
        if (chosen != player.name || (seats != table->second.end() && seats->second.size() > 1)) {
            player.name = chosen + seatSuffix(player.seat, hand.maxSeats);
        }
    }
}

}  // namespace history
