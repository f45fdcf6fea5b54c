#include "table/HistoryExportReader.h"

#include <cstdio>
#include <string_view>

#include "table/HistoryLineReading.h"

namespace history {

namespace {

using Kind = RecordedAction::Kind;

// The fixed words of the lines the reader knows; the text after them is the hand's own.
constexpr std::string_view kHandStart = "Zentavo Hand #";
constexpr std::string_view kTableStart = "Table '";
constexpr std::string_view kTableNameEnd = "' ";
constexpr std::string_view kSeatStart = "Seat ";
constexpr std::string_view kSeatNameStart = ": ";
constexpr std::string_view kStackStart = " (";
constexpr std::string_view kStackEnd = " in chips)";
constexpr std::string_view kDealtStart = "Dealt to ";
constexpr std::string_view kCardsStart = " [";
constexpr std::string_view kCollected = " collected ";
constexpr std::string_view kCollectedFrom = " from ";
constexpr std::string_view kActionStart = ": ";
constexpr std::string_view kAllInEnd = " and is all-in";
constexpr std::string_view kRaiseStart = "raises ";
constexpr std::string_view kRaiseTo = " to ";
constexpr std::string_view kLuckyStart = "receives ";
constexpr std::string_view kLuckyEnd = " from the lucky machine";
constexpr std::string_view kShowsStart = "shows ";
constexpr std::string_view kTotalPotStart = "Total pot ";
constexpr std::string_view kRakeStart = " | Rake ";
constexpr std::string_view kFlopStart = "*** FLOP *** ";
constexpr std::string_view kTurnStart = "*** TURN *** ";
constexpr std::string_view kRiverStart = "*** RIVER *** ";
constexpr std::string_view kHoleCardsLine = "*** HOLE CARDS ***";
constexpr std::string_view kShowdownLine = "*** SHOW DOWN ***";
constexpr std::string_view kSummaryLine = "*** SUMMARY ***";
constexpr std::string_view kUnfinishedLine = "*** HAND LEFT UNFINISHED ***";

constexpr std::size_t kWhenRoom = 64;  // the header's six date numbers at any width they may have

// Cards a player is dealt, the flop's, and the board before the turn and before the river.
constexpr std::size_t kHoleCards = 2;
constexpr std::size_t kFlopCards = 3;
constexpr std::size_t kCardsBeforeTurn = 3;
constexpr std::size_t kCardsBeforeRiver = 4;

// The lines that put in a number of chips and nothing else.
struct ChipsAction {
    std::string_view start;
    Kind kind;
};
constexpr ChipsAction kChipsActions[] = {
    {"posts small blind ", Kind::SmallBlind},
    {"posts big blind ", Kind::BigBlind},
    {"calls ", Kind::Call},
    {"bets ", Kind::Bet},
};

// Reads a history text line by line, handing each hand on as its summary closes it;
// readHandHistory drives it. A hand it refuses is reported and its lines skipped.
class HistoryReader {
public:
    explicit HistoryReader(const HandSinks& sinks) : m_sinks(sinks) {}

    void line(std::string_view text, long long lineNumber) {
        m_lineNumber = lineNumber;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (text.empty()) {
            return;
        }
        if (text.starts_with(kHandStart)) {
            if (m_open) {
                refuse("a hand begins before the one above has its summary");
            }
            if (!header(text)) {
                refuse(m_why);
            }
            return;
        }
        if (!m_open) {
            if (!m_closed) {
                m_why = "a line outside any hand";
                refuse(m_why);
            }
            return;  // a line the summary gained later (the deck, the salt), or a refused hand's
        }
        if (!body(text)) {
            refuse(m_why);
        }
    }

    void end() {
        if (m_open) {
            refuse("the last hand stops before its summary");
        }
    }

private:
    bool fail(const std::string& why) {
        m_why = why;
        return false;
    }

