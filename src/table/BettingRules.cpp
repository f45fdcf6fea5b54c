#include "table/BettingRules.h"

#include <algorithm>

#include "app/Localisation.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/ScreenWordTexts.h"

namespace {

bool isSettled(const TableState& table, int seat) {
    const BetRecord& record = table.m_stBetInfo[toIndex(seat)];
    return table.m_bEmptySeat[toIndex(seat)] == 0 && record.nAction != kActionNone &&
           (record.lBet == table.m_lMaxBet || record.nAction == kActionAllIn ||
            record.nAction == kActionFold);
}

// The one seat still able to bet has put in as much as anybody this street.
bool lastBettorMatched(const TableState& table) {
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        const BetRecord& record = table.m_stBetInfo[toIndex(seat)];
        if (table.m_bEmptySeat[toIndex(seat)] == 0 && record.nAction != kActionFold &&
            record.nAction != kActionAllIn) {
            return record.lBet >= table.m_lMaxBet;
        }
    }
    return true;
}

bool isDealingState(int state) {
    return state == kStateHoleDealt || state == kStateFlopDealt || state == kStateTurnDealt ||
           state == kStateRiverDealt;
}

}  // namespace

std::int64_t callAmount(const TableState& table, int seat) {
    const std::int64_t owed = table.m_lMaxBet - table.m_stBetInfo[toIndex(seat)].lBet;
    return owed > 0 ? owed : 0;
}

std::int64_t stackAfterCall(const TableState& table, int seat) {
    const std::int64_t left = stackOf(table, seat) - callAmount(table, seat);
    return left > 0 ? left : 0;
}

bool isInHand(const TableState& table, int seat) {
    return table.m_bEmptySeat[toIndex(seat)] == 0 && table.m_stBetInfo[toIndex(seat)].nAction != kActionFold;
}

bool canAct(const TableState& table, int seat) {
    const int action = table.m_stBetInfo[toIndex(seat)].nAction;
    return table.m_bEmptySeat[toIndex(seat)] == 0 && action != kActionFold && action != kActionAllIn &&
           stackOf(table, seat) > 0;
}

void Set_Player_BettingMoney(TableState& table, int seat, std::int64_t chips) {
    table.m_lHandBet[toIndex(seat)] += chips;
}

namespace {

// Posts a blind, all of a stack that cannot pay it in full: that seat is then all-in (it has
// nothing left to act with), and no stack ever goes below 0.
std::int64_t postBlind(TableState& table, int seat, std::int64_t blind, int action) {
    const std::int64_t stack = stackOf(table, seat) > 0 ? stackOf(table, seat) : 0;
    const std::int64_t chips = blind < stack ? blind : stack;
    stackOf(table, seat) -= chips;
    table.m_lTotalBet += chips;
    table.m_stBetInfo[toIndex(seat)] = {seat, chips < blind || stack == blind ? kActionAllIn : action, chips};
    Set_Player_BettingMoney(table, seat, chips);
    return chips;
}

}  // namespace

BlindPayments Set_Blind_Betting(TableState& table) {
    const int small = table.m_sSmallBlind;
    const int big = table.m_sBigBlind;
    const std::int64_t smallChips = postBlind(table, small, ex_lSmallBlindBet, kActionSmallBlind);
    const std::int64_t bigChips = postBlind(table, big, ex_lBigBlindBet, kActionBigBlind);
    table.m_lMaxBet = ex_lBigBlindBet;
    table.m_lLastRaise = 0;
    if (table.m_stBetInfo[toIndex(big)].nAction == kActionAllIn) {
        table.m_bBigBlindActed = 1;  // the big blind has nothing left to act with
    }
    return {{small, smallChips}, {big, bigChips}};
}

void raiseStreetBet(TableState& table, std::int64_t bet) {
    if (bet <= table.m_lMaxBet) {
        return;
    }
    // A full raise is at least the one before it, a short all-in less: the largest is the size
    // the next raise must reach.
    table.m_lLastRaise = std::max(table.m_lLastRaise, bet - table.m_lMaxBet);
    table.m_lMaxBet = bet;
}

void recordAction(TableState& table, int seat, int action, std::int64_t chips) {
    if (action >= kActionCheck && action <= kActionAllIn) {
        table.m_nLastAction = action;
    }
    BetRecord& record = table.m_stBetInfo[toIndex(seat)];
    record = {seat, action, record.lBet + chips};
    if (action == kActionFold) {
        table.m_nPlayState[toIndex(seat)] = 2;
    }
    if (chips > 0) {
        stackOf(table, seat) -= chips;
        Set_Player_BettingMoney(table, seat, chips);
        raiseStreetBet(table, record.lBet);
        table.m_lTotalBet += chips;
    }
    if (seat == table.m_sBigBlind) {
        table.m_bBigBlindActed = 1;
    }
    table.m_nStateTick = 0;
    if (seat == table.humanSeat()) {
        table.m_bUserActed = 1;
    }
}

int Find_FirstBetPlayer(const TableState& table, int start) {
    const int seats = table.seatCount();
    for (int i = 0; i < seats; ++i) {
        const int seat = (start + i) % seats;
        if (canAct(table, seat)) {
            return seat;
        }
    }
    return -1;
}

