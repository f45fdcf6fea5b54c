#include "table/HandChipsCheck.h"

#include "table/HandPotsCheck.h"

namespace {

using history::RecordedAction;
using history::RecordedHand;
using Kind = RecordedAction::Kind;

std::string chipsText(std::int64_t chips) { return std::to_string(static_cast<long long>(chips)); }

// More chips than any table holds: sums of amounts this large could pass the integer's end, so a
// hand naming one fails before any is added.
constexpr std::int64_t kMostChips = 1'000'000'000'000'000;

bool pastAnyTable(const RecordedHand& hand, const std::vector<LuckyLanding>& prizes) {
    bool past = hand.totalPot > kMostChips || hand.rake > kMostChips;
    for (const auto& player : hand.players) {
        past = past || player.stack > kMostChips;
    }
    for (const RecordedAction& action : hand.actions) {
        past = past || action.chips > kMostChips || action.raiseTo > kMostChips;
    }
    for (const auto& collect : hand.collects) {
        past = past || collect.chips > kMostChips;
    }
    std::int64_t prized = 0;
    for (const LuckyLanding& prize : prizes) {
        past = past || prize.chips > kMostChips - prized;
        prized += past ? 0 : prize.chips;
    }
    return past;
}

const char* streetName(int street) {
    switch (street) {
        case history::kFlop:
            return "the flop";
        case history::kTurn:
            return "the turn";
        case history::kRiver:
            return "the river";
        default:
            return "the pre-flop";
    }
}

// The hand's chips moved line by line as the table moves them: the blinds, then each action at
// the seat whose turn it is. The players are in seat order, as the seat lines list them.
class ChipFlow {
public:
    ChipFlow(const RecordedHand& hand, const std::vector<LuckyLanding>& prizes)
        : m_hand(hand),
          m_prizes(prizes),
          m_count(hand.players.size()),
          m_stack(m_count),
          m_streetBet(m_count, 0),
          m_putIn(m_count, 0),
          m_folded(m_count, false) {
        for (std::size_t i = 0; i < m_count; ++i) {
            m_stack[i] = hand.players[i].stack;
        }
    }

    std::string run() {
        if (std::string fault = seats(); !fault.empty()) {
            return fault;
        }
        if (std::string fault = blinds(); !fault.empty()) {
            return fault;
        }
        for (std::size_t k = 2; k < m_hand.actions.size(); ++k) {
            landPrizes(k);
            if (std::string fault = action(m_hand.actions[k]); !fault.empty()) {
                return fault;
            }
        }
        landPrizes(m_hand.actions.size() + 1);
        if (stillIn() > 1) {
            return streetClosed();
        }
        return {};
    }

    [[nodiscard]] const std::vector<std::int64_t>& putIn() const { return m_putIn; }
    [[nodiscard]] const std::vector<bool>& folded() const { return m_folded; }
    [[nodiscard]] const std::vector<std::int64_t>& stacks() const { return m_stack; }

private:
    [[nodiscard]] const std::string& nameOf(std::size_t player) const { return m_hand.players[player].name; }

    std::string seats() {
        if (m_count < 2) {
            return "a hand of fewer than two players";
        }
        m_button = m_count;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (i > 0 && m_hand.players[i].seat <= m_hand.players[i - 1].seat) {
                return "the seat lines are not in seat order";
            }
            if (m_hand.players[i].seat == m_hand.buttonSeat) {
                m_button = i;
            }
        }
        if (m_button == m_count) {
            return "the button's seat " + std::to_string(m_hand.buttonSeat) + " is empty";
        }
        return {};
    }

    // The small blind sits next to the button, the big blind next to it: heads-up the button
    // posts the big blind. A stack that cannot pay a blind posts all it has.
    std::string blinds() {
        m_small = (m_button + 1) % m_count;
        m_big = (m_small + 1) % m_count;
        const std::size_t posters[2] = {m_small, m_big};
        const Kind kinds[2] = {Kind::SmallBlind, Kind::BigBlind};
        const std::int64_t amounts[2] = {m_hand.smallBlind, m_hand.bigBlind};
        const char* names[2] = {"small blind", "big blind"};
        for (std::size_t b = 0; b < 2; ++b) {
            landPrizes(b);
            const std::size_t who = posters[b];
            if (m_hand.actions.size() <= b || m_hand.actions[b].kind != kinds[b]) {
                return std::string("the ") + names[b] + " is not posted first";
            }
            const RecordedAction& posted = m_hand.actions[b];
            if (static_cast<std::size_t>(posted.player) != who) {
                return nameOf(static_cast<std::size_t>(posted.player)) + " posts the " + names[b] +
                       ", it is " + nameOf(who) + "'s";
            }
            const std::int64_t due = amounts[b] < m_stack[who] ? amounts[b] : m_stack[who];
            if (posted.chips != due) {
                return nameOf(who) + "'s " + names[b] + " of " + chipsText(posted.chips) + " should be " +
                       chipsText(due);
            }
            putIn(who, posted.chips);
        }
        m_highest = m_hand.bigBlind;
        m_next = (m_big + 1) % m_count;
        return {};
    }

    void landPrizes(std::size_t beforeAction) {
        for (const LuckyLanding& prize : m_prizes) {
            if (prize.afterActions == beforeAction && prize.player >= 0 &&
                static_cast<std::size_t>(prize.player) < m_count) {
                m_stack[static_cast<std::size_t>(prize.player)] += prize.chips;
            }
        }
    }

