// Turns: whose turn it is, the player's turn, the computer players' decisions and the turn clock.

#include "app/Sound.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/UniformRandom.h"
#include "table/AIBetting.h"
#include "table/BettingRules.h"
#include "table/PlayerControls.h"
#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

// ---------------------------------------------------------------------------------------------
// Turns

void ZentavoBaseLayer::Set_Next_Bet() {
    playEffect("sound/turn.ogg");
    const int previous = m_table.m_nTurnPlayer;
    if (previous >= 0 && previous != config().humanSeat) {
        m_seats[toIndex(previous)].select->setVisible(false);
    }
    const int seat = chooseNextTurn(m_table);
    if (seat < 0) {
        return;
    }
    if (seat == config().humanSeat) {
        startUserTurn();
        return;
    }
    SeatView& view = m_seats[toIndex(seat)];
    view.select->setVisible(true);
    view.gauge->setVisible(true);
    view.gauge->setColor(kGaugeYellow);
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    // A computer player's gauge runs at the table's pace: it thinks at the same ticks as at 1x.
    auto run = engine::ProgressFromTo::create(paced(m_table.m_nBetTime), 100, 0);
    run->setTag(kTagTurnGauge + seat);
    view.gauge->runAction(std::move(run));
    m_controls->refreshReserveButtons();
}

void ZentavoBaseLayer::startUserTurn() {
    const int seat = config().humanSeat;
    for (int other = 0; other < config().seatCount; ++other) {
        if (other != seat) {
            m_seats[toIndex(other)].select->setVisible(false);
        }
    }
    m_controls->startTurn();
    SeatView& view = m_seats[toIndex(seat)];
    view.gauge->setVisible(true);
    view.gaugeBack->setVisible(true);
    view.gauge->setColor(kGaugeYellow);
    view.gauge->setPercentage(100);
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    auto run = engine::ProgressFromTo::create(m_table.m_nBetTime, 100, 0);
    run->setTag(kTagTurnGauge + seat);
    view.gauge->runAction(std::move(run));

    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[toIndex(seat)].lBet;
    const UserTurn turn = User_Betting(m_table);
    if (turn.kind == UserTurn::Kind::Acted) {
        m_controls->endTurnDisplay();
        afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
    } else if (turn.kind == UserTurn::Kind::EndedWithoutAction) {
        m_controls->endTurnDisplay();
        View_BetInfo_Text(seat, turn.action, 0);
    } else {
        m_controls->offer(turn);
    }
}

void ZentavoBaseLayer::hideUserGauge() {
    const int seat = config().humanSeat;
    SeatView& view = m_seats[toIndex(seat)];
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    view.gauge->setVisible(false);
    view.gaugeBack->setVisible(false);
    view.gauge->setColor(kGaugeYellow);
}

void ZentavoBaseLayer::afterAction(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                                   std::int64_t betBefore) {
    historyAction(seat, action, chips, maxBefore, betBefore);
    m_boardAtLastBet = m_boardDealt;
    if (seat == config().humanSeat) {
        notePlayerAction(action, chips, maxBefore, betBefore);
    }
    if (m_services.actionBooked) {
        m_services.actionBooked(seat, action, chips);
    }
    if (chips > 0) {
        showPayment(seat, chips);
    }
    if (action == kActionFold) {
        for (engine::Sprite* back : m_seats[toIndex(seat)].backs) {
            back->setVisible(false);
        }
        if (seat == config().humanSeat) {
            for (int position : {seat, config().seatCount + seat}) {
                if (engine::Sprite* face = cardFace(position)) {
                    face->setVisible(false);
                }
            }
        }
    }
    View_BetInfo_Text(seat, action, chips);
}

void ZentavoBaseLayer::Bet_Time_Count(float) {
    if (m_left) {
        return;
    }
    const int state = m_table.m_nGameState;
    if (state == kStateSitChoice) {
        if (m_frame->countdown().tick()) {
            Callback_ButtonMenu_Touched(m_frame->sitMenu()->itemByTag(kSitPlay));
        }
        return;
    }
    if (!(state == kStatePreFlopBetting || state == kStateFlopBetting || state == kStateTurnBetting ||
          state == kStateRiverBetting) ||
        m_table.m_nTurnPlayer == -1) {
        return;
    }
    const int seat = m_table.m_nTurnPlayer;
    SeatView& view = m_seats[toIndex(seat)];
    const float p = view.gauge->percentage();
    if (seat == config().humanSeat) {
        if (m_table.m_bUserActed != 0) {
            return;  // the turn is over; the table timer moves on
        }
        if (p < 30) {
            view.gauge->setColor(kGaugeRed);
        }
        if (p != 0) {
            return;
        }
        m_controls->closeForTimeOut();
        m_table.m_nReserveBet = kReserveFold;
        m_table.m_bUserTimeout = 1;
        const std::int64_t maxBefore = m_table.m_lMaxBet;
        const std::int64_t betBefore = m_table.m_stBetInfo[toIndex(seat)].lBet;
        const UserTurn turn = User_Betting(m_table);
        m_controls->endTurnDisplay();
        afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
        return;
    }
    if (!view.gauge->isVisible()) {
        return;  // already acted; the table timer moves on
    }
    const int c = m_uniform.uniformInt(0, m_table.m_nBetTime);
    if (c > 2 && p >= 10.0f * static_cast<float>(c)) {
        if (p < 30) {
            view.gauge->setColor(kGaugeRed);
        }
        return;
    }
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    view.gauge->setVisible(false);
    view.gauge->setColor(kGaugeYellow);
    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[toIndex(seat)].lBet;
    const AiTurn turn = AI_Betting(m_table, m_uniform, m_rand);
    if (turn.decision == kDecisionNone) {
        View_BetInfo_Text(seat, turn.action, 0);
        return;
    }
    afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
}
