// The books of each hand: its history and what it came to.

#include "table/TableBooks.h"

#include <string>
#include <vector>

#include "app/AllinLuckStore.h"
#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "cards/HandEvaluator.h"
#include "engine/FileSystem.h"
#include "engine/TaskQueue.h"
#include "table/AllinLuckWorker.h"
#include "table/BettingRules.h"
#include "table/HandLog.h"
#include "table/SettlementReport.h"
#include "table/TableContext.h"
#include "table/TableSetup.h"

namespace {

// On the main thread: the player's totals first, then whoever watches.
void deliverAllinLuck(const HandLuck& luck, AllinLuckStore* store,
                      const std::function<void(const HandLuck&)>& observer) {
    if (luck.userLive) {
        // A failed write is logged by the store, which keeps the totals and writes them next time.
        (void)(store != nullptr ? *store : allinLuckStore()).add(luck.luckChips, luck.luckBigBlinds);
    }
    if (observer) {
        observer(luck);
    }
}

}  // namespace

void TableBooks::openTable() { m_tableNumber = takeTableNumber(); }

void TableBooks::openHand() {
    const TableState& table = m_context.table;
    // What every seat holds before the blinds, for the bookkeeping of the hand.
    m_openHand = HandOutcome{};
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] == 0) {
            m_openHand.chipsBefore += stackOf(table, seat);
            m_openHand.stacksBefore[toIndex(seat)] = stackOf(table, seat);
            m_openHand.dealtIn[toIndex(seat)] = table.m_nPlayState[toIndex(seat)] == 1;
        }
    }
    m_openHand.player.dealtIn = m_openHand.dealtIn[toIndex(m_context.humanSeat())];
    m_handOpen = true;
    m_boardDealt = 0;
    m_boardAtLastBet = 0;
    m_bonusThisHand = 0;
    // Unique across tables and runs, so that a tracking tool keeps every hand apart.
    m_handNumber = takeHandNumber();
}

// ---------------------------------------------------------------------------------------------
// The hand's history as it is played

void TableBooks::beginHistory() {
    HandHistory* history = m_context.services.history;
    if (history == nullptr) {
        return;
    }
    const TableState& table = m_context.table;
    std::vector<HandHistory::SeatEntry> seats;
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] != 0) {
            continue;
        }
        const bool human = seat == m_context.humanSeat();
        seats.push_back(
            {seat, human ? std::string("You") : std::string(table.m_stOtherInfo[toIndex(seat)].m_szName),
             stackOf(table, seat)});
    }
    const engine::LocalDateTime now = engine::currentClock().localDateTime();
    history->beginHand(m_handNumber, ex_lSmallBlindBet, ex_lBigBlindBet, now, m_context.config().seatCount,
                       table.m_sDealer, seats, m_tableNumber, table.m_cDeck.data());
    // A hand goes to the file of the day it began, even when it ends after midnight.
    const TableServices& services = m_context.services;
    m_historyPath = services.historyFile;
    if (m_historyPath.empty() && !services.historyFolder.empty()) {
        // A folder that cannot be made fails the write below, which logs it.
        (void)engine::makeDirectoriesOnce(services.historyFolder);
        m_historyPath = HandHistory::dailyFile(services.historyFolder, now);
    }
}

void TableBooks::commitDeck() {
    // The commitment is on disk before the first card is dealt; written no earlier, as a table
    // left while it waits for the blinds never plays its hand.
    if (m_context.services.history != nullptr && !m_historyPath.empty()) {
        m_context.services.history->writeOpenPart(m_historyPath);
    }
}

void TableBooks::blindsPosted(const BlindPayments& blinds) {
    const int human = m_context.humanSeat();
    if ((blinds.small.seat == human && blinds.small.chips > 0) ||
        (blinds.big.seat == human && blinds.big.chips > 0)) {
        playerPaid();
    }
    HandHistory* history = m_context.services.history;
    if (history == nullptr) {
        return;
    }
    const auto& cards = m_context.table.m_cPlayerCard[toIndex(human)];
    history->postSmallBlind(blinds.small.seat, blinds.small.chips);
    history->postBigBlind(blinds.big.seat, blinds.big.chips);
    history->dealtToPlayer(human, cards[0], cards[1]);
}