    void putIn(std::size_t who, std::int64_t chips) {
        m_stack[who] -= chips;
        m_streetBet[who] += chips;
        m_putIn[who] += chips;
        m_highest = m_streetBet[who] > m_highest ? m_streetBet[who] : m_highest;
    }

    [[nodiscard]] bool canAct(std::size_t player) const { return !m_folded[player] && m_stack[player] > 0; }

    [[nodiscard]] int stillIn() const {
        int in = 0;
        for (const bool folded : m_folded) {
            in += folded ? 0 : 1;
        }
        return in;
    }

    // A street ends only when everyone who can still bet has matched its highest bet.
    [[nodiscard]] std::string streetClosed() const {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (canAct(i) && m_streetBet[i] < m_highest) {
                return std::string(streetName(m_street)) + " ends with " + nameOf(i) +
                       " short of the bet of " + chipsText(m_highest);
            }
        }
        return {};
    }

    std::string newStreet(int street) {
        if (street < m_street) {
            return "an action of an earlier street";
        }
        if (stillIn() > 1) {
            if (std::string fault = streetClosed(); !fault.empty()) {
                return fault;
            }
        }
        m_street = street;
        m_streetBet.assign(m_count, 0);
        m_highest = 0;
        m_next = m_small;
        return {};
    }

    std::string action(const RecordedAction& line) {
        if (line.kind == Kind::SmallBlind || line.kind == Kind::BigBlind) {
            return "a blind posted after the blinds";
        }
        if (line.street != m_street) {
            if (std::string fault = newStreet(line.street); !fault.empty()) {
                return fault;
            }
        }
        const auto who = static_cast<std::size_t>(line.player);
        std::size_t turn = m_next;
        for (std::size_t step = 0; step < m_count && !canAct(turn); ++step) {
            turn = (turn + 1) % m_count;
        }
        if (!canAct(turn)) {
            return nameOf(who) + " acts when nobody can";
        }
        if (turn != who) {
            return nameOf(who) + " acts on " + streetName(m_street) + " in " + nameOf(turn) + "'s turn";
        }
        m_next = (who + 1) % m_count;
        if (line.kind == Kind::Fold) {
            m_folded[who] = true;
            return {};
        }
        if (std::string fault = amountFault(line, who); !fault.empty()) {
            return fault;
        }
        const std::int64_t chips = history::chipsPutIn(line, m_streetBet[who]);
        if (chips > m_stack[who]) {
            return nameOf(who) + " puts in " + chipsText(chips) + " with " + chipsText(m_stack[who]) +
                   " left";
        }
        putIn(who, chips);
        if (line.allIn != (chips > 0 && m_stack[who] == 0)) {
            return nameOf(who) + (line.allIn
                                      ? " is said to be all-in with " + chipsText(m_stack[who]) + " left"
                                      : " has no chips left but is not called all-in");
        }
        return {};
    }

    // The words of the line against the street's bet: a call reaches the bet (or all the stack),
    // a bet opens an unbet street, a raise goes above the bet by what it says. The game sets no
    // minimum raise: any chips over the bet raise it.
    [[nodiscard]] std::string amountFault(const RecordedAction& line, std::size_t who) const {
        const std::string& name = nameOf(who);
        const std::int64_t own = m_streetBet[who];
        switch (line.kind) {
            case Kind::Check:
                return own == m_highest ? std::string()
                                        : name + " checks facing the bet of " + chipsText(m_highest);
            case Kind::Call:
                if (line.chips <= 0 || own + line.chips > m_highest ||
                    (own + line.chips < m_highest && line.chips != m_stack[who])) {
                    return name + "'s call of " + chipsText(line.chips) + " does not match the bet of " +
                           chipsText(m_highest);
                }
                return {};
            case Kind::Bet:
                if (m_highest != 0) {
                    return name + " bets into the bet of " + chipsText(m_highest);
                }
                return line.chips > 0 ? std::string() : name + " bets nothing";
            case Kind::Raise:
                if (m_highest == 0) {
                    return name + " raises a street nobody bet";
                }
                if (line.raiseTo - m_highest != line.chips || line.chips <= 0) {
                    return name + "'s raise of " + chipsText(line.chips) + " to " + chipsText(line.raiseTo) +
                           " does not add up over the bet of " + chipsText(m_highest);
                }
                return {};
            default:
                return {};
        }
    }

    const RecordedHand& m_hand;
    const std::vector<LuckyLanding>& m_prizes;
    std::size_t m_count;
    std::vector<std::int64_t> m_stack;
    std::vector<std::int64_t> m_streetBet;
    std::vector<std::int64_t> m_putIn;
    std::vector<bool> m_folded;
    std::size_t m_button = 0;
    std::size_t m_small = 0;
    std::size_t m_big = 0;
    std::size_t m_next = 0;  // where the search for the next seat to act begins
    std::int64_t m_highest = 0;
    int m_street = history::kPreflop;
};

}  // namespace

HandChips checkHandChips(const RecordedHand& hand, const std::vector<LuckyLanding>& prizes) {
    HandChips result;
    if (pastAnyTable(hand, prizes)) {
        result.fault = "an amount of more chips than any table holds";
        return result;
    }
    ChipFlow flow(hand, prizes);
    result.fault = flow.run();
    if (!result.fault.empty()) {
        return result;
    }
    std::vector<std::int64_t> collected(hand.players.size(), 0);
    result.fault = checkHandPots(hand, flow.putIn(), flow.folded(), collected);
    if (result.fault.empty()) {
        result.stacksAfter = flow.stacks();
        for (std::size_t i = 0; i < collected.size(); ++i) {
            result.stacksAfter[i] += collected[i];
        }
    }
    return result;
}
