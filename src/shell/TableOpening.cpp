#include "shell/TableOpening.h"

#include <algorithm>

#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "engine/Scene.h"
#include "table/TableSetup.h"
#include "table/Zentavo5Layer.h"
#include "table/Zentavo9Layer.h"

std::unique_ptr<engine::Scene> openTable(int seats, int row, const TableServices& services) {
    applyStakes(row);
    ex_nMaxPlayer = seats;
    buyIn();
    keepBuyIn();  // the bankroll is saved without the buy-in, and the stack kept safe
    TableServices onRow = services;
    onRow.stakeRow = std::clamp(row, 0, 29);  // as applyStakes reads it
    return seats == 5 ? Zentavo5Layer::createScene(onRow) : Zentavo9Layer::createScene(onRow);
}
