#include "table/Settlement.h"

#include "app/Chips.h"
#include "app/PlayerState.h"
#include "engine/Log.h"
#include "host/HostCalls.h"
#include "table/ChipMath.h"

namespace {

bool eligible(const TableState& table, int seat) {
    const auto k = toIndex(seat);
    return table.m_bEmptySeat[k] == 0 && table.m_stBetInfo[k].nAction != kActionFold;
}

void credit(TableState& table, SettlementResult& result, int seat, std::int64_t award, int pot) {
    const std::int64_t fee = feeOn(award);
    result.lines.push_back({pot, seat, award - fee, fee});
    stackOf(table, seat) = addChips(stackOf(table, seat), award - fee);
    result.credited[toIndex(seat)] += award - fee;
    result.won[toIndex(seat)] += award;
    result.fees += fee;
}

// Nobody is left in the hand (the big blind folded too): nobody wins, so the chips go back to
// whoever put them in, exactly, with no fee.
SettlementResult returnEveryonesChips(TableState& table) {
    SettlementResult result;
    result.returnedToAll = true;
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        const auto k = toIndex(seat);
        const std::int64_t own = table.m_lHandBet[k];
        if (table.m_bEmptySeat[k] == 0 && own > 0) {
            stackOf(table, seat) = addChips(stackOf(table, seat), own);
            result.credited[k] += own;
            result.lines.push_back({AwardLine::kUncalled, seat, own});
            table.m_lTotalBet -= own;
        }
        table.m_lHandBet[k] = 0;
    }
    if (table.m_lTotalBet != 0) {
        engine::logf("settlement: %lld chips in the pot belonged to no seat",
                     static_cast<long long>(table.m_lTotalBet));
    }
    table.m_lTotalBet = 0;
    return result;
}

}  // namespace

void CalculateWinner(TableState& table) {
    table.m_nWinner = -1;
    table.m_bDraw = 0;
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        if (!eligible(table, seat)) {
            continue;
        }
        if (table.m_nWinner < 0) {
            table.m_nWinner = seat;
            continue;
        }
        const int compared =
            Compare_PokerHand(table.m_stPokerHand[toIndex(seat)],
                              table.m_stPokerHand[static_cast<std::size_t>(table.m_nWinner)]);
        if (compared == 0) {
            table.m_nWinner = seat;
            table.m_bDraw = 0;
        } else if (compared == 2) {
            table.m_bDraw = 1;
        }
    }
    if (table.m_nWinner < 0) {
        return;
    }
    const _stPokerHand best = table.m_stPokerHand[static_cast<std::size_t>(table.m_nWinner)];
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        const auto k = toIndex(seat);
        if (seat == table.m_nWinner || (table.m_bDraw != 0 && eligible(table, seat) &&
                                        Compare_PokerHand(table.m_stPokerHand[k], best) == 2)) {
            table.m_bWinner[k] = 1;
        }
    }
}

FoldWin settleFoldWin(TableState& table) {
    FoldWin win;
    for (int seat = 0; seat < table.config.seatCount; ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] == 0 &&
            table.m_stBetInfo[toIndex(seat)].nAction != kActionFold) {
            win.seat = seat;
            break;
        }
    }
    if (win.seat < 0) {
        return win;
    }
    win.pot = table.m_lTotalBet;
    win.fee = feeOn(win.pot);
    win.credited = win.pot - win.fee;
    stackOf(table, win.seat) = addChips(stackOf(table, win.seat), win.credited);
    table.m_lTotalBet = 0;
    for (int seat = 0; seat < table.config.seatCount; ++seat) {
        table.m_lHandBet[toIndex(seat)] = 0;
    }
    return win;
}

