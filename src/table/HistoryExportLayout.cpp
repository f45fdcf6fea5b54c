#include "table/HistoryExportLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cards/CardCode.h"
#include "cards/HandEvaluator.h"
#include "table/HistoryExportClock.h"

namespace history {

namespace {

using Kind = RecordedAction::Kind;

// The layout's header names the room, and its clock's time zone.
constexpr const char* kHandStart = "PokerStars Hand #";
constexpr const char* kTimeZone = " ET";

// A hand is named from five to seven cards: the two shown and the board.
constexpr std::size_t kFewestNamedCards = 5;
constexpr std::size_t kMostNamedCards = 7;
constexpr std::size_t kHoleCards = 2;
constexpr std::size_t kFlopCards = 3;
constexpr std::size_t kTurnBoard = 4;
constexpr std::size_t kRiverBoard = 5;

// The board's cards once each street is dealt.
constexpr std::array<std::size_t, kRiver + 1> kBoardAfter = {0, kFlopCards, kTurnBoard, kRiverBoard};

constexpr std::array<const char*, kRiver + 1> kFoldedOn = {"before Flop", "on the Flop", "on the Turn",
                                                           "on the River"};

// By the evaluator's rank numbers: 0 and 13 are both the Ace.
constexpr std::array<const char*, 14> kRankNames = {"Ace",  "Deuce", "Three", "Four", "Five",
                                                    "Six",  "Seven", "Eight", "Nine", "Ten",
                                                    "Jack", "Queen", "King",  "Ace"};
constexpr std::array<const char*, 14> kRankPlurals = {"Aces",  "Deuces", "Threes", "Fours", "Fives",
                                                      "Sixes", "Sevens", "Eights", "Nines", "Tens",
                                                      "Jacks", "Queens", "Kings",  "Aces"};

std::string rankName(char code) { return kRankNames[static_cast<std::size_t>(cards::cardRank(code))]; }
std::string rankPlural(char code) { return kRankPlurals[static_cast<std::size_t>(cards::cardRank(code))]; }

std::string cardList(const std::vector<int>& codes, std::size_t from, std::size_t count) {
    std::string text = "[";
    for (std::size_t i = from; i < from + count && i < codes.size(); ++i) {
        if (i > from) {
            text += ' ';
        }
        text += cards::cardText(codes[i]).value_or("??");
    }
    return text + "]";
}

std::string number(std::int64_t value) { return std::to_string(static_cast<long long>(value)); }

// What each player got back and won, and the pot and rake the layout states for them.
struct Accounts {
    std::vector<std::int64_t> returned;  // uncalled chips, as really paid back
    std::vector<std::int64_t> won;       // every pot collected
    std::int64_t totalPot = 0;
    std::int64_t rake = 0;
};

Accounts accountsOf(const RecordedHand& hand) {
    Accounts accounts;
    accounts.returned.assign(hand.players.size(), 0);
    accounts.won.assign(hand.players.size(), 0);
    std::int64_t paidFromPots = 0;
    for (const RecordedCollect& collect : hand.collects) {
        const auto who = static_cast<std::size_t>(collect.player);
        if (collect.from == kUncalledBet) {
            accounts.returned[who] += collect.chips;
        } else {
            accounts.won[who] += collect.chips;
            paidFromPots += collect.chips;
        }
    }
    std::int64_t returnedAll = 0;
    for (const std::int64_t chips : accounts.returned) {
        returnedAll += chips;
    }
    // Our uncalled chips come back less the fee; the layout returns an uncalled bet whole. So the
    // export returns what the player really got and leaves the fee in the pot as rake: every net
    // stays the game's, and the rake takes in the split remainders nobody was paid too.
    accounts.totalPot = hand.totalPot - returnedAll;
    accounts.rake = accounts.totalPot - paidFromPots;
    return accounts;
}

// How each player took part, as the summary's seat lines tell it.
struct Roles {
    std::vector<bool> folded;
    std::vector<int> foldStreet;  // kPreflop .. kRiver; -1 for none
    std::vector<bool> bet;        // put chips in before the flop of his own choosing
    std::vector<bool> smallBlind;
    std::vector<bool> bigBlind;
    std::size_t lastAction = 0;  // one past the last action that is not a blind; 0 for none
};

Roles rolesOf(const RecordedHand& hand) {
    const std::size_t count = hand.players.size();
    Roles roles;
    roles.folded.assign(count, false);
    roles.foldStreet.assign(count, -1);
    roles.bet.assign(count, false);
    roles.smallBlind.assign(count, false);
    roles.bigBlind.assign(count, false);
    for (std::size_t i = 0; i < hand.actions.size(); ++i) {
        const RecordedAction& action = hand.actions[i];
        const auto who = static_cast<std::size_t>(action.player);
        if (action.kind == Kind::Fold) {
            roles.folded[who] = true;
            roles.foldStreet[who] = action.street;
        } else if (action.street == kPreflop &&
                   (action.kind == Kind::Call || action.kind == Kind::Bet || action.kind == Kind::Raise)) {
            roles.bet[who] = true;
        }
        if (action.kind == Kind::SmallBlind) {
            roles.smallBlind[who] = true;
        } else if (action.kind == Kind::BigBlind) {
            roles.bigBlind[who] = true;
        } else {
            roles.lastAction = i + 1;
        }
    }
    return roles;
}

std::string actionText(const RecordedAction& action) {
    switch (action.kind) {
        case Kind::SmallBlind:
            return "posts small blind " + number(action.chips);
        case Kind::BigBlind:
            return "posts big blind " + number(action.chips);
        case Kind::Fold:
            return "folds";
        case Kind::Check:
            return "checks";
        case Kind::Call:
            return "calls " + number(action.chips);
        case Kind::Bet:
            return "bets " + number(action.chips);
        case Kind::Raise:
            return "raises " + number(action.chips) + " to " + number(action.raiseTo);
    }
    return {};
}

// Writes one hand in the layout, part by part in the layout's order.
class LayoutWriter {
public:
    explicit LayoutWriter(const RecordedHand& hand)
        : m_hand(hand), m_putIn(chipsPutIn(hand)), m_accounts(accountsOf(hand)), m_roles(rolesOf(hand)) {}

