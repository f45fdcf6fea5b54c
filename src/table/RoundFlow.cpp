// The hand's flow: Play and Refresh, the start of each hand and the table timer's states.

#include "table/RoundFlow.h"

#include <string>

#include "app/HandNames.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/CardCode.h"
#include "cards/Random.h"
#include "cards/Shuffle.h"
#include "engine/Assets.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/UniformRandom.h"
#include "table/AIBetting.h"
#include "table/BettingControls.h"
#include "table/BettingRules.h"
#include "table/CardsView.h"
#include "table/ChipsView.h"
#include "table/HandHelperView.h"
#include "table/LuckyMachinePanel.h"
#include "table/SearchScreen.h"
#include "table/SeatsView.h"
#include "table/Settlement.h"
#include "table/SettlementReport.h"
#include "table/StartCountdown.h"
#include "table/TableBooks.h"
#include "table/TableCaptions.h"
#include "table/TableContext.h"
#include "table/TableFrame.h"
#include "table/TableSetup.h"
#include "table/TableTurns.h"

namespace {

// Ticks of the table timer (0.1 s at 1x) into a state at which its steps come.
constexpr int kBlindsPostedAt = 5;
constexpr int kFirstHoleCardAt = 10;
constexpr int kStreetDealtAt = 5;
constexpr int kFoldWinPaidAt = 5;
constexpr int kFoldWinClearedAt = 40;
constexpr int kShowdownAt = 20;
constexpr int kShowdownEndsAt = 45;
constexpr int kTableClearedAt = 30;
constexpr int kNextHandAt = 40;
// A busted player goes to the lobby this long after leaving, so its board opens on a still screen.
constexpr float kLobbyDelay = 0.4f;

// After the hole cards the states come in pairs, a street dealt and its betting: the betting of
// a dealt street, the next street's deal after a betting, and the next deal straight after a
// dealt street that has nobody left to bet.
constexpr int bettingOf(int dealtState) { return dealtState + 1; }
constexpr int dealAfter(int bettingState) { return bettingState + 1; }
constexpr int nextDealAfterDealt(int dealtState) { return dealtState + 2; }

// Board cards out once a street is dealt.
int boardCardsOf(int dealtState) {
    return dealtState == kStateFlopDealt ? 3 : dealtState == kStateTurnDealt ? 4 : 5;
}

bool pictureExists(const std::string& name) { return engine::assetExists(name); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Play and Refresh

void RoundFlow::Callback_ButtonMenu_Touched(engine::MenuItemImage* button) {
    TableState& table = m_context.table;
    // Once leaving has begun (the main-menu choice waits 0.4 s for the lobby), nothing here may
    // open another table: the stack has already gone back to the bankroll.
    if (button == nullptr || m_context.left || table.m_nGameState != kStateSitChoice) {
        return;
    }
    playEffect("sound/button.ogg");
    if (button->tag() == kSitPlay) {
        // The bust rule holds before a table's first hand too: a stack below the table's minimum
        // (kept at 0 from an all-in at another table, or a bankroll of nothing) is not dealt in.
        if (leaveIfBust()) {
            return;
        }
        m_parts.frame.sat();
        m_parts.seats.showHumanSeat();
        table.m_bEmptySeat[toIndex(m_context.humanSeat())] = 0;
        ++table.m_nPlayerCount;
        if (waitIfAlone()) {
            return;
        }
        startHand();
        dealHandCards();
        table.m_nGameState = kStateBlinds;
        table.m_nStateTick = 0;
    } else if (button->tag() == kSitRefresh) {
        m_hooks.prepareToLeave(true);
        m_hooks.leave(TableExit::OtherTable, 0);
    }
}

void RoundFlow::sitChoiceTick() {
    if (m_parts.frame.countdown().tick()) {
        Callback_ButtonMenu_Touched(m_parts.frame.sitMenu()->itemByTag(kSitPlay));
    }
}

bool RoundFlow::leaveIfBust() {
    if (ex_lMyInGameMoney >= ex_lMinBet) {
        return false;
    }
    m_hooks.prepareToLeave(false);
    if (ex_lMyMoney < ex_lBetInfo[0][2]) {
        m_hooks.leave(TableExit::OutOfChips, 0);
    } else {
        ex_bTableSetting = 1;
        m_hooks.leave(TableExit::Lobby, kLobbyDelay);
    }
    return true;
}

bool RoundFlow::waitIfAlone() {
    TableState& table = m_context.table;
    if (table.m_nPlayerCount >= 2) {
        return false;
    }
    // The button and both blinds would fall on one seat. The table waits between hands, where
    // the empty seats are offered again, until someone sits down.
    m_waitingForOthers = true;
    table.m_nGameState = kStateBetweenHands;
    table.m_nStateTick = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// One hand

void RoundFlow::startHand() {
    Game_Init(m_context.table, m_context.rand);
    m_parts.seats.startHand();
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        m_parts.cards.hideBacks(seat);
    }
    m_parts.controls.startHand();
    m_parts.chips.clearPot();
    m_parts.books.openHand();
}

void RoundFlow::dealHandCards() {
    Set_Player_Card(m_context.table);
    m_parts.cards.makeFaces();
    m_parts.books.beginHistory();
}

void RoundFlow::Callback_Card_Shuffle() {
    TableState& table = m_context.table;
    m_parts.cards.resetBoardCard();
    stopEffect();
    if (m_context.services.shuffled) {
        m_context.services.shuffled();
    }
    if (!m_waitingForOthers) {
        // The hand that just ended; a wait for players had none.
        m_parts.machine.countHand(table.m_bUserTimeout != 0);
    }
    m_waitingForOthers = false;
    if (offerTopUp()) {
        return;
    }
    nextHand();
}

bool RoundFlow::offerTopUp() {
    const std::int64_t chips = topUpDue();
    if (chips <= 0 || !m_hooks.askTopUp) {
        return false;
    }
    m_hooks.askTopUp(ex_lMyInGameMoney + chips, [this](bool yes) {
        if (m_context.left) {
            return;
        }
        if (yes) {
            // Asked again now: the bankroll is what it is at the answer.
            const std::int64_t due = topUpDue();
            topUpStack(due);
            m_parts.seats.View_User_Ownmoney(m_context.humanSeat());
            if (m_context.services.toppedUp && due > 0) {
                m_context.services.toppedUp(due);
            }
        }
        nextHand();
    });
    return true;
}

void RoundFlow::nextHand() {
    TableState& table = m_context.table;
    if (leaveIfBust() || waitIfAlone()) {
        return;
    }
    startHand();
    Shuffle_Card(table.m_cDeck.data(), 52, true, m_context.rand);
    dealHandCards();
    table.m_nGameState = kStateBlinds;
    table.m_nStateTick = 0;
}

// ---------------------------------------------------------------------------------------------
// The table timer

void RoundFlow::tableTick() {
    TableState& table = m_context.table;
    if (ex_cPopupType != 0 || m_context.left || m_context.held) {
        return;
    }
    if (table.m_nTurnPlayer != m_context.humanSeat()) {
        m_parts.controls.hideRaisePanel();
    }
    const int t = ++table.m_nStateTick;
    switch (table.m_nGameState) {
        case kStateSearching:
            searchingTick(t);
            break;
        case kStateBlinds:
            if (t == kBlindsPostedAt) {
                m_parts.books.commitDeck();
                const BlindPayments blinds = Set_Blind_Betting(table);
                m_parts.books.blindsPosted(blinds);
                m_parts.chips.showPayment(blinds.small.seat, blinds.small.chips);
                m_parts.chips.showPayment(blinds.big.seat, blinds.big.chips);
                m_parts.chips.showPot();
            }
            break;
        case kStateHoleDealt:
            holeCardsTick(t);
            break;
        case kStatePreFlopBetting:
        case kStateFlopBetting:
        case kStateTurnBetting:
        case kStateRiverBetting:
            bettingTick();
            break;
        case kStateFlopDealt:
        case kStateTurnDealt:
        case kStateRiverDealt:
            dealingTick(t);
            break;
        case kStateResult:
            resultTick(t);
            break;
        case kStateBetweenHands:
            betweenHandsTick(t);
            break;
        default:
            break;
    }
    m_parts.helper.update();
    m_parts.captions.update();
}

void RoundFlow::searchingTick(int t) {
    TableState& table = m_context.table;
    m_parts.frame.search().tick(t);
    if (static_cast<float>(t) > table.m_fSearchTime && m_context.rand.rand() % 2 == 0) {
        const SeatChanges changes = Set_AIPlayer_InGame(table, m_context.uniform, pictureExists);
        for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
            if (changes[toIndex(seat)].kind == SeatChange::Kind::Seated) {
                m_parts.seats.showPlayer(seat, changes[toIndex(seat)].look);
            } else if (seat != m_context.humanSeat()) {
                m_parts.seats.hideSeat(seat);
            }
        }
        m_parts.frame.searchEnded();
        table.m_nGameState = kStateSitChoice;
        table.m_nStateTick = 0;
    }
}

void RoundFlow::holeCardsTick(int t) {
    TableState& table = m_context.table;
    if (t == kFirstHoleCardAt) {
        table.m_sDealSeat = table.m_sDealer;
        m_parts.cards.DealerAnimationStart();
    } else if (table.m_bDealerAniDone != 0 && table.m_bCardAniDone != 0) {
        table.m_bDealerAniDone = 0;
        table.m_bCardAniDone = 0;
        ++table.m_nHoleDealt;
        if (table.m_nHoleDealt < 2 * table.m_nPlayerCount) {
            m_parts.cards.DealerAnimationStart();
        } else {
            m_parts.turns.Set_Next_Bet();
            if (table.m_nGameState == kStateHoleDealt) {
                table.m_nGameState = kStatePreFlopBetting;
                table.m_nStateTick = 0;
            }
        }
    }
}

void RoundFlow::bettingTick() {
    TableState& table = m_context.table;
    const int s = table.m_nTurnPlayer;
    const int state = table.m_nGameState;
    if (s == -1) {
        table.m_nGameState = state == kStateRiverBetting ? kStateResult : dealAfter(state);
        table.m_nStateTick = 0;
        return;
    }
    if (s == m_context.humanSeat()) {
        if (table.m_bUserActed == 0) {
            return;
        }
        table.m_bUserActed = 0;
    } else if (m_parts.seats.gaugeShown(s)) {
        return;
    }
    if (state == kStatePreFlopBetting && table.m_bBigBlindActed == 0) {
        m_parts.turns.Set_Next_Bet();
        return;
    }
    const StreetStatus status = streetStatus(table);
    if (status != StreetStatus::Open) {
        if (status == StreetStatus::Closed) {
            afterStreetClosed();
        }
        // Whoever acted last is done for this street: no turn frame stays lit over the deal.
        m_parts.seats.hideTurnFrames();
        table.m_nStateTick = 0;
        if (table.m_bAllFold != 0 || state == kStateRiverBetting) {
            table.m_nGameState = kStateResult;
        } else {
            table.m_nGameState = dealAfter(state);
        }
        return;
    }
    m_parts.turns.Set_Next_Bet();
}

void RoundFlow::afterStreetClosed() {
    m_parts.controls.hideReservations();
    m_parts.seats.hideTurnFrames();
}

void RoundFlow::dealingTick(int t) {
    TableState& table = m_context.table;
    if (t == kStreetDealtAt) {
        table.m_sDealSeat = table.m_sDealer;
        m_parts.cards.DealerAnimationStart();
        return;
    }
    if (table.m_bDealerAniDone == 0 || table.m_bCardAniDone == 0) {
        return;
    }
    table.m_bDealerAniDone = 0;
    table.m_bCardAniDone = 0;
    ++table.m_nCardIndex;
    const int state = table.m_nGameState;
    if (state == kStateFlopDealt) {
        ++table.m_nFlopDealt;
        if (table.m_nFlopDealt <= 2) {
            m_parts.cards.DealerAnimationStart();
            return;
        }
    }
    m_parts.books.boardDealt(boardCardsOf(state));
    const StreetStatus status = streetStatus(table);
    if (status != StreetStatus::Open) {
        if (status == StreetStatus::Closed) {
            afterStreetClosed();
        }
        table.m_nStateTick = 0;
        table.m_nGameState =
            (table.m_bAllFold != 0 || state == kStateRiverDealt) ? kStateResult : nextDealAfterDealt(state);
        return;
    }
    m_parts.turns.Set_Next_Bet();
    if (table.m_nGameState == state) {
        table.m_nGameState = bettingOf(state);
        table.m_nStateTick = 0;
    }
}

void RoundFlow::boardCardLanded(int boardCards) {
    TableState& table = m_context.table;
    m_parts.controls.startStreet();
    Set_Group_AddValue(table, boardCards);
    table.m_nTurnPlayer = table.m_sSmallBlind;
    table.m_bCardAniDone = 1;
}

void RoundFlow::resultTick(int t) {
    TableState& table = m_context.table;
    if (table.m_bAllFold != 0) {
        if (t == kFoldWinPaidAt) {
            payFoldWin();
        } else if (t == kFoldWinClearedAt) {
            hideResults();
            table.m_nGameState = kStateBetweenHands;
            table.m_nStateTick = 0;
        }
        return;
    }
    if (t == kShowdownAt) {
        showdown();
    } else if (t == kShowdownEndsAt) {
        table.m_nGameState = kStateBetweenHands;
        table.m_nStateTick = 0;
    }
}

void RoundFlow::betweenHandsTick(int t) {
    TableState& table = m_context.table;
    if (t == kTableClearedAt) {
        hideResults();
        m_parts.seats.clearHands();
        const SeatChanges changes = refillSeats(table, m_context.uniform, pictureExists);
        for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
            const SeatChange& change = changes[toIndex(seat)];
            if (change.kind == SeatChange::Kind::Seated || change.kind == SeatChange::Kind::Replaced) {
                m_parts.seats.showPlayer(seat, change.look);
            } else if (change.kind == SeatChange::Kind::Left ||
                       change.kind == SeatChange::Kind::StayedEmpty) {
                m_parts.seats.hideSeat(seat);
            }
        }
    } else if (t == kNextHandAt) {
        Callback_Card_Shuffle();
    }
}