void TableBooks::playerPaid() {
    // Chips in the pot are spent: a run stopped now must not give them back at the next start.
    keepStackInPlay();
}

void TableBooks::action(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                        std::int64_t betBefore) {
    if (HandHistory* history = m_context.services.history) {
        history->action(seat, action == kActionFold, chips, maxBefore, betBefore,
                        stackOf(m_context.table, seat) == 0);
    }
    m_boardAtLastBet = m_boardDealt;
    if (seat == m_context.humanSeat()) {
        notePlayerAction(action, chips, maxBefore, betBefore);
        if (chips > 0) {
            playerPaid();
        }
    }
    if (m_context.services.actionBooked) {
        m_context.services.actionBooked(seat, action, chips);
    }
}

void TableBooks::notePlayerAction(int action, std::int64_t chips, std::int64_t maxBefore,
                                  std::int64_t betBefore) {
    // The same amounts decide the word as in the hand history: a reader of the history counts
    // what the statistics count.
    if (action == kActionFold || chips <= 0) {
        return;
    }
    PlayerHand& player = m_openHand.player;
    const bool preflop = m_context.table.m_nGameState <= kStatePreFlopBetting;
    if (betBefore + chips <= maxBefore) {
        ++player.calls;
    } else {
        ++player.betsAndRaises;
        player.raisedPreflop = player.raisedPreflop || preflop;
    }
    player.voluntaryPreflop = player.voluntaryPreflop || preflop;
}

void TableBooks::boardDealt(int boardCards) {
    const TableState& table = m_context.table;
    m_boardDealt = boardCards;
    if (boardCards == 3 && isInHand(table, m_context.humanSeat())) {
        m_openHand.player.sawFlop = true;
    }
    HandHistory* history = m_context.services.history;
    if (history == nullptr) {
        return;
    }
    const auto& board = table.m_cPlayerCard[0];
    if (boardCards == 3) {
        history->flop(board[2], board[3], board[4]);
    } else if (boardCards == 4) {
        history->turn(board[5]);
    } else {
        history->river(board[6]);
    }
}

void TableBooks::machinePaid(std::int64_t prize) {
    if (prize > 0) {
        keepStackInPlay();  // the prize is in the stack now, whatever becomes of the hand
    }
    ++m_miniGamesUnreported;
    m_bonusUnreported += prize;
    if (m_handOpen) {
        m_bonusThisHand += prize;
        // Chips that arrive in the middle of a hand: its text must show where they came from.
        if (m_context.services.history != nullptr && prize > 0) {
            m_context.services.history->luckyMachine(m_context.humanSeat(), prize);
        }
    }
}

void TableBooks::abandon() {
    HandHistory* history = m_context.services.history;
    if (history == nullptr || !m_handOpen) {
        return;
    }
    m_handOpen = false;
    const std::string text = history->abandonHand();
    if (!m_historyPath.empty() && !text.empty()) {
        history->appendTo(m_historyPath, text);
    }
}

void TableBooks::left() {
    if (m_miniGamesUnreported > 0 && m_context.services.prizesAfterLastHand) {
        m_context.services.prizesAfterLastHand(m_context.services.stakeRow, m_miniGamesUnreported,
                                               m_bonusUnreported);
    }
    m_miniGamesUnreported = 0;
    m_bonusUnreported = 0;
}

// ---------------------------------------------------------------------------------------------
// The end of a hand

void TableBooks::settled(const SettlementReport& report) {
    writeHistory(report);
    HandOutcome outcome = outcomeOf(report);
    keepStackInPlay();  // a run that ends now loses no settled chips
    m_handOpen = false;
    m_bonusThisHand = 0;
    m_miniGamesUnreported = 0;
    m_bonusUnreported = 0;
    if (m_context.services.handSettled) {
        m_context.services.handSettled(outcome);
    }
    // After the books: the hand log holds the hand by now, so its luck has a line to go to. The
    // luck is the player's: an all-in among the computer players alone is not dealt out.
    if (report.allin && report.playerInAllin) {
        reportAllinLuck(report);
    }
}

