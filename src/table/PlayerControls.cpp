#include "table/PlayerControls.h"

#include "app/PlayerState.h"
#include "engine/Log.h"
#include "table/BettingRules.h"
#include "table/ChipMath.h"

namespace {

BetRecord& userRecord(TableState& table) {
    return table.m_stBetInfo[static_cast<std::size_t>(table.humanSeat())];
}

const BetRecord& userRecord(const TableState& table) {
    return table.m_stBetInfo[static_cast<std::size_t>(table.humanSeat())];
}

UserTurn choose(int buttons, std::int64_t callLabel = 0) {
    UserTurn turn;
    turn.kind = UserTurn::Kind::Choose;
    turn.buttons = buttons;
    turn.callLabel = callLabel;
    return turn;
}

// A reservation acts with the ordinary recording steps and ends the turn.
UserTurn act(TableState& table, int action, std::int64_t chips) {
    recordAction(table, table.humanSeat(), action, chips);
    table.m_nReserveBet = kReserveNone;
    UserTurn turn;
    turn.kind = UserTurn::Kind::Acted;
    turn.action = action;
    turn.chips = chips;
    return turn;
}

UserTurn endWithoutAction(TableState& table, const char* what) {
    engine::logf("betting menu: %s with a negative call", what);
    const int seat = table.humanSeat();
    if (seat == table.m_sBigBlind) {
        table.m_bBigBlindActed = 1;
    }
    table.m_nStateTick = 0;
    table.m_bUserActed = 1;
    table.m_nReserveBet = kReserveNone;
    UserTurn turn;
    turn.kind = UserTurn::Kind::EndedWithoutAction;
    turn.action = userRecord(table).nAction;
    return turn;
}

// Books the chips of a finished turn of the player and ends it.
void finishTurn(TableState& table, std::int64_t chips) {
    const int seat = table.humanSeat();
    if (chips > 0) {
        ex_lMyInGameMoney -= chips;
        Set_Player_BettingMoney(table, seat, chips);
        raiseStreetBet(table, userRecord(table).lBet);
        table.m_lTotalBet += chips;
    }
    if (seat == table.m_sBigBlind) {
        table.m_bBigBlindActed = 1;
    }
    table.m_nStateTick = 0;
    table.m_bUserActed = 1;
}

}  // namespace

std::int64_t userCall(const TableState& table) { return table.m_lMaxBet - userRecord(table).lBet; }

UserTurn User_Betting(TableState& table) {
    const std::int64_t call = userCall(table);
    const std::int64_t money = ex_lMyInGameMoney;
    const std::int64_t maxBet = table.m_lMaxBet;
    const bool lastWasCheck = table.m_nLastAction == kActionCheck;

    switch (table.m_nReserveBet) {
        case kReserveNone:
            if (maxBet == 0) {
                return choose(kButtonsFoldCheckBet);
            }
            if (call >= money) {
                return choose(kButtonsFoldAllIn);
            }
            if (call < 0 && !AllinBetCheck(table)) {
                engine::logLine("betting menu: the player's street bet is above the highest bet");
                UserTurn turn;
                turn.kind = UserTurn::Kind::ShowNothing;
                return turn;
            }
            return choose(kButtonsFoldCallRaise, call);
        case kReserveFold:
            return act(table, kActionFold, 0);
        case kReserveCheckFold:
            if (lastWasCheck || call == 0) {
                return act(table, kActionCheck, 0);
            }
            if (call < 0) {
                return endWithoutAction(table, "reserved check/fold");
            }
            if (call >= money) {
                return act(table, kActionFold, 0);
            }
            return choose(kButtonsFoldCallRaise, call);
        case kReserveCall:
            if (call == 0) {
                return act(table, kActionCall, 0);
            }
            if (call < 0) {
                return endWithoutAction(table, "reserved call");
            }
            if (call >= money) {
                return choose(kButtonsFoldAllIn);
            }
            if (table.m_nLastAction == kActionCall) {
                return act(table, kActionCall, call);
            }
            return choose(kButtonsFoldCallRaise, call);
        case kReserveCheck:
            if (lastWasCheck || call == 0) {
                return act(table, kActionCheck, 0);
            }
            if (call < 0) {
                return endWithoutAction(table, "reserved check");
            }
            if (call >= money) {
                return choose(kButtonsFoldAllIn);
            }
            return choose(kButtonsFoldCallRaise, call);
        case kReserveCallAny:
            if (call == 0) {
                return act(table, kActionCall, 0);
            }
            if (call < 0) {
                return endWithoutAction(table, "reserved call-any");
            }
            if (call >= money) {
                return act(table, kActionAllIn, money);
            }
            return act(table, kActionCall, call);
        default:
            return choose(kButtonsNone);
    }
}

