#include "table/HandLog.h"

#include <algorithm>
#include <sstream>

#include "app/HandNames.h"
#include "cards/HandReading.h"
#include "table/HistoryVerifier.h"

using history::RecordedAction;
using history::RecordedHand;
using Kind = history::RecordedAction::Kind;

namespace {

std::string commitmentOf(const std::string& text) {
    constexpr std::string_view kLine = "Deck commitment: ";
    const std::size_t at = text.find(kLine);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + kLine.size();
    const std::size_t end = text.find_first_of("\r\n", from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

bool HandLog::add(const std::string& text) {
    std::istringstream in(text);
    std::vector<RecordedHand> hands;
    std::string error;
    // A hand left unfinished reads as no hand at all.
    if (!history::readHandHistory(in, hands, error) || hands.size() != 1) {
        return false;
    }
    HandLogEntry entry;
    entry.hand = std::move(hands.front());
    entry.number = entry.hand.number;
    entry.text = text;
    entry.pot = entry.hand.totalPot;
    entry.commitment = commitmentOf(text);
    entry.player = entry.hand.dealtTo;
    if (entry.player < 0) {
        const auto you = std::find_if(entry.hand.players.begin(), entry.hand.players.end(),
                                      [](const history::RecordedPlayer& p) { return p.name == "You"; });
        entry.player =
            you == entry.hand.players.end() ? -1 : static_cast<int>(you - entry.hand.players.begin());
    }
    if (entry.player >= 0) {
        entry.playerCards = entry.hand.dealtCards;
        std::int64_t collected = 0;
        for (const history::RecordedCollect& collect : entry.hand.collects) {
            if (collect.player == entry.player) {
                collected += collect.chips;
            }
        }
        // A lucky machine's prize during the hand is no part of the hand's result.
        entry.result = collected - history::chipsPutIn(entry.hand)[static_cast<std::size_t>(entry.player)];
    }
    // The very check --verify-history makes, on this hand's text alone.
    HistoryCheck check;
    verifyHistoryText(text, "hand log", check);
    entry.verified = check.hands == 1 && check.verified == 1;

    m_entries.push_front(std::move(entry));
    if (m_entries.size() > kKept) {
        m_entries.pop_back();
    }
    ++m_revision;
    return true;
}

void HandLog::setLuck(std::int64_t handNumber, std::int64_t luckChips, double luckBigBlinds) {
    for (HandLogEntry& entry : m_entries) {
        if (entry.number == handNumber) {
            entry.hasLuck = true;
            entry.luckChips = luckChips;
            entry.luckBigBlinds = luckBigBlinds;
            ++m_revision;
            return;
        }
    }
}

const HandLogEntry* HandLog::find(std::int64_t handNumber) const {
    for (const HandLogEntry& entry : m_entries) {
        if (entry.number == handNumber) {
            return &entry;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Replay

namespace {

class Replayer {
public:
    explicit Replayer(const RecordedHand& hand) : m_hand(hand) {
        for (const history::RecordedPlayer& player : hand.players) {
            ReplaySeat seat;
            seat.seat = player.seat;
            seat.name = player.name;
            seat.stack = player.stack;
            seat.button = player.seat == hand.buttonSeat;
            m_now.seats.push_back(std::move(seat));
        }
        if (hand.dealtTo >= 0 && static_cast<std::size_t>(hand.dealtTo) < m_now.seats.size()) {
            m_now.seats[static_cast<std::size_t>(hand.dealtTo)].cards = hand.dealtCards;
        }
    }

    std::vector<ReplayStep> run() {
        std::size_t next = 0;
        // The deal: the blinds go in with it.
        while (next < m_hand.actions.size() && (m_hand.actions[next].kind == Kind::SmallBlind ||
                                                m_hand.actions[next].kind == Kind::BigBlind)) {
            apply(m_hand.actions[next]);
            ++next;
        }
        emit(ReplayStep::Kind::Deal);
        for (; next < m_hand.actions.size(); ++next) {
            const RecordedAction& action = m_hand.actions[next];
            streetsUpTo(action.street);
            apply(action);
            m_now.actor = action.player;
            m_now.action = action;
            emit(ReplayStep::Kind::Action);
        }
        // Streets dealt after the last action (players all-in before the river).
        const std::size_t cards = m_hand.board.size();
        streetsUpTo(cards >= 5 ? 3 : cards >= 4 ? 2 : cards >= 3 ? 1 : 0);
        if (m_hand.showdown) {
            gatherBets();
            for (std::size_t i = 0; i < m_hand.players.size(); ++i) {
                if (!m_hand.players[i].shownCards.empty()) {
                    m_now.seats[i].cards = m_hand.players[i].shownCards;
                }
            }
            emit(ReplayStep::Kind::Showdown);
        }
        gatherBets();
        for (const history::RecordedCollect& collect : m_hand.collects) {
            if (collect.player >= 0 && static_cast<std::size_t>(collect.player) < m_now.seats.size()) {
                ReplaySeat& seat = m_now.seats[static_cast<std::size_t>(collect.player)];
                seat.stack += collect.chips;
                seat.won += collect.chips;
            }
        }
        for (std::size_t i = 0; i < m_hand.players.size(); ++i) {
            m_now.seats[i].stack += m_hand.players[i].luckyPrize;
        }
        // What the pot paid nobody is the rake (and a split's odd chips): gone from the table.
        m_now.pot = 0;
        emit(ReplayStep::Kind::Awards);
        return std::move(m_steps);
    }

private:
    void apply(const RecordedAction& action) {
        if (action.player < 0 || static_cast<std::size_t>(action.player) >= m_now.seats.size()) {
            return;
        }
        ReplaySeat& seat = m_now.seats[static_cast<std::size_t>(action.player)];
        seat.folded = seat.folded || action.kind == Kind::Fold;
        const std::int64_t chips = history::chipsPutIn(action, seat.bet);
        seat.stack -= chips;
        seat.bet += chips;
    }

    void gatherBets() {
        for (ReplaySeat& seat : m_now.seats) {
            m_now.pot += seat.bet;
            seat.bet = 0;
        }
    }

    void streetsUpTo(int street) {
        while (m_street < street) {
            ++m_street;
            gatherBets();
            const std::size_t shown =
                std::min<std::size_t>(m_hand.board.size(), static_cast<std::size_t>(m_street + 2));
            m_now.board.assign(m_hand.board.begin(),
                               m_hand.board.begin() + static_cast<std::ptrdiff_t>(shown));
            emit(ReplayStep::Kind::Street);
        }
    }

    void emit(ReplayStep::Kind kind) {
        m_now.kind = kind;
        m_steps.push_back(m_now);
        m_now.actor = -1;
        m_now.action = {};
    }

    const RecordedHand& m_hand;
    ReplayStep m_now;
    std::vector<ReplayStep> m_steps;
    int m_street = 0;
};

}  // namespace

std::vector<ReplayStep> replaySteps(const RecordedHand& hand) { return Replayer(hand).run(); }

std::string winnerLine(const history::RecordedHand& hand, int language) {
    std::vector<std::int64_t> won(hand.players.size(), 0);
    for (const history::RecordedCollect& collect : hand.collects) {
        if (collect.from != history::kUncalledBet && collect.player >= 0 &&
            static_cast<std::size_t>(collect.player) < won.size()) {
            won[static_cast<std::size_t>(collect.player)] += collect.chips;
        }
    }
    const auto best = std::max_element(won.begin(), won.end());
    if (best == won.end() || *best <= 0) {
        return {};
    }
    const history::RecordedPlayer& winner = hand.players[static_cast<std::size_t>(best - won.begin())];
    std::string line = winner.name;
    if (hand.showdown && winner.shownCards.size() == 2 && hand.board.size() >= 3) {
        std::string cards;
        for (const int code : winner.shownCards) {
            cards.push_back(static_cast<char>(code));
        }
        for (std::size_t i = 0; i < hand.board.size() && i < 5; ++i) {
            cards.push_back(static_cast<char>(hand.board[i]));
        }
        line += ": " + handName(cards::readHand(cards.data(), static_cast<int>(cards.size())), language);
    }
    return line;
}
