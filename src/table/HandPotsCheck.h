#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/HistoryExportReader.h"

// Pays a recorded hand's pot as the settlement pays it (dead money into the first award, the
// main pot and the side pots level by level, the best shown hands taking each, 5 % off every
// award, odd chips of a split paid to nobody, unmatched chips back less the fee; everyone's own
// chips back with no fee when everyone folded; the whole pot less the fee to the one seat left
// after a fold) and holds the hand's collected lines, total pot and rake against it. The chip
// check calls it once the actions add up.
// putIn: each player's chips in the pot; folded: who folded. Returns the fault, empty when the
// lines are the settlement's, and adds what each player collected to collected.
[[nodiscard]] std::string checkHandPots(const history::RecordedHand& hand,
                                        const std::vector<std::int64_t>& putIn,
                                        const std::vector<bool>& folded,
                                        std::vector<std::int64_t>& collected);