std::int64_t userActionButton(TableState& table, int tag) {
    const int seat = table.humanSeat();
    BetRecord& record = userRecord(table);
    const std::int64_t call = userCall(table);
    const std::int64_t money = ex_lMyInGameMoney;
    std::int64_t chips = 0;
    switch (tag) {
        case kActionFold:
            record = {seat, kActionFold, record.lBet};
            table.m_nPlayState[toIndex(seat)] = 2;
            break;
        case kActionCheck:
            table.m_nLastAction = kActionCheck;
            record = {seat, kActionCheck, record.lBet};
            break;
        case kActionCall:
            table.m_nLastAction = kActionCall;
            if (call < money) {
                record = {seat, kActionCall, table.m_lMaxBet};
                chips = call > 0 ? call : 0;
            } else {
                // Calling would take everything: it is an all-in of the whole stack.
                record = {seat, kActionAllIn, record.lBet + money};
                chips = money;
            }
            break;
        case kActionAllIn:
            table.m_nLastAction = kActionAllIn;
            record = {seat, kActionAllIn, record.lBet + money};
            chips = money;
            break;
        case kActionRaise:
        case kActionBet:
            table.m_nReserveBet = kReserveNone;
            openRaisePanel(table, tag);
            return 0;
        default:
            return 0;
    }
    table.m_nReserveBet = kReserveNone;
    finishTurn(table, chips);
    return chips;
}

void openRaisePanel(TableState& table, int tag) {
    userRecord(table).nAction = tag;
    table.m_bRaiseAllin = Can_User_Allin_Bet(table) ? 1 : 0;
    const std::int64_t call = userCall(table);
    table.m_lRaiseMoney = call > 0 ? call : 0;
}

std::int64_t raiseAmount(const TableState& table, int percent) {
    if (table.m_bRaiseAllin != 0) {
        return ex_lMyInGameMoney;
    }
    const std::int64_t call = userCall(table);
    const std::int64_t largest = Get_Compare_Max_Bet(table, table.humanSeat());
    const std::int64_t amount =
        (call > 0 ? call : 0) + chipsFromFloat(static_cast<float>(largest * percent) * 0.01f);
    // In single precision a large stack can come out above itself: never more than the stack.
    return amount < ex_lMyInGameMoney ? amount : ex_lMyInGameMoney;
}

std::int64_t closeRaisePanel(TableState& table, int tag) {
    BetRecord& record = userRecord(table);
    const int seat = table.humanSeat();
    std::int64_t chips = 0;
    if (tag == kRaiseOk) {
        if (table.m_bRaiseAllin != 0 ||
            (table.m_lRaiseMoney > 0 && table.m_lRaiseMoney >= ex_lMyInGameMoney)) {
            // The whole stack is an all-in, also when the slider came to it.
            chips = ex_lMyInGameMoney;
            table.m_nLastAction = kActionAllIn;
            record = {seat, kActionAllIn, record.lBet + chips};
        } else {
            chips = table.m_lRaiseMoney;
            table.m_nLastAction = record.nAction;
            record.lBet += chips;
        }
    } else if (tag == kRaiseCancel) {
        table.m_lRaiseMoney = 0;
        record.nAction = kActionNone;
    } else {
        return 0;
    }
    if (tag == kRaiseCancel || chips < 1) {
        return 0;  // the turn goes on
    }
    finishTurn(table, chips);
    table.m_lRaiseMoney = 0;
    return chips;
}

void toggleReservation(TableState& table, int tag) {
    switch (tag) {
        case kReserveFold:
        case kReserveCheckFold:
        case kReserveCall:
        case kReserveCheck:
        case kReserveCallAny:
            table.m_nReserveBet = table.m_nReserveBet == tag ? kReserveNone : tag;
            break;
        default:
            break;
    }
}
