// Turns: whose turn it is, the player's turn, the computer players' decisions and the turn clock.

#include "table/TableTurns.h"

#include "app/AidSettings.h"
#include "app/Sound.h"
#include "engine/UniformRandom.h"
#include "table/BettingControls.h"
#include "table/BettingRules.h"
#include "table/CardsView.h"
#include "table/ChipsView.h"
#include "table/PlayerControls.h"
#include "table/SeatsView.h"
#include "table/TableBooks.h"
#include "table/TableContext.h"

namespace {

// A computer player thinks at least this many of his turn's seconds before any draw may end it.
constexpr int kLeastThinking = 2;
// ... and is done once his gauge is below ten percent a second of his draw.
constexpr float kGaugePercentPerDraw = 10.0f;

bool isBettingState(int state) {
    return state == kStatePreFlopBetting || state == kStateFlopBetting || state == kStateTurnBetting ||
           state == kStateRiverBetting;
}

}  // namespace

TableTurns::TableTurns(TableContext& context, Parts parts)
    : m_context(context),
      m_parts(parts),
      m_computers(context.services.opponents, context.services.inPlaceOfClassic) {}

void TableTurns::Set_Next_Bet() {
    TableState& table = m_context.table;
    playEffect("sound/turn.ogg");
    const int previous = table.m_nTurnPlayer;
    if (previous == -1 && table.m_nGameState == kStatePreFlopBetting) {
        m_computers.handStarted(table);  // the hand's first turn
    }
    if (previous >= 0 && previous != m_context.humanSeat()) {
        m_parts.seats.hideTurnFrame(previous);
    }
    const int seat = chooseNextTurn(table);
    if (seat < 0) {
        return;
    }
    if (seat == m_context.humanSeat()) {
        startUserTurn();
        return;
    }
    m_parts.seats.showComputerTurn(seat, table.m_nBetTime);
    m_parts.controls.refreshReserveButtons();
}

void TableTurns::startUserTurn() {
    TableState& table = m_context.table;
    const int seat = m_context.humanSeat();
    for (int other = 0; other < m_context.config().seatCount; ++other) {
        if (other != seat) {
            m_parts.seats.hideTurnFrame(other);
        }
    }
    m_parts.controls.startTurn();
    // A longer clock of the aids is the player's alone: the computer players think as always.
    const AidSettings& aids = aidSettings();
    m_parts.seats.showPlayerGauge(aids.table.turnClock == AidSettings::TurnClock::Book ? table.m_nBetTime
                                                                                       : aids.turnSeconds());

    const std::int64_t maxBefore = table.m_lMaxBet;
    const std::int64_t betBefore = table.m_stBetInfo[toIndex(seat)].lBet;
    const UserTurn turn = User_Betting(table);
    if (turn.kind == UserTurn::Kind::Acted) {
        m_parts.controls.endTurnDisplay();
        afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
    } else if (turn.kind == UserTurn::Kind::EndedWithoutAction) {
        m_parts.controls.endTurnDisplay();
        m_parts.seats.View_BetInfo_Text(seat, turn.action, 0);
    } else {
        m_parts.controls.offer(turn);
    }
}

void TableTurns::hidePlayerGauge() { m_parts.seats.hideGauge(m_context.humanSeat()); }

void TableTurns::afterAction(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                             std::int64_t betBefore) {
    m_parts.books.action(seat, action, chips, maxBefore, betBefore);
    m_computers.booked(m_context.table, seat, action, maxBefore, betBefore);
    if (chips > 0) {
        m_parts.chips.showPayment(seat, chips);
    }
    if (action == kActionFold) {
        m_parts.cards.hideBacks(seat);
        if (seat == m_context.humanSeat()) {
            m_parts.cards.hidePlayerFaces();
        }
    }
    m_parts.seats.View_BetInfo_Text(seat, action, chips);
}

void TableTurns::Bet_Time_Count() {
    const TableState& table = m_context.table;
    if (!isBettingState(table.m_nGameState) || table.m_nTurnPlayer == -1) {
        return;
    }
    const int seat = table.m_nTurnPlayer;
    const float gauge = m_parts.seats.gaugePercentage(seat);
    if (seat == m_context.humanSeat()) {
        playerClockTick(gauge);
    } else {
        computerClockTick(seat, gauge);
    }
}

void TableTurns::playerClockTick(float gauge) {
    TableState& table = m_context.table;
    const int seat = m_context.humanSeat();
    if (table.m_bUserActed != 0) {
        return;  // the turn is over; the table timer moves on
    }
    m_parts.seats.warnIfLate(seat, gauge);
    if (gauge != 0) {
        return;
    }
    m_parts.controls.closeForTimeOut();
    table.m_nReserveBet = kReserveFold;
    table.m_bUserTimeout = 1;
    const std::int64_t maxBefore = table.m_lMaxBet;
    const std::int64_t betBefore = table.m_stBetInfo[toIndex(seat)].lBet;
    const UserTurn turn = User_Betting(table);
    m_parts.controls.endTurnDisplay();
    afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
}

void TableTurns::computerClockTick(int seat, float gauge) {
    TableState& table = m_context.table;
    if (!m_parts.seats.gaugeShown(seat)) {
        return;  // already acted; the table timer moves on
    }
    const int c = m_context.uniform.uniformInt(0, table.m_nBetTime);
    if (c > kLeastThinking && gauge >= kGaugePercentPerDraw * static_cast<float>(c)) {
        m_parts.seats.warnIfLate(seat, gauge);
        return;
    }
    m_parts.seats.hideGauge(seat);
    const std::int64_t maxBefore = table.m_lMaxBet;
    const std::int64_t betBefore = table.m_stBetInfo[toIndex(seat)].lBet;
    const AiTurn turn = m_computers.act(table, m_context.uniform, m_context.rand);
    if (turn.decision == kDecisionNone) {
        m_parts.seats.View_BetInfo_Text(seat, turn.action, 0);
        return;
    }
    afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
}
