#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "table/TableKinds.h"
#include "table/ZentavoBaseLayer.h"

namespace testsupport {

// A third size of table that only the tests know: every table suite runs on it too, so a rule or
// a screen that quietly assumes 5 or 9 seats fails here. Its seats are six of the nine-seat
// table's places, the player's at the bottom.
inline constexpr TableConfig kSixSeatTable{6, 3, 64, 2, 2, "sound/card_send.ogg", true, false};

inline constexpr TableLayout kSixSeatLayout{{{
    kNineSeatLayout.seats[0],
    kNineSeatLayout.seats[2],
    kNineSeatLayout.seats[3],
    kNineSeatLayout.seats[4],
    kNineSeatLayout.seats[5],
    kNineSeatLayout.seats[7],
}}};

inline const TableKind kSixSeatKind{"table6",
                                    &kSixSeatTable,
                                    &kSixSeatLayout,
                                    "setting/Button9Player",
                                    200,
                                    &createTableScene<ZentavoBaseLayer>};

// The game's table kinds, then the tests' own.
inline std::span<const TableKind> everyTableKind() {
    static const std::vector<TableKind> kinds = [] {
        std::vector<TableKind> all(tableKinds().begin(), tableKinds().end());
        all.push_back(kSixSeatKind);
        return all;
    }();
    return kinds;
}

inline std::vector<const TableConfig*> everyTableConfig() {
    std::vector<const TableConfig*> configs;
    for (const TableKind& kind : everyTableKind()) {
        configs.push_back(kind.config);
    }
    return configs;
}

// The kind whose config this is, among every table's.
inline const TableKind& tableKindOf(const TableConfig& config) {
    for (const TableKind& kind : everyTableKind()) {
        if (kind.config == &config) {
            return kind;
        }
    }
    ADD_FAILURE() << "no table kind has the config of " << config.seatCount << " seats";
    return everyTableKind().front();
}

// A table screen of the config's kind, built as the game builds one.
inline std::unique_ptr<engine::Scene> createTable(const TableConfig& config, TableServices services) {
    const TableKind& kind = tableKindOf(config);
    return kind.createScene(kind, std::move(services));
}

// Names the tables in parameterised test names.
inline std::string tableName(const ::testing::TestParamInfo<const TableConfig*>& param) {
    return tableKindOf(*param.param).name;
}

}  // namespace testsupport

// Runs a parameterised suite on every table: the game's and the tests' own.
#define ZENTAVO_ON_EVERY_TABLE(suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(EveryTable, suite, ::testing::ValuesIn(testsupport::everyTableConfig()), \
                             testsupport::tableName)
