#include "sim/HandBooks.h"

#include "engine/Log.h"

namespace {

bool isBettingState(int state) {
    return state == kStatePreFlopBetting || state == kStateFlopBetting || state == kStateTurnBetting ||
           state == kStateRiverBetting;
}

}  // namespace

void HandBooks::observe(const TableState& table) {
    for (int seat = 0; seat < table.config.seatCount && !m_negativeSeen; ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] == 0 && stackOf(table, seat) < 0) {
            m_negativeSeen = true;
            ++m_violations.negativeStacks;
            engine::logf("simulation: seat %d has a stack of %lld", seat,
                         static_cast<long long>(stackOf(table, seat)));
        }
    }
    const int state = table.m_nGameState;
    if (!isBettingState(state)) {
        m_streetState = -1;
        return;
    }
    if (state != m_streetState) {
        m_streetState = state;
        m_lastTurn = -1;
        m_turns = 0;
        m_endlessSeen = false;
    }
    const int turn = table.m_nTurnPlayer;
    if (turn < 0 || turn == m_lastTurn) {
        return;
    }
    m_lastTurn = turn;
    ++m_turns;
    m_mostTurns = m_turns > m_mostTurns ? m_turns : m_mostTurns;
    if (m_turns > kMostTurnsPerStreet && !m_endlessSeen) {
        m_endlessSeen = true;
        ++m_violations.endlessStreets;
        engine::logf("simulation: a street of state %d has taken %d turns", state, m_turns);
    }
}

void HandBooks::settled(const HandOutcome& outcome, long long hand) {
    m_negativeSeen = false;
    // A mini-game prize paid during the hand comes in from outside the table.
    if (outcome.chipsBefore + outcome.bonus != outcome.chipsAfter + outcome.fees + outcome.lostRemainders) {
        ++m_violations.conservation;
        engine::logf(
            "simulation: hand %lld: %lld chips before, %lld bonus, %lld after, %lld fees, %lld dropped", hand,
            outcome.chipsBefore, outcome.bonus, outcome.chipsAfter, outcome.fees, outcome.lostRemainders);
    }
    for (std::size_t seat = 0; seat < outcome.dealtIn.size(); ++seat) {
        if (outcome.dealtIn[seat] && outcome.stacksBefore[seat] <= 0) {
            ++m_violations.emptySeatsDealt;
            engine::logf("simulation: hand %lld: seat %zu was dealt in with %lld chips", hand, seat,
                         static_cast<long long>(outcome.stacksBefore[seat]));
        }
        if (outcome.credited[seat] > 0 && outcome.putIn[seat] <= 0) {
            ++m_violations.awardsWithoutStake;
            engine::logf("simulation: hand %lld: seat %zu was paid %lld without putting anything in", hand,
                         seat, static_cast<long long>(outcome.credited[seat]));
        }
    }
}
