#include "table/TableKinds.h"

#include <array>

#include "table/Zentavo5Layer.h"
#include "table/Zentavo9Layer.h"

namespace {

constexpr std::array<TableKind, 2> kGameTables{{
    {"table9", &kNineSeatTable, &kNineSeatLayout, "setting/Button9Player", 200,
     &createTableScene<Zentavo9Layer>},
    {"table5", &kFiveSeatTable, &kFiveSeatLayout, "setting/Button5Player", 520,
     &createTableScene<Zentavo5Layer>},
}};

}  // namespace

std::span<const TableKind> tableKinds() { return kGameTables; }

const TableKind* tableKindWithSeats(int seats, std::span<const TableKind> kinds) {
    for (const TableKind& kind : kinds) {
        if (kind.config->seatCount == seats) {
            return &kind;
        }
    }
    return nullptr;
}

const TableKind* tableKindNamed(std::string_view name, std::span<const TableKind> kinds) {
    for (const TableKind& kind : kinds) {
        if (name == kind.name) {
            return &kind;
        }
    }
    return nullptr;
}