void RoundFlow::hideResults() {
    m_parts.captions.awardsCleared();
    m_parts.seats.hideResults();
    m_parts.cards.hideAll();
}

// ---------------------------------------------------------------------------------------------
// Settlement

void RoundFlow::payFoldWin() {
    const SettlementReport report = settleFoldedHand(m_context.table);
    if (!report.paid) {
        return;
    }
    m_parts.cards.hideBacks(report.winners.front().seat);
    showSettlement(report);
}

void RoundFlow::showdown() {
    playEffect("sound/card_flip.ogg");
    const SettlementReport report = settleShowdown(m_context.table, m_parts.books.boardAtLastBet());
    for (const SettlementReport::ShownHand& shown : report.shownHands) {
        m_parts.cards.hideBacks(shown.seat);
        m_parts.cards.reveal(shown.seat);
        m_parts.seats.showHand(shown.seat, showdownLabel(shown.hand.cHand, ex_cLanguage).c_str());
    }
    showSettlement(report);
}

void RoundFlow::showSettlement(const SettlementReport& report) {
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        if (report.credited[toIndex(seat)] != 0) {
            m_parts.seats.View_User_Ownmoney(seat);
        }
    }
    m_parts.chips.clearPot();
    playEffect("sound/chip_add.ogg");
    playEffect("sound/win.ogg");
    for (const ShownWinner& winner : report.winners) {
        m_parts.seats.View_Winner(winner.seat, winner.amount, report.foldWin);
        m_parts.chips.sendToWinner(winner.seat, winner.amount);
    }
    m_parts.captions.awardsPaid(report);
    if (report.player.shownAsWinner) {
        recordPlayerWin(report.player.winningCategory);
    }
    m_parts.books.settled(report);
}
