#pragma once

#include <memory>

#include "table/TableKinds.h"
#include "table/TableServices.h"

namespace engine {
class Scene;
}

// Opens a table as the lobby does: the stakes of the row, the kind's seats and the buy-in from the
// bankroll. The one way into a table, for the game and for the simulation. Null, and nothing
// bought in, while the bankroll cannot be read (bankrollKnown).
[[nodiscard]] std::unique_ptr<engine::Scene> openTable(const TableKind& kind, int row,
                                                       const TableServices& services);

// The same for the game's kind with this many seats. A count no table has is refused: nothing is
// bought in, the refusal is logged and the result is null.
[[nodiscard]] std::unique_ptr<engine::Scene> openTable(int seats, int row, const TableServices& services);