void TableBooks::writeHistory(const SettlementReport& report) {
    HandHistory* history = m_context.services.history;
    if (history == nullptr) {
        return;
    }
    const TableState& table = m_context.table;
    for (const SettlementReport::ShownHand& shown : report.shownHands) {
        const auto& cards = table.m_cPlayerCard[toIndex(shown.seat)];
        history->shows(shown.seat, cards[0], cards[1],
                       std::string(cards::handCategoryLabel(shown.hand.cHand)).c_str());
    }
    for (const SettlementReport::Award& award : report.awards) {
        history->collected(award.seat, award.credited, award.source, award.pot);
    }
    const std::string text = history->finishHand(report.pot, report.fees);
    if (!m_historyPath.empty() && !text.empty()) {
        history->appendTo(m_historyPath, text);
    }
    if (!text.empty()) {
        (void)m_context.services.handLog->add(history->lastFinishedHand());
    }
}

HandOutcome TableBooks::outcomeOf(const SettlementReport& report) const {
    const TableState& table = m_context.table;
    const int human = m_context.humanSeat();
    HandOutcome outcome;
    outcome.showdown = report.showdown;
    outcome.foldWin = report.foldWin;
    outcome.fees = report.fees;
    outcome.lostRemainders = report.lostRemainders;
    outcome.splitPots = report.splitPots;
    outcome.sidePots = report.sidePots;
    outcome.credited = report.credited;
    outcome.allinShowdown = report.allin.has_value();
    outcome.userInAllin = report.playerInAllin;
    outcome.chipsBefore = m_openHand.chipsBefore;
    outcome.stacksBefore = m_openHand.stacksBefore;
    outcome.dealtIn = m_openHand.dealtIn;
    outcome.putIn = report.putIn;
    outcome.chipsAfter = 0;
    for (int seat = 0; seat < m_context.config().seatCount; ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] == 0) {
            outcome.chipsAfter += stackOf(table, seat);
        }
    }
    outcome.userTimedOut = table.m_bUserTimeout != 0;
    outcome.bonus = m_bonusThisHand;
    outcome.miniGames = m_miniGamesUnreported;
    outcome.miniGamePrizes = m_bonusUnreported;
    outcome.stakeRow = m_context.services.stakeRow;
    outcome.player = m_openHand.player;
    outcome.player.wentToShowdown = report.player.wentToShowdown;
    outcome.player.wonPot = report.player.wonPot;
    outcome.player.potChips = report.player.potChips;
    outcome.player.net = report.credited[toIndex(human)] - report.putIn[toIndex(human)];
    outcome.player.miniGames = outcome.miniGames;
    outcome.player.miniGamePrizes = outcome.miniGamePrizes;
    outcome.player.bankrollAfter = ex_lMyMoney + stackOf(table, human);
    return outcome;
}

void TableBooks::reportAllinLuck(const SettlementReport& report) {
    AllinSpot spot = *report.allin;
    const std::array<std::int64_t, kMaxSeats> credited = report.credited;
    const int human = m_context.humanSeat();
    const std::int64_t hand = m_handNumber;
    const std::int64_t bigBlind = ex_lBigBlindBet;
    const TableServices& services = m_context.services;
    const int stakeRow = services.stakeRow;
    if (!services.allinLuckOnWorker || !allinEquityIsSlow(spot)) {
        HandLuck luck = measureLuck(spot, allinEquity(spot), credited, human, hand, bigBlind);
        luck.stakeRow = stakeRow;
        deliverAllinLuck(luck, services.luckStore, services.allinLuck);
        return;
    }
    // Copies only: the table may be gone when the result comes back.
    runOnLuckWorker([spot = std::move(spot), credited, human, hand, bigBlind, stakeRow,
                     store = services.luckStore, observer = services.allinLuck] {
        HandLuck luck = measureLuck(spot, allinEquity(spot), credited, human, hand, bigBlind);
        luck.stakeRow = stakeRow;
        engine::mainThreadTasks().post([luck, store, observer] { deliverAllinLuck(luck, store, observer); });
    });
}
