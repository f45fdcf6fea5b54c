#include "table/HandPotsCheck.h"

#include <array>
#include <cstddef>

#include "cards/HandEvaluator.h"
#include "table/ChipMath.h"

namespace {

using history::RecordedCollect;
using history::RecordedHand;

std::string chipsText(std::int64_t chips) { return std::to_string(static_cast<long long>(chips)); }

// One payment the settlement would make.
struct Payment {
    int pot = 0;  // 0 the main pot, 1.. the side pots, kReturned
    int player = -1;
    std::int64_t credited = 0;
    std::int64_t fee = 0;
};
constexpr int kReturned = -1;

// The pots of a showdown, paid as the settlement pays them, on the players in seat order.
class PotPayer {
public:
    PotPayer(const RecordedHand& hand, const std::vector<std::int64_t>& putIn,
             const std::vector<bool>& folded)
        : m_hand(hand), m_bet(putIn), m_in(folded.size()), m_winner(folded.size(), false) {
        for (std::size_t i = 0; i < folded.size(); ++i) {
            m_in[i] = !folded[i];
            m_total += putIn[i];
        }
    }

    // The best hand of each showing player; empty when the cards cannot be ranked.
    std::string rankHands() {
        if (m_hand.board.size() != 5) {
            return "a showdown before the board has five cards";
        }
        m_ranked.resize(m_in.size());
        for (std::size_t i = 0; i < m_in.size(); ++i) {
            if (!m_in[i]) {
                continue;
            }
            const auto& shown = m_hand.players[i].shownCards;
            if (shown.size() != 2) {
                return m_hand.players[i].name + " is in the hand at the showdown but shows no cards";
            }
            std::array<char, 7> seven{};
            seven[0] = static_cast<char>(shown[0]);
            seven[1] = static_cast<char>(shown[1]);
            for (std::size_t b = 0; b < 5; ++b) {
                seven[2 + b] = static_cast<char>(m_hand.board[b]);
            }
            m_ranked[i].cHand = Get_PokerHands(seven.data(), 7, m_ranked[i].cCard);
        }
        return {};
    }

    std::vector<Payment> pay() {
        std::vector<Payment> payments;
        markWinners();
        std::int64_t award = 0;
        for (std::size_t i = 0; i < m_in.size(); ++i) {
            if (!m_in[i]) {
                award += m_bet[i];  // dead money goes into the first award
                m_bet[i] = 0;
            }
        }
        int pot = 0;
        while (m_total > 0) {
            int inPot = 0;
            std::size_t level = m_in.size();
            for (std::size_t i = 0; i < m_in.size(); ++i) {
                if (!m_in[i]) {
                    continue;
                }
                if (m_bet[i] >= 1) {
                    ++inPot;
                    level = level == m_in.size() || m_bet[i] < m_bet[level] ? i : level;
                } else {
                    m_in[i] = false;
                    m_winner[i] = false;
                }
            }
            if (inPot <= 1) {
                break;
            }
            const std::int64_t step = m_bet[level];
            for (std::size_t i = 0; i < m_in.size(); ++i) {
                if (m_in[i] && m_bet[i] >= 1) {
                    m_bet[i] -= step;
                    award += step;
                }
            }
            int winners = countWinners();
            if (winners == 0) {
                markWinners();
                winners = countWinners();
            }
            const std::int64_t share = award / winners;
            for (std::size_t i = 0; i < m_in.size(); ++i) {
                if (m_winner[i]) {
                    payments.push_back({pot, static_cast<int>(i), share - feeOn(share), feeOn(share)});
                }
            }
            ++pot;
            m_in[level] = false;
            m_bet[level] = 0;
            m_winner[level] = false;
            m_total -= award;
            award = 0;
        }
        // Chips nobody matched go back to the one player still holding some, less the fee.
        for (std::size_t i = 0; m_total > 0 && i < m_in.size(); ++i) {
            if (m_in[i] && m_bet[i] >= 1) {
                payments.push_back(
                    {kReturned, static_cast<int>(i), m_total - feeOn(m_total), feeOn(m_total)});
                break;
            }
        }
        return payments;
    }

private:
    // The best hand among the players still in, and every one tying with it once a tie was met.
    void markWinners() {
        int best = -1;
        bool draw = false;
        for (std::size_t i = 0; i < m_in.size(); ++i) {
            if (!m_in[i]) {
                continue;
            }
            if (best < 0) {
                best = static_cast<int>(i);
                continue;
            }
            const char compared = Compare_PokerHand(m_ranked[i], m_ranked[static_cast<std::size_t>(best)]);
            if (compared == cards::kFirstBetter) {
                best = static_cast<int>(i);
                draw = false;
            } else if (compared == cards::kTie) {
                draw = true;
            }
        }
        if (best < 0) {
            return;
        }
        const _stPokerHand top = m_ranked[static_cast<std::size_t>(best)];
        for (std::size_t i = 0; i < m_in.size(); ++i) {
            if (static_cast<int>(i) == best ||
                (draw && m_in[i] && Compare_PokerHand(m_ranked[i], top) == cards::kTie)) {
                m_winner[i] = true;
            }
        }
    }

