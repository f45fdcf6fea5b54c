#include "shell/TableOpening.h"

#include <algorithm>

#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "table/TableSetup.h"

std::unique_ptr<engine::Scene> openTable(const TableKind& kind, int row, const TableServices& services) {
    if (!bankrollKnown()) {
        // The bankroll in memory is a stand-in: a buy-in from it would be chips the player never had.
        engine::logLine("table: the bankroll cannot be read; no table is opened");
        return nullptr;
    }
    applyStakes(row);
    ex_nMaxPlayer = kind.config->seatCount;
    buyIn();
    keepBuyIn();  // the bankroll is saved without the buy-in, and the stack kept safe
    TableServices onRow = services;
    onRow.stakeRow = std::clamp(row, 0, 29);  // as applyStakes reads it
    return kind.createScene(kind, std::move(onRow));
}

std::unique_ptr<engine::Scene> openTable(int seats, int row, const TableServices& services) {
    const TableKind* kind = tableKindWithSeats(seats);
    if (kind == nullptr) {
        engine::logLine("table: no table has " + std::to_string(seats) + " seats; none was opened");
        return nullptr;
    }
    return openTable(*kind, row, services);
}
