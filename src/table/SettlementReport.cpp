/*
 * Settles a finished hand and records what it came to, either at a showdown or after everyone else
 * folded. The showdown path evaluates the remaining hands, ranks them, pays the pots and then
 * translates the payments into awards, winners and the player's own part. The order matters
 * because the payment empties the pot and the hand bets in the table, so whatever the report needs
 * from them is read beforehand.
 */
#include "table/SettlementReport.h"

#include "table/BettingRules.h"

namespace {

// Where an award came from, in the words of the hand history: a hand of one pot has just "the
// pot"; with side pots each award names its own.
HandHistory::Source sourceOf(int pot, bool sidePots) {
    if (pot == AwardLine::kUncalled) {
        return HandHistory::Source::UncalledBet;
    }
    if (!sidePots) {
        return HandHistory::Source::Pot;
    }
    return pot == 0 ? HandHistory::Source::MainPot : HandHistory::Source::SidePot;
}

}  // namespace

SettlementReport settleShowdown(TableState& table, int boardAtLastBet) {
    SettlementReport report;
    const int human = table.humanSeat();
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        if (table.m_bEmptySeat[toIndex(seat)] != 0 ||
            table.m_stBetInfo[toIndex(seat)].nAction == kActionFold) {
            continue;
        }
        _stPokerHand& hand = table.m_stPokerHand[toIndex(seat)];
        // hand refers to the table's own entry, so the category written here is still there when
        // the player's winning category is read further down.
        hand.cHand = Get_PokerHands(table.m_cPlayerCard[toIndex(seat)].data(), 7, hand.cCard);
        report.shownHands.push_back({seat, hand});
        report.player.wentToShowdown = report.player.wentToShowdown || seat == human;
    }
    // Read now because CalculateMoney leaves the pot at 0.
    report.pot = table.m_lTotalBet;
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        report.showdown = report.showdown || isInHand(table, seat);
    }
    if (report.showdown) {
        CalculateWinner(table);
    }
    report.putIn = table.m_lHandBet;
    // Before the pot is paid: the spot reads the hand bets the settlement consumes.
    if (report.showdown) {
        report.allin = allinSpotAtShowdown(table, boardAtLastBet);
    }
    const SettlementResult result = CalculateMoney(table);
    report.paid = true;
    report.credited = result.credited;
    report.fees = result.fees;
    report.lostRemainders = result.lostRemainders;
    report.splitPots = result.splitAwards;
    // The first award is the main pot: three awards mean two side pots, and with no award the
    // count stays 0 instead of -1.
    report.sidePots = result.awards > 1 ? result.awards - 1 : 0;
    for (const AwardLine& line : result.lines) {
        report.awards.push_back(
            {line.seat, line.pot, sourceOf(line.pot, result.awards > 1), line.fee, line.credited});
        // One seat can collect several pots, so the credits add up; chips coming back uncalled are
        // no win and stay out.
        if (line.seat == human && line.pot != AwardLine::kUncalled) {
            report.player.wonPot = true;
            report.player.potChips += line.credited;
        }
    }
    for (int i = 0; i < result.shownCount; ++i) {
        const ShownWinner& winner = result.shown[toIndex(i)];
        report.winners.push_back(winner);
        if (winner.seat == human) {
            report.player.shownAsWinner = true;
            report.player.winningCategory = table.m_stPokerHand[toIndex(human)].cHand;
        }
    }
    if (report.allin) {
        for (int h = 0; h < static_cast<int>(report.allin->spot.hands.size()); ++h) {
            report.playerInAllin = report.playerInAllin || report.allin->seatOfHand[toIndex(h)] == human;
        }
    }
    return report;
}

SettlementReport settleFoldedHand(TableState& table) {
    SettlementReport report;
    report.foldWin = true;
    report.putIn = table.m_lHandBet;
    const FoldWin win = settleFoldWin(table);
    // Nobody was left to pay: the report keeps paid false and pot 0, though foldWin and putIn are
    // already set.
    if (win.seat < 0) {
        return report;
    }
    report.paid = true;
    report.pot = win.pot;
    report.fees = win.fee;
    report.credited[toIndex(win.seat)] = win.credited;
    report.awards.push_back({win.seat, 0, HandHistory::Source::Pot, win.fee, win.credited});
    // Winners carry the gross amount: of a 1000 pot the seat is shown 1000 while its award credits
    // 950.
    report.winners.push_back({win.seat, win.pot});
    if (win.seat == table.humanSeat()) {
        report.player.wonPot = true;
        report.player.potChips = win.credited;
        report.player.shownAsWinner = true;
    }
    return report;
}