    std::string write() {
        headLines();
        actionLines();
        showdownLines();
        collectedLines();
        summaryLines();
        line("");
        line("");
        return std::move(m_out);
    }

private:
    void line(const std::string& text) {
        m_out += text;
        m_out += '\n';
    }

    [[nodiscard]] const std::string& nameOf(int player) const {
        return m_hand.players[static_cast<std::size_t>(player)].name;
    }

    // The two shown cards and the board, for the hand's name.
    [[nodiscard]] std::vector<int> shownWithBoard(const RecordedPlayer& player) const {
        std::vector<int> seven = player.shownCards;
        seven.insert(seven.end(), m_hand.board.begin(), m_hand.board.end());
        return seven;
    }

    void headLines() {
        // A time no clock can read (none the game writes) keeps the file's, named as the room's.
        std::string when = roomHeaderTimes(m_hand.when);
        if (when.empty()) {
            when = m_hand.when + kTimeZone + " [" + m_hand.when + kTimeZone + "]";
        }
        line(kHandStart + number(m_hand.number) + ": Hold'em No Limit (" + number(m_hand.smallBlind) + "/" +
             number(m_hand.bigBlind) + ") - " + when);
        line("Table '" + m_hand.table + "' " + std::to_string(m_hand.maxSeats) + "-max Seat #" +
             std::to_string(m_hand.buttonSeat) + " is the button");
        // The layout has no chips arriving mid-hand: a lucky prize is in the stack the seat starts
        // with, as it is in the next hand's.
        for (const RecordedPlayer& player : m_hand.players) {
            line("Seat " + std::to_string(player.seat) + ": " + player.name + " (" +
                 number(player.stack + player.luckyPrize) + " in chips)");
        }
    }

    void holeCardLines() {
        line("*** HOLE CARDS ***");
        if (m_hand.dealtTo >= 0) {
            line("Dealt to " + nameOf(m_hand.dealtTo) + " " + cardList(m_hand.dealtCards, 0, kHoleCards));
        }
        m_holeCards = true;
    }

    // The street lines up to the street to, each with the board so far and its new cards.
    void streetLines(int to) {
        const std::vector<int>& board = m_hand.board;
        while (m_street < to) {
            ++m_street;
            if (m_street == kFlop && board.size() >= kFlopCards) {
                line("*** FLOP *** " + cardList(board, 0, kFlopCards));
            } else if (m_street == kTurn && board.size() >= kTurnBoard) {
                line("*** TURN *** " + cardList(board, 0, kFlopCards) + " " + cardList(board, kFlopCards, 1));
            } else if (m_street == kRiver && board.size() >= kRiverBoard) {
                line("*** RIVER *** " + cardList(board, 0, kTurnBoard) + " " +
                     cardList(board, kTurnBoard, 1));
            }
        }
    }

    // Uncalled chips go back after the last action of the hand.
    void returnLines() {
        for (std::size_t i = 0; i < m_hand.players.size(); ++i) {
            if (m_accounts.returned[i] > 0) {
                line("Uncalled bet (" + number(m_accounts.returned[i]) + ") returned to " +
                     m_hand.players[i].name);
            }
        }
    }

    void actionLines() {
        for (std::size_t i = 0; i < m_hand.actions.size(); ++i) {
            const RecordedAction& action = m_hand.actions[i];
            if (action.kind != Kind::SmallBlind && action.kind != Kind::BigBlind && !m_holeCards) {
                holeCardLines();
            }
            streetLines(action.street);
            line(nameOf(action.player) + ": " + actionText(action) + (action.allIn ? " and is all-in" : ""));
            if (i + 1 == m_roles.lastAction) {
                returnLines();
            }
        }
        if (!m_holeCards) {
            holeCardLines();
        }
        if (m_roles.lastAction == 0) {
            returnLines();
        }
    }