    // A hand the reader cannot take goes to the refused sink; its other lines, up to the next
    // header, are skipped like those a closed hand gained.
    void refuse(const std::string& why) {
        if (m_sinks.refused) {
            m_sinks.refused(RefusedHand{m_lineNumber, m_numbered ? m_hand.number : -1, why});
        }
        m_hand = RecordedHand();
        m_open = false;
        m_closed = true;
        m_numbered = false;
    }

    bool header(std::string_view text) {
        m_hand = RecordedHand();
        m_open = true;
        m_closed = false;
        m_numbered = false;
        m_street = kPreflop;
        m_summary = false;
        m_streetBets.clear();
        m_putIn = 0;
        m_paid = 0;
        long long number = 0;
        long long small = 0;
        long long big = 0;
        int date[6] = {};
        char tail = 0;
        const std::string copy(text);
        if (std::sscanf(copy.c_str(),
                        "Zentavo Hand #%lld: Hold'em No Limit (%lld/%lld) - %d/%d/%d %d:%d:%d%c", &number,
                        &small, &big, &date[0], &date[1], &date[2], &date[3], &date[4], &date[5],
                        &tail) != 9 ||
            number < 0 || small < 0 || big < 0 || !wallTime(date)) {
            return fail("a hand header that cannot be read");
        }
        m_hand.number = number;
        m_numbered = true;
        m_hand.smallBlind = small;
        m_hand.bigBlind = big;
        // Written back at the layout's fixed widths: "2026/01/02 09:05:07".
        char when[kWhenRoom];
        std::snprintf(when, sizeof when, "%04d/%02d/%02d %02d:%02d:%02d", date[0], date[1], date[2], date[3],
                      date[4], date[5]);
        m_hand.when = when;
        return true;
    }

    bool tableLine(std::string_view text) {
        // Table 'Zentavo 9 #17' 9-max Seat #2 is the button
        const std::size_t close = text.rfind(kTableNameEnd);
        if (close == std::string_view::npos || close < kTableStart.size()) {
            return fail("a table line that cannot be read");
        }
        m_hand.table = std::string(text.substr(kTableStart.size(), close - kTableStart.size()));
        int seats = 0;
        int button = 0;
        const std::string tail(text.substr(close + kTableNameEnd.size()));
        char extra = 0;
        if (std::sscanf(tail.c_str(), "%d-max Seat #%d is the button%c", &seats, &button, &extra) != 2 ||
            seats < 2 || button < 1 || button > seats) {
            return fail("a table line that cannot be read");
        }
        m_hand.maxSeats = seats;
        m_hand.buttonSeat = button;
        return true;
    }

    bool seatLine(std::string_view text) {
        // Seat 4: Aiden #4 (800 in chips)
        const std::size_t colon = text.find(kSeatNameStart);
        const std::size_t open = text.rfind(kStackStart);
        const std::size_t nameAt = colon + kSeatNameStart.size();
        const std::size_t stackAt = open + kStackStart.size();
        std::int64_t seat = 0;
        std::int64_t stack = 0;
        if (colon == std::string_view::npos || open == std::string_view::npos || open <= nameAt ||
            !text.ends_with(kStackEnd) ||
            !readNumber(text.substr(kSeatStart.size(), colon - kSeatStart.size()), seat) ||
            !readNumber(text.substr(stackAt, text.size() - stackAt - kStackEnd.size()), stack) || seat < 1 ||
            seat > m_hand.maxSeats) {
            return fail("a seat line that cannot be read");
        }
        RecordedPlayer player;
        player.seat = static_cast<int>(seat);
        player.name = std::string(text.substr(nameAt, open - nameAt));
        player.stack = stack;
        m_hand.players.push_back(std::move(player));
        return true;
    }

    bool amount(std::string_view text, std::int64_t& value) {
        if (!readNumber(text, value)) {
            return fail("an amount that cannot be read");
        }
        return true;
    }

