#pragma once

#include <memory>

#include "table/TableServices.h"

namespace engine {
class Scene;
}

// Opens a table as the lobby does: the stakes of the row, the seat count (5 or 9) and the buy-in
// from the bankroll. The one way into a table, for the game and for the simulation.
[[nodiscard]] std::unique_ptr<engine::Scene> openTable(int seats, int row, const TableServices& services);
