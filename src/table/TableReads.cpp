#include "table/TableReads.h"

#include <algorithm>

#include "app/PlayerState.h"
#include "table/BettingRules.h"

int streetOfState(int state) {
    if (state >= kStateRiverDealt) {
        return 3;
    }
    if (state >= kStateTurnDealt) {
        return 2;
    }
    return state >= kStateFlopDealt ? 1 : 0;
}

void TableReads::handStarted(const TableState& table) {
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        const auto i = toIndex(seat);
        const HandActs& last = m_hand[i];
        OpponentRead& read = m_reads[i];
        if (last.dealtIn) {
            ++read.hands;
            read.vpip += last.vpip ? 1 : 0;
            read.pfr += last.pfr ? 1 : 0;
            read.shoves += last.shoved ? 1 : 0;
        }
        // Someone new in the seat is a stranger again.
        const std::int32_t occupant = seat == table.humanSeat() ? -1 : table.m_stOtherInfo[i].m_nNameIndex;
        if (occupant != m_occupant[i]) {
            read = OpponentRead{};
            m_occupant[i] = occupant;
        }
        m_hand[i] = HandActs{};
        m_hand[i].dealtIn = table.m_bEmptySeat[i] == 0 && table.m_nPlayState[i] != 0;
    }
}

void TableReads::action(const TableState& table, int seat, int action, std::int64_t maxBefore,
                        std::int64_t betBefore) {
    const int street = streetOfState(table.m_nGameState);
    HandActs& hand = m_hand[toIndex(seat)];
    OpponentRead& read = m_reads[toIndex(seat)];
    const bool aggressive = action == kActionRaise || action == kActionBet || action == kActionAllIn;
    const bool calls = action == kActionCall;
    if (aggressive) {
        ++hand.raises[toIndex(street)];
    } else if (calls) {
        ++hand.calls[toIndex(street)];
    }
    if (action == kActionAllIn) {
        hand.shoved = true;
    }
    if (street == 0) {
        hand.vpip = hand.vpip || aggressive || calls;
        hand.pfr = hand.pfr || aggressive;
        return;
    }
    if (aggressive) {
        ++read.aggressive;
    } else if (calls || action == kActionCheck) {
        ++read.passive;
    }
    if (maxBefore > betBefore) {
        ++read.facedBets;
        read.foldsToBets += action == kActionFold ? 1 : 0;
    }
}

SeatView TableReads::view(const TableState& table, int seat) const {
    SeatView view;
    view.seats = table.seatCount();
    view.me = seat;
    view.button = table.m_sDealer;
    view.bigBlindSeat = table.m_sBigBlind;
    const auto& cards = table.m_cPlayerCard[toIndex(seat)];
    view.hole = {cards[0], cards[1]};
    view.street = streetOfState(table.m_nGameState);
    view.boardCount = view.street == 0 ? 0 : view.street + 2;
    for (int i = 0; i < view.boardCount; ++i) {
        view.board[toIndex(i)] = cards[toIndex(2 + i)];
    }
    view.pot = table.m_lTotalBet;
    view.maxBet = table.m_lMaxBet;
    view.lastRaise = table.m_lLastRaise;
    view.bigBlind = std::max<std::int64_t>(1, ex_lBigBlindBet);
    view.streetOpened = table.m_nLastAction != kActionNone && table.m_nLastAction != kActionFold;
    for (int other = 0; other < table.seatCount(); ++other) {
        const auto i = toIndex(other);
        SeatView::Seat& s = view.seat[i];
        s.dealtIn = table.m_bEmptySeat[i] == 0 && table.m_nPlayState[i] != 0;
        s.inHand = s.dealtIn && isInHand(table, other);
        s.stack = s.dealtIn ? stackOf(table, other) : 0;
        s.allIn = s.inHand && s.stack <= 0;
        s.streetBet = table.m_stBetInfo[i].lBet;
        s.raises = m_hand[i].raises;
        s.calls = m_hand[i].calls;
        s.shoved = m_hand[i].shoved;
        s.read = m_reads[i];
    }
    return view;
}