    bool playerLine(int who, std::string_view rest) {
        RecordedAction action;
        action.player = who;
        action.street = m_street;
        if (rest.ends_with(kAllInEnd)) {
            action.allIn = true;
            rest.remove_suffix(kAllInEnd.size());
        }
        if (rest == "folds" || rest == "checks") {
            action.kind = rest == "folds" ? Kind::Fold : Kind::Check;
            return addAction(action);
        }
        for (const ChipsAction& known : kChipsActions) {
            if (rest.starts_with(known.start)) {
                action.kind = known.kind;
                if (!amount(rest.substr(known.start.size()), action.chips)) {
                    return false;
                }
                return addAction(action);
            }
        }
        if (rest.starts_with(kRaiseStart)) {
            action.kind = Kind::Raise;
            const std::size_t to = rest.find(kRaiseTo);
            if (to == std::string_view::npos ||
                !amount(rest.substr(kRaiseStart.size(), to - kRaiseStart.size()), action.chips) ||
                !amount(rest.substr(to + kRaiseTo.size()), action.raiseTo)) {
                return to == std::string_view::npos ? fail("a raise that cannot be read") : false;
            }
            return addAction(action);
        }
        return playerNoteLine(m_hand.players[static_cast<std::size_t>(who)], rest);
    }

    // Keeps the chips put in as the actions come, so that a sum leaving the 64-bit range is
    // refused on the line that makes it; every player's own sum is within the hand's.
    bool addAction(const RecordedAction& action) {
        if (m_streetBets.size() != m_hand.players.size() || action.street != m_betsStreet) {
            m_streetBets.assign(m_hand.players.size(), 0);
            m_betsStreet = action.street;
        }
        std::int64_t& streetBet = m_streetBets[static_cast<std::size_t>(action.player)];
        if (action.kind == Kind::Raise && action.raiseTo < streetBet) {
            return fail("a raise to less than the seat's bet");
        }
        const std::int64_t chips = chipsPutIn(action, streetBet);
        if (__builtin_add_overflow(streetBet, chips, &streetBet) ||
            __builtin_add_overflow(m_putIn, chips, &m_putIn)) {
            return fail("chips put in beyond what a number can hold");
        }
        m_hand.actions.push_back(action);
        return true;
    }

    // A player's line that is no action: a lucky prize, or the cards shown.
    bool playerNoteLine(RecordedPlayer& player, std::string_view rest) {
        if (rest.starts_with(kLuckyStart) && rest.ends_with(kLuckyEnd)) {
            std::int64_t prize = 0;
            if (!amount(rest.substr(kLuckyStart.size(), rest.size() - kLuckyStart.size() - kLuckyEnd.size()),
                        prize)) {
                return false;
            }
            // The export counts the prize into the seat's stack: that sum must hold too.
            std::int64_t stack = 0;
            if (__builtin_add_overflow(player.luckyPrize, prize, &player.luckyPrize) ||
                __builtin_add_overflow(player.stack, player.luckyPrize, &stack)) {
                return fail("a prize beyond what a number can hold");
            }
            return true;
        }
        if (rest.starts_with(kShowsStart)) {
            const std::size_t close = rest.find(']');
            std::vector<int> shown;
            if (close == std::string_view::npos ||
                !readCards(rest.substr(kShowsStart.size(), close + 1 - kShowsStart.size()), shown)) {
                return fail("shown cards that cannot be read");
            }
            player.shownCards = shown;
            return true;
        }
        return true;  // a player's line of a kind added later
    }

    bool collectLine(int who, std::string_view rest) {
        // "2337 from main pot"
        const std::size_t from = rest.find(kCollectedFrom);
        RecordedCollect collect;
        collect.player = who;
        if (from == std::string_view::npos || !amount(rest.substr(0, from), collect.chips)) {
            return from == std::string_view::npos ? fail("a collected line that cannot be read") : false;
        }
        collect.from = std::string(rest.substr(from + kCollectedFrom.size()));
        if (__builtin_add_overflow(m_paid, collect.chips, &m_paid)) {
            return fail("chips collected beyond what a number can hold");
        }
        m_hand.collects.push_back(std::move(collect));
        return true;
    }