SettlementResult CalculateMoney(TableState& table) {
    const int seats = table.seatCount();
    bool anyoneEligible = false;
    for (int seat = 0; seat < seats; ++seat) {
        anyoneEligible = anyoneEligible || eligible(table, seat);
    }
    if (!anyoneEligible) {
        return returnEveryonesChips(table);
    }

    SettlementResult result;
    std::array<std::int64_t, kMaxSeats> contribution = table.m_lHandBet;

    std::int64_t award = 0;
    for (int seat = 0; seat < seats; ++seat) {
        const auto k = toIndex(seat);
        if (table.m_bEmptySeat[k] == 0 && table.m_stBetInfo[k].nAction == kActionFold) {
            award += table.m_lHandBet[k];
            table.m_lHandBet[k] = 0;
        }
    }

    while (table.m_lTotalBet > 0) {
        int inPot = 0;
        int levelSeat = -1;
        for (int seat = 0; seat < seats; ++seat) {
            const auto k = toIndex(seat);
            if (!eligible(table, seat)) {
                continue;
            }
            if (table.m_lHandBet[k] >= 1) {
                ++inPot;
                if (levelSeat < 0 ||
                    table.m_lHandBet[k] < table.m_lHandBet[static_cast<std::size_t>(levelSeat)]) {
                    levelSeat = seat;
                }
            } else {
                table.m_stBetInfo[k] = {-1, kActionFold, 0};
                table.m_lHandBet[k] = 0;
                table.m_bWinner[k] = 0;
            }
        }
        if (inPot <= 1) {
            break;
        }

        const std::int64_t level = table.m_lHandBet[static_cast<std::size_t>(levelSeat)];
        for (int seat = 0; seat < seats; ++seat) {
            const auto k = toIndex(seat);
            if (eligible(table, seat) && table.m_lHandBet[k] >= 1) {
                table.m_lHandBet[k] -= level;
                award += level;
            }
        }

        int winners = 0;
        for (int seat = 0; seat < seats; ++seat) {
            winners += table.m_bWinner[toIndex(seat)] != 0 ? 1 : 0;
        }
        if (winners == 0) {
            CalculateWinner(table);
            for (int seat = 0; seat < seats; ++seat) {
                winners += table.m_bWinner[toIndex(seat)] != 0 ? 1 : 0;
            }
        }
        const std::int64_t share = award / winners;
        result.lostRemainders += award % winners;
        for (int seat = 0; seat < seats; ++seat) {
            if (table.m_bWinner[toIndex(seat)] != 0) {
                credit(table, result, seat, share, result.awards);
            }
        }
        ++result.awards;
        result.splitAwards += winners > 1 ? 1 : 0;

        const auto level_k = static_cast<std::size_t>(levelSeat);
        table.m_stBetInfo[level_k] = {levelSeat, kActionFold, 0};
        table.m_lHandBet[level_k] = 0;
        table.m_bWinner[level_k] = 0;

        table.m_lTotalBet -= award;
        award = 0;
    }

    // Chips nobody matched go back to the one seat still holding some, less the fee like any award.
    if (table.m_lTotalBet > 0) {
        bool paid = false;
        for (int seat = 0; seat < seats; ++seat) {
            const auto k = toIndex(seat);
            if (eligible(table, seat) && table.m_lHandBet[k] >= 1) {
                credit(table, result, seat, table.m_lTotalBet, AwardLine::kUncalled);
                table.m_lHandBet[k] = 0;
                result.uncalledReturned = true;
                paid = true;
                break;
            }
        }
        if (!paid) {
            engine::logf("settlement: %lld chips left with no seat to take them",
                         static_cast<long long>(table.m_lTotalBet));
        }
    }
    table.m_lTotalBet = 0;

    for (int seat = 0; seat < seats; ++seat) {
        const auto k = toIndex(seat);
        if (table.m_bEmptySeat[k] == 0 && result.won[k] > contribution[k]) {
            result.shown[static_cast<std::size_t>(result.shownCount++)] = {seat, result.won[k]};
        }
    }
    return result;
}

void recordPlayerWin(int handCategory) {
    ex_cInfo[kInfoHandsWon] = static_cast<std::int8_t>(ex_cInfo[kInfoHandsWon] + 1);
    doHoldemResult(1);
    if (ex_cInfo[kInfoHandsWon] == 1) {
        doHoldemAchieve(0, 0);
    } else if (handCategory >= 1 && handCategory <= 7) {
        doHoldemAchieve(handCategory, 1);
    } else if (handCategory == 8 || handCategory == 9) {
        doHoldemAchieve(handCategory, 0);
    }
}
