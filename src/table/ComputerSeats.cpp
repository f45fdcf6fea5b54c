#include "table/ComputerSeats.h"

#include <algorithm>

#include "app/PlayerState.h"
#include "table/BettingRules.h"

AiTurn ComputerSeats::act(TableState& table, engine::UniformRandom& uniform, RandSource& rand) {
    const int seat = table.m_nTurnPlayer;
    SeatPolicy* policy = nullptr;
    if (seat >= 0 && seat < table.seatCount()) {
        policy = seatPlaysSharp(m_level, table.config, seat) ? &m_sharp : m_inPlaceOfClassic.get();
    }
    if (policy == nullptr) {
        return AI_Betting(table, uniform, rand);
    }
    return playChoice(table, seat, policy->decide(m_reads.view(table, seat), uniform));
}

AiTurn playChoice(TableState& table, int seat, const SeatChoice& choice) {
    AiTurn turn;
    turn.seat = seat;
    const std::int64_t stack = stackOf(table, seat);
    const std::int64_t call = callAmount(table, seat);
    const std::int64_t streetBet = table.m_stBetInfo[toIndex(seat)].lBet;
    using Move = SeatChoice::Move;
    Move move = choice.move;
    if (call == 0 && (move == Move::Fold || move == Move::Call)) {
        move = Move::Check;
    }
    if (call > 0 && move == Move::Check) {
        move = Move::Fold;
    }
    if (move == Move::Call && call >= stack) {
        move = Move::AllIn;
    }
    std::int64_t raiseChips = 0;
    if (move == Move::Raise) {
        const std::int64_t least =
            table.m_lMaxBet + std::max(table.m_lLastRaise, std::max<std::int64_t>(1, ex_lBigBlindBet));
        raiseChips = std::max(choice.raiseTo, least) - streetBet;
        if (raiseChips >= stack) {
            move = Move::AllIn;
        }
    }
    switch (move) {
        case Move::Fold:
            turn.action = kActionFold;
            break;
        case Move::Check:
            turn.action = kActionCheck;
            break;
        case Move::Call:
            turn.action = kActionCall;
            turn.chips = call;
            break;
        case Move::Raise:
            // The first chips of a street (the blinds aside) are a bet, as the book's players book them.
            turn.action = table.m_nLastAction == kActionNone || table.m_nLastAction == kActionFold ||
                                  table.m_nLastAction == kActionCheck
                              ? kActionBet
                              : kActionRaise;
            turn.chips = raiseChips;
            break;
        case Move::AllIn:
            turn.action = kActionAllIn;
            turn.chips = stack;
            break;
    }
    turn.decision = turn.action;
    recordAction(table, seat, turn.action, turn.chips);
    return turn;
}