    bool boardLine(std::string_view text, std::size_t cardsBefore) {
        // "*** TURN *** [2c Td Ts] [9h]": the board so far, then the new cards.
        const std::size_t open = text.find('[');
        std::vector<int> seen;
        if (open == std::string_view::npos) {
            return fail("a street without its cards");
        }
        std::string_view list = text.substr(open);
        std::vector<int> all;
        while (!list.empty()) {
            const std::size_t close = list.find(']');
            if (close == std::string_view::npos || !readCards(list.substr(0, close + 1), seen)) {
                return fail("board cards that cannot be read");
            }
            all.insert(all.end(), seen.begin(), seen.end());
            list = list.substr(close + 1);
            if (list.starts_with(" ")) {
                list.remove_prefix(1);
            }
        }
        // The flop brings three cards, the turn and the river one each.
        if (all.size() != cardsBefore + (cardsBefore == 0 ? kFlopCards : 1)) {
            return fail("a street with the wrong number of cards");
        }
        m_hand.board = all;
        return true;
    }

    bool summaryLine(std::string_view text) {
        if (text.starts_with(kTotalPotStart)) {
            const std::size_t bar = text.find(kRakeStart);
            if (bar == std::string_view::npos ||
                !amount(text.substr(kTotalPotStart.size(), bar - kTotalPotStart.size()), m_hand.totalPot) ||
                !amount(text.substr(bar + kRakeStart.size()), m_hand.rake)) {
                return bar == std::string_view::npos ? fail("a total pot line that cannot be read") : false;
            }
            return closeHand();
        }
        return true;
    }

    bool closeHand() {
        const std::int64_t putIn = m_putIn;
        std::int64_t paid = 0;
        if (__builtin_add_overflow(m_paid, m_hand.rake, &paid)) {
            return fail("the hand pays out more chips than were put in");
        }
        if (putIn != m_hand.totalPot) {
            return fail("the chips put in (" + std::to_string(static_cast<long long>(putIn)) +
                        ") are not the total pot (" +
                        std::to_string(static_cast<long long>(m_hand.totalPot)) + ")");
        }
        if (paid > putIn) {
            return fail("the hand pays out more chips than were put in");
        }
        RecordedHand hand = std::move(m_hand);
        m_hand = RecordedHand();
        m_open = false;
        m_closed = true;
        m_numbered = false;
        if (m_sinks.hand) {
            m_sinks.hand(std::move(hand));
        }
        return true;
    }

    bool body(std::string_view text) {
        if (text == kUnfinishedLine) {
            // The table was left mid-hand: no chips were settled, so there is nothing to export.
            // Its deck and salt follow, to be skipped like any line a closed hand gained.
            m_hand = RecordedHand();
            m_open = false;
            m_closed = true;
            m_numbered = false;
            m_summary = false;
            return true;
        }
        if (m_summary) {
            return summaryLine(text);
        }
        if (m_hand.maxSeats == 0) {
            if (!text.starts_with(kTableStart)) {
                return fail("a hand without its table line");
            }
            return tableLine(text);
        }
        if (text.starts_with(kSeatStart) && m_street == kPreflop && m_hand.actions.empty() &&
            m_hand.dealtTo < 0) {
            return seatLine(text);
        }
        if (text.starts_with("*** ")) {
            return markerLine(text);
        }
        return namedLine(text);
    }

    // The "*** ... ***" lines: the streets, the showdown and the summary.
    bool markerLine(std::string_view text) {
        if (text == kHoleCardsLine) {
            return true;
        }
        if (text == kSummaryLine) {
            m_summary = true;
            return true;
        }
        if (text == kShowdownLine) {
            m_hand.showdown = true;
            return true;
        }
        if (text.starts_with(kFlopStart)) {
            m_street = kFlop;
            return boardLine(text, 0);
        }
        if (text.starts_with(kTurnStart)) {
            m_street = kTurn;
            return boardLine(text, kCardsBeforeTurn);
        }
        if (text.starts_with(kRiverStart)) {
            m_street = kRiver;
            return boardLine(text, kCardsBeforeRiver);
        }
        return namedLine(text);
    }