    void showdownLines() {
        if (!m_hand.showdown) {
            return;
        }
        streetLines(kRiver);
        line("*** SHOW DOWN ***");
        for (std::size_t i = 0; i < m_hand.players.size(); ++i) {
            const RecordedPlayer& player = m_hand.players[i];
            if (m_roles.folded[i]) {
                continue;
            }
            if (player.shownCards.size() == kHoleCards) {
                line(player.name + ": shows " + cardList(player.shownCards, 0, kHoleCards) + " (" +
                     pokerStarsHandName(shownWithBoard(player)) + ")");
            } else {
                line(player.name + ": mucks hand");
            }
        }
    }

    void collectedLines() {
        for (const RecordedCollect& collect : m_hand.collects) {
            if (collect.from != kUncalledBet) {
                line(nameOf(collect.player) + " collected " + number(collect.chips) + " from " +
                     collect.from);
            }
        }
        if (!m_hand.showdown) {
            for (std::size_t i = 0; i < m_hand.players.size(); ++i) {
                if (m_accounts.won[i] > 0) {
                    line(m_hand.players[i].name + ": doesn't show hand");
                }
            }
        }
    }

    void summaryLines() {
        line("*** SUMMARY ***");
        line("Total pot " + number(m_accounts.totalPot) + " | Rake " + number(m_accounts.rake));
        // The game deals the board even when everyone folds; the summary shows only the cards of
        // the streets written above, none for a hand over before the flop.
        const std::size_t shown =
            std::min(m_hand.board.size(), kBoardAfter[static_cast<std::size_t>(m_street)]);
        if (shown > 0) {
            line("Board " + cardList(m_hand.board, 0, shown));
        }
        for (std::size_t i = 0; i < m_hand.players.size(); ++i) {
            line(seatSummary(i));
        }
    }

    // "Seat 2: Emma (small blind) folded before Flop" and the like.
    [[nodiscard]] std::string seatSummary(std::size_t i) const {
        const RecordedPlayer& player = m_hand.players[i];
        const std::int64_t won = m_accounts.won[i];
        std::string text = "Seat " + std::to_string(player.seat) + ": " + player.name;
        if (player.seat == m_hand.buttonSeat) {
            text += " (button)";
        }
        if (m_roles.smallBlind[i]) {
            text += " (small blind)";
        }
        if (m_roles.bigBlind[i]) {
            text += " (big blind)";
        }
        if (m_roles.folded[i]) {
            const int street = m_roles.foldStreet[i];
            text += " folded ";
            text += kFoldedOn[static_cast<std::size_t>(street < 0 ? kPreflop : street)];
            if (street == kPreflop && !m_roles.bet[i] && m_putIn[i] == 0) {
                text += " (didn't bet)";
            }
        } else if (m_hand.showdown && player.shownCards.size() == kHoleCards) {
            text += " showed " + cardList(player.shownCards, 0, kHoleCards);
            text += won > 0 ? " and won (" + number(won) + ") with " : std::string(" and lost with ");
            text += pokerStarsHandName(shownWithBoard(player));
        } else if (won > 0) {
            text += " collected (" + number(won) + ")";
        } else if (m_hand.showdown) {
            text += " mucked";
        }
        return text;
    }

    const RecordedHand& m_hand;
    const std::vector<std::int64_t> m_putIn;
    const Accounts m_accounts;
    const Roles m_roles;
    std::string m_out;
    int m_street = kPreflop;   // the last street whose line is written
    bool m_holeCards = false;  // the hole cards' line is written
};

}  // namespace

std::string pokerStarsHandName(const std::vector<int>& codes) {
    if (codes.size() < kFewestNamedCards || codes.size() > kMostNamedCards) {
        return {};
    }
    char in[kMostNamedCards] = {};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (!cards::isCardCode(codes[i])) {
            return {};
        }
        in[i] = static_cast<char>(codes[i]);
    }
    // The best five, in the evaluator's order: the ranks that name the hand first.
    char c[kFewestNamedCards] = {};
    const char category = Get_PokerHands(in, static_cast<char>(codes.size()), c);
    switch (category) {
        case cards::kHighCard:
            return "high card " + rankName(c[0]);
        case cards::kOnePair:
            return "a pair of " + rankPlural(c[0]);
        case cards::kTwoPair:
            return "two pair, " + rankPlural(c[0]) + " and " + rankPlural(c[2]);
        case cards::kThreeCard:
            return "three of a kind, " + rankPlural(c[0]);
        case cards::kStraight:
            return "a straight, " + rankName(c[4]) + " to " + rankName(c[0]);
        case cards::kFlush:
            return "a flush, " + rankName(c[0]) + " high";
        case cards::kFullHouse:
            return "a full house, " + rankPlural(c[0]) + " full of " + rankPlural(c[3]);
        case cards::kFourCard:
            return "four of a kind, " + rankPlural(c[0]);
        case cards::kStraightFlush:
            return "a straight flush, " + rankName(c[4]) + " to " + rankName(c[0]);
        case cards::kRoyalStraightFlush:
            return "a Royal Flush";
        default:
            return {};
    }
}

std::string exportPokerStars(const RecordedHand& hand) { return LayoutWriter(hand).write(); }

}  // namespace history
