#include "table/StandardRaises.h"

#include <algorithm>

#include "app/PlayerState.h"
#include "table/PlayerControls.h"

namespace {

std::int64_t callOf(const TableState& table) { return std::max<std::int64_t>(userCall(table), 0); }

// The pot once the player has called: the size a pot raise adds on top of the call.
std::int64_t potAfterCall(const TableState& table) { return table.m_lTotalBet + callOf(table); }

}  // namespace

std::int64_t RaiseRange::clamp(std::int64_t chips) const { return std::clamp(chips, least, stack); }

int RaiseRange::steps() const {
    if (stack <= least) {
        return 0;
    }
    return static_cast<int>((stack - least + step - 1) / step);
}

std::int64_t RaiseRange::atStep(int at) const {
    return at >= steps() ? stack : clamp(least + step * std::max(at, 0));
}

int RaiseRange::stepOf(std::int64_t chips) const {
    if (chips >= stack) {
        return steps();
    }
    return chips <= least ? 0 : static_cast<int>((chips - least) / step);
}

RaiseRange raiseRange(const TableState& table) {
    RaiseRange range;
    const std::int64_t bigBlind = std::max<std::int64_t>(ex_lBigBlindBet, 1);
    range.stack = std::max<std::int64_t>(ex_lMyInGameMoney, 0);
    range.least = std::min(range.stack, callOf(table) + std::max(bigBlind, table.m_lLastRaise));
    const std::int64_t span = range.stack - range.least;
    const std::int64_t blindsPerStep = span / bigBlind / kMostRaiseSteps + 1;
    range.step = bigBlind * blindsPerStep;
    return range;
}

std::int64_t presetChips(const TableState& table, RaisePreset preset) {
    const RaiseRange range = raiseRange(table);
    const std::int64_t call = callOf(table);
    const std::int64_t pot = potAfterCall(table);
    std::int64_t chips = range.least;
    switch (preset) {
        case RaisePreset::MinRaise:
            break;
        case RaisePreset::Opening:
            if (table.m_nGameState == kStatePreFlopBetting) {
                const std::int64_t street =
                    table.m_stBetInfo[static_cast<std::size_t>(table.humanSeat())].lBet;
                chips = ex_lBigBlindBet * 5 / 2 - street;
            } else {
                chips = call + pot / 2;
            }
            break;
        case RaisePreset::ThreeQuarterPot:
            chips = call + pot * 3 / 4;
            break;
        case RaisePreset::Pot:
            chips = call + pot;
            break;
        case RaisePreset::AllIn:
            chips = range.stack;
            break;
    }
    return range.clamp(chips);
}