    // The lines that begin with a player's name, or say who was dealt cards.
    bool namedLine(std::string_view text) {
        std::string_view rest;
        if (text.starts_with(kDealtStart)) {
            const int who = playerAt(m_hand, text.substr(kDealtStart.size()), kCardsStart, rest);
            // The name's tail took the bracket; built by appending, as GCC 12 misreads "[" + string.
            const std::string list = std::string("[").append(rest);
            std::vector<int> dealt;
            if (who < 0 || !readCards(list, dealt) || dealt.size() != kHoleCards) {
                return fail("a dealt line that cannot be read");
            }
            m_hand.dealtTo = who;
            m_hand.dealtCards = dealt;
            return true;
        }
        if (const int who = playerAt(m_hand, text, kCollected, rest); who >= 0) {
            return collectLine(who, rest);
        }
        if (const int who = playerAt(m_hand, text, kActionStart, rest); who >= 0) {
            return playerLine(who, rest);
        }
        if (text.ends_with(" collected") || text.find(kCollected) != std::string_view::npos ||
            text.find(": posts ") != std::string_view::npos) {
            return fail("a line names no player of the hand");
        }
        return true;  // a line of a kind added later (the deck commitment)
    }

    const HandSinks& m_sinks;
    RecordedHand m_hand;
    std::string m_why;  // why the line at hand fails
    long long m_lineNumber = 0;
    std::vector<std::int64_t> m_streetBets;  // each player's bet on the street of the last action
    int m_betsStreet = kPreflop;
    std::int64_t m_putIn = 0;  // every chip put in so far
    std::int64_t m_paid = 0;   // every chip collected so far
    int m_street = kPreflop;
    bool m_open = false;
    bool m_closed = false;  // a hand has closed (or was refused) and no other begun: later lines are its own
    bool m_numbered = false;  // the open hand's header gave its number
    bool m_summary = false;
};

}  // namespace

std::vector<std::int64_t> chipsPutIn(const RecordedHand& hand) {
    std::vector<std::int64_t> total(hand.players.size(), 0);
    std::vector<std::int64_t> street(hand.players.size(), 0);
    int current = kPreflop;
    for (const RecordedAction& action : hand.actions) {
        if (action.player < 0 || static_cast<std::size_t>(action.player) >= total.size()) {
            continue;
        }
        if (action.street != current) {
            street.assign(street.size(), 0);
            current = action.street;
        }
        const auto who = static_cast<std::size_t>(action.player);
        const std::int64_t chips = chipsPutIn(action, street[who]);
        street[who] = addChipsCapped(street[who], chips);
        total[who] = addChipsCapped(total[who], chips);
    }
    return total;
}

bool readHandHistory(std::istream& in, const HandSinks& sinks, std::string& error) {
    HistoryReader reader(sinks);
    std::streambuf* buffer = in.rdbuf();
    std::string text;
    text.reserve(kLongestHistoryLine);
    long long lineNumber = 0;
    while (buffer != nullptr) {
        const LineRead read = nextLine(*buffer, text);
        ++lineNumber;
        if (read == LineRead::End) {
            break;
        }
        if (read == LineRead::TooLong) {
            error = "line " + std::to_string(lineNumber) + ": longer than " +
                    std::to_string(kLongestHistoryLine) + " characters, no history line";
            return false;
        }
        reader.line(text, lineNumber);
    }
    reader.end();
    return true;
}

bool readHandHistory(std::istream& in, std::vector<RecordedHand>& hands, std::string& error) {
    bool refused = false;
    HandSinks sinks;
    sinks.hand = [&hands](RecordedHand&& hand) { hands.push_back(std::move(hand)); };
    sinks.refused = [&refused, &error](const RefusedHand& hand) {
        if (!refused) {
            error = "line " + std::to_string(hand.line) + ": " + hand.why;
        }
        refused = true;
    };
    return readHandHistory(in, sinks, error) && !refused;
}

}  // namespace history