int chooseNextTurn(TableState& table) {
    const int seats = table.seatCount();
    int start = 0;
    if (table.m_nTurnPlayer == -1) {
        start = table.m_sBigBlind + 1;
    } else if (isDealingState(table.m_nGameState)) {
        start = table.m_nTurnPlayer;
    } else {
        start = table.m_nTurnPlayer + 1;
    }
    if (start >= seats) {
        start = 0;
    }
    table.m_nTurnPlayer = Find_FirstBetPlayer(table, start);
    if (table.m_nTurnPlayer == -1) {
        // Nobody can act: the street's betting is over. The turn street moves on at the flow's next tick.
        switch (table.m_nGameState) {
            case kStatePreFlopBetting:
                table.m_nGameState = kStateFlopDealt;
                table.m_nStateTick = 0;
                break;
            case kStateFlopBetting:
                table.m_nGameState = kStateTurnDealt;
                table.m_nStateTick = 0;
                break;
            case kStateRiverBetting:
                table.m_nGameState = kStateResult;
                table.m_nStateTick = 0;
                break;
            default:
                break;
        }
    }
    return table.m_nTurnPlayer;
}

StreetStatus streetStatus(TableState& table) {
    if (table.m_nActivePlayer == 1) {
        return StreetStatus::OneCanAct;
    }
    const int seats = table.seatCount();
    int folded = 0;
    int settled = 0;
    for (int seat = 0; seat < seats; ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] != 0) {
            continue;
        }
        folded += table.m_stBetInfo[toIndex(seat)].nAction == kActionFold ? 1 : 0;
        settled += isSettled(table, seat) ? 1 : 0;
    }
    if (folded + 1 == table.m_nPlayerCount) {
        table.m_bAllFold = 1;
        return StreetStatus::AllButOneFold;
    }
    if (settled == table.m_nPlayerCount) {
        table.m_nActivePlayer = 0;
        table.m_nLastAction = 0;
        table.m_nReserveBet = 0;
        table.m_lMaxBet = 0;
        table.m_lLastRaise = 0;
        for (int seat = 0; seat < seats; ++seat) {
            const int action = table.m_stBetInfo[toIndex(seat)].nAction;
            if (table.m_bEmptySeat[toIndex(seat)] == 0 && action != kActionFold && action != kActionAllIn) {
                table.m_stBetInfo[toIndex(seat)] = {seat, kActionNone, 0};
                ++table.m_nActivePlayer;
            }
        }
        return StreetStatus::Closed;
    }
    if (table.m_nActivePlayer == 2) {
        int stillBetting = 0;
        for (int seat = 0; seat < seats; ++seat) {
            const int action = table.m_stBetInfo[toIndex(seat)].nAction;
            if (table.m_bEmptySeat[toIndex(seat)] == 0 && action != kActionFold && action != kActionAllIn) {
                ++stillBetting;
            }
        }
        // The other seat went all-in: nothing is left to bet, unless the all-in came to more than
        // the one still betting has put in. An all-in is always answered.
        if (stillBetting == 1 && lastBettorMatched(table)) {
            return StreetStatus::HeadsUpEnded;
        }
    }
    return StreetStatus::Open;
}

bool BetOverCheck(TableState& table) { return streetStatus(table) != StreetStatus::Open; }

bool BurnBetOverCheck(TableState& table) { return table.m_bBigBlindActed != 0 && BetOverCheck(table); }

bool AllinBetCheck(const TableState& table) {
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] == 0 &&
            table.m_stBetInfo[toIndex(seat)].nAction == kActionAllIn) {
            return true;
        }
    }
    return false;
}

bool Can_User_Allin_Bet(const TableState& table) {
    const int user = table.humanSeat();
    const std::int64_t mine = stackAfterCall(table, user);
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        if (seat == user || !isInHand(table, seat)) {
            continue;
        }
        const std::int64_t theirs =
            table.m_stBetInfo[toIndex(seat)].nAction == kActionAllIn ? 0 : stackAfterCall(table, seat);
        if (theirs >= mine) {
            return true;
        }
    }
    return false;
}

std::int64_t Get_Compare_Max_Bet(const TableState& table, int seat) {
    std::int64_t largest = 0;
    for (int other = 0; other < table.seatCount(); ++other) {
        if (other == seat || !isInHand(table, other)) {
            continue;
        }
        const std::int64_t left = stackOf(table, other) - callAmount(table, other);
        if (left > largest) {
            largest = left;
        }
    }
    return largest;
}

std::string betAnnouncement(int action, std::int64_t chips) {
    char amount[32];
    Get_CommaNumber(chips, amount);
    return betAnnouncement(action, chips, amount);
}

std::string betAnnouncement(int action, std::int64_t chips, const std::string& amount) {
    return betAnnouncementIn(kLanguageEnglish, action, chips, amount);
}

std::string betAnnouncementIn(int language, int action, std::int64_t chips, const std::string& amount) {
    const auto word = [language](ScreenWord w) { return std::string(screenWordIn(language, w)); };
    switch (action) {
        case kActionFold:
            return word(ScreenWord::Fold);
        case kActionCheck:
            return word(ScreenWord::Check);
        case kActionCall:
            return chips == 0 ? word(ScreenWord::Call) : word(ScreenWord::Call) + " : " + amount;
        case kActionRaise:
            return word(ScreenWord::Raise) + " : " + amount;
        case kActionBet:
            return word(ScreenWord::Bet) + " : " + amount;
        case kActionAllIn:
            return word(ScreenWord::AllIn) + " : " + amount;
        default:
            return {};
    }
}