    [[nodiscard]] int countWinners() const {
        int winners = 0;
        for (const bool winner : m_winner) {
            winners += winner ? 1 : 0;
        }
        return winners;
    }

    const RecordedHand& m_hand;
    std::vector<std::int64_t> m_bet;
    std::vector<bool> m_in;
    std::vector<bool> m_winner;
    std::vector<_stPokerHand> m_ranked;
    std::int64_t m_total = 0;
};

std::string sourceName(int pot, bool sidePots) {
    if (pot == kReturned) {
        return history::kUncalledBet;
    }
    if (!sidePots) {
        return "pot";
    }
    return pot == 0 ? "main pot" : "side pot-" + std::to_string(pot);
}

// The collected lines against the payments, line by line in the order they were paid.
std::string compareLines(const RecordedHand& hand, const std::vector<Payment>& payments) {
    int pots = 0;
    for (const Payment& payment : payments) {
        pots = payment.pot >= pots ? payment.pot + 1 : pots;
    }
    const auto nameOf = [&hand](int player) { return hand.players[static_cast<std::size_t>(player)].name; };
    for (std::size_t i = 0; i < payments.size() || i < hand.collects.size(); ++i) {
        if (i >= hand.collects.size()) {
            const Payment& due = payments[i];
            return sourceName(due.pot, pots > 1) + " owes " + nameOf(due.player) + " " +
                   chipsText(due.credited) + ", the hand has no line for it";
        }
        const RecordedCollect& line = hand.collects[i];
        if (i >= payments.size()) {
            return nameOf(line.player) + " collected " + chipsText(line.chips) + " from " + line.from +
                   ", more than the pots hold";
        }
        const Payment& due = payments[i];
        const std::string source = sourceName(due.pot, pots > 1);
        if (line.from != source) {
            return nameOf(line.player) + " collected from " + line.from + " where the settlement pays " +
                   source;
        }
        if (line.player != due.player) {
            return source + " goes to " + nameOf(line.player) + ", the settlement pays it to " +
                   nameOf(due.player);
        }
        if (line.chips != due.credited) {
            return source + " pays " + chipsText(line.chips) + " to " + nameOf(line.player) +
                   ", its share is " + chipsText(due.credited);
        }
    }
    return {};
}

}  // namespace

std::string checkHandPots(const RecordedHand& hand, const std::vector<std::int64_t>& putIn,
                          const std::vector<bool>& folded, std::vector<std::int64_t>& collected) {
    std::int64_t total = 0;
    int stillIn = 0;
    for (std::size_t i = 0; i < putIn.size(); ++i) {
        total += putIn[i];
        stillIn += folded[i] ? 0 : 1;
    }
    std::vector<Payment> payments;
    if (stillIn == 0) {
        // Nobody is left: the chips go back to whoever put them in, exactly, with no fee.
        for (std::size_t i = 0; i < putIn.size(); ++i) {
            if (putIn[i] > 0) {
                payments.push_back({kReturned, static_cast<int>(i), putIn[i], 0});
            }
        }
    } else if (stillIn == 1) {
        // Everyone else folded: the whole pot, less the fee, to the one left.
        for (std::size_t i = 0; i < putIn.size(); ++i) {
            if (!folded[i]) {
                payments.push_back({0, static_cast<int>(i), total - feeOn(total), feeOn(total)});
            }
        }
    } else {
        if (!hand.showdown) {
            return "the hand ends with " + std::to_string(stillIn) + " players in and no showdown";
        }
        PotPayer payer(hand, putIn, folded);
        if (std::string fault = payer.rankHands(); !fault.empty()) {
            return fault;
        }
        payments = payer.pay();
    }
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] && !hand.players[i].shownCards.empty()) {
            return hand.players[i].name + " shows cards after folding";
        }
    }
    if (std::string fault = compareLines(hand, payments); !fault.empty()) {
        return fault;
    }
    std::int64_t fees = 0;
    for (const Payment& payment : payments) {
        fees += payment.fee;
        collected[static_cast<std::size_t>(payment.player)] += payment.credited;
    }
    if (hand.totalPot != total) {
        return "the total pot is " + chipsText(hand.totalPot) + ", the chips put in come to " +
               chipsText(total);
    }
    if (hand.rake != fees) {
        return "the rake is " + chipsText(hand.rake) + ", the fees come to " + chipsText(fees);
    }
    return {};
}
