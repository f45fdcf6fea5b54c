#pragma once

#include <memory>

#include "table/HandHistory.h"
#include "table/HandLog.h"
#include "table/TableKinds.h"
#include "table/TableServices.h"
#include "table/TableState.h"

class RandSource;
namespace engine {
class UniformRandom;
}

// What every part of one table screen shares: the kind of table, the table's state that the rules
// change, the services the application gave (with the table's own history and log where none was
// given), the pace and the two random sources. The screen owns it; its parts hold a reference for
// their whole life, which is the screen's.
struct TableContext {
    // The kind must outlive the context (the game's kinds are static).
    TableContext(const TableKind& tableKind, TableServices given);
    TableContext(const TableContext&) = delete;
    TableContext& operator=(const TableContext&) = delete;

    [[nodiscard]] const TableConfig& config() const { return *kind.config; }
    [[nodiscard]] const TableLayout& layout() const { return *kind.layout; }
    [[nodiscard]] int humanSeat() const { return kind.config->humanSeat; }
    [[nodiscard]] const SeatPlaces& placesOf(int seat) const { return kind.layout->seats[toIndex(seat)]; }
    // A table delay at the table's pace.
    [[nodiscard]] float paced(double seconds) const { return static_cast<float>(seconds / speed); }

    const TableKind& kind;
    TableState table;
    TableServices asGiven;  // for a new table of the same kind
    TableServices services;
    // What the services leave out: a history kept for the hand log only, and the log itself.
    std::unique_ptr<HandHistory> ownHistory;
    std::unique_ptr<HandLog> ownHandLog;
    double speed;  // 1 to 3 times 1x
    RandSource& rand;
    engine::UniformRandom& uniform;
    bool left = false;  // the screen is being left: nothing more may happen at the table
    bool held = false;  // the real pause: the table timer, the turn clock and the gauges stand still
};
