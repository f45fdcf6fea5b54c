#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "table/TableConfig.h"
#include "table/TableLayout.h"
#include "table/TableServices.h"

namespace engine {
class Scene;
}
struct TableKind;

// Builds a table screen of a kind, in its own scene, ready to run.
using TableSceneFactory = std::unique_ptr<engine::Scene> (*)(const TableKind& kind, TableServices services);

// One size of table the game offers: everything that tells one from another is here, so opening a
// table, the router, the command line and the lobby's board all read the same row. Kinds live in
// static storage; a table screen keeps a reference to its kind for its whole life.
struct TableKind {
    const char* name;           // "table9": the screen's name on the command line
    const TableConfig* config;  // seat count, the player's seat and the few rules that differ
    const TableLayout* layout;  // where the seats, cards and chips sit
    const char* lobbyButton;    // the lobby board's button: this + "00.webp", pressed "01.webp"
    float lobbyButtonX;         // ... its centre, design units from the board's left
    TableSceneFactory createScene;
};

// The game's tables, in the order of the lobby board's buttons.
[[nodiscard]] std::span<const TableKind> tableKinds();

// The kind of those given (the game's by default) with this many seats, or null: a count no table
// has is refused rather than taken for another.
[[nodiscard]] const TableKind* tableKindWithSeats(int seats, std::span<const TableKind> kinds = tableKinds());
// ... with this name ("table5"), or null.
[[nodiscard]] const TableKind* tableKindNamed(std::string_view name,
                                              std::span<const TableKind> kinds = tableKinds());
