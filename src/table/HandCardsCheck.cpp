#include "table/HandCardsCheck.h"

#include <array>

#include "cards/CardCode.h"
#include "table/DeckCommitment.h"

namespace {

// The cards of a "[Ah Kd]" group starting at text[from]; nothing when one is not a card.
std::optional<std::vector<int>> cardsIn(std::string_view group) {
    std::vector<int> codes;
    std::size_t at = 0;
    while (at < group.size()) {
        const std::size_t end = group.find(' ', at);
        const std::string_view word = group.substr(at, end == std::string_view::npos ? end : end - at);
        const auto code = cards::parseCardText(word);
        if (!code) {
            return std::nullopt;
        }
        codes.push_back(*code);
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
    return codes;
}

// Every "[...]" group of a line, in order, joined into one list.
// A seat number or a table's seat count as the file writes it: one to three digits and nothing
// else, so no text can overflow it.
std::optional<int> smallNumber(std::string_view text) {
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The most seats one deck deals: two cards each and the five board cards.
constexpr int kMostSeats = (52 - 5) / 2;

std::optional<std::vector<int>> bracketedCards(std::string_view line) {
    std::vector<int> all;
    std::size_t at = 0;
    while ((at = line.find('[', at)) != std::string_view::npos) {
        const std::size_t end = line.find(']', at);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const auto group = cardsIn(line.substr(at + 1, end - at - 1));
        if (!group) {
            return std::nullopt;
        }
        all.insert(all.end(), group->begin(), group->end());
        at = end + 1;
    }
    return all;
}

}  // namespace

void HandCardsCheck::read(std::string_view line) {
    if (!m_error.empty()) {
        return;
    }
    if (line.starts_with("Table '")) {
        const std::size_t max = line.find("-max");
        const std::size_t space = line.rfind(' ', max);
        if (max != std::string_view::npos && space != std::string_view::npos) {
            // The deal's places are worked out from the seat count: a table larger than one deck
            // deals would send them past the deck's end. An unreadable count reads as none.
            const std::string_view count = line.substr(space + 1, max - space - 1);
            m_seats = smallNumber(count).value_or(0);
            if (m_seats > kMostSeats) {
                m_error = "a table of ";
                m_error.append(count).append(" seats, more than one deck deals");
            }
        }
    } else if (line.starts_with("Deck commitment: ")) {
        m_commitment = std::string(line.substr(17));
    } else if (line.starts_with("Seat ") && !m_inPlay) {
        const std::size_t colon = line.find(": ");
        const std::size_t chips = line.rfind(" (");
        if (colon != std::string_view::npos && chips != std::string_view::npos && chips > colon) {
            // An unreadable seat number counts as no seat.
            m_seatOf[std::string(line.substr(colon + 2, chips - colon - 2))] =
                smallNumber(line.substr(5, colon - 5)).value_or(0) - 1;
        }
    } else if (line.starts_with("Dealt to ")) {
        m_inPlay = true;
        const std::size_t open = line.find(" [");
        if (open != std::string_view::npos) {
            holeCards(std::string(line.substr(9, open - 9)), line.substr(open));
        }
    } else if (line.starts_with("*** FLOP ***") || line.starts_with("*** TURN ***") ||
               line.starts_with("*** RIVER ***") || line.starts_with("Board [")) {
        m_inPlay = true;
        boardCards(line);
    } else if (line.starts_with("Deck: ")) {
        m_deck = cardsIn(line.substr(6));
        if (!m_deck) {
            m_error = "the revealed deck holds a text that is not a card";
        }
    } else if (line.starts_with("Salt: ")) {
        m_salt = std::string(line.substr(6));
    } else if (const std::size_t shows = line.find(": shows ["); shows != std::string_view::npos) {
        m_inPlay = true;
        const std::size_t close = line.find(']', shows);
        holeCards(std::string(line.substr(0, shows)),
                  line.substr(shows + 8, close == std::string_view::npos ? close : close - shows - 7));
    } else if (line.starts_with("***")) {
        m_inPlay = true;
    }
}

std::string HandCardsCheck::verdict(bool complete) const {
    if (!complete) {
        return "the hand is cut short";
    }
    if (!m_error.empty()) {
        return m_error;
    }
    if (m_commitment.empty()) {
        return "no deck commitment";
    }
    if (!m_deck || m_salt.empty()) {
        return "the deck or the salt is not revealed";
    }
    const auto salt = deck_commitment::parseSalt(m_salt);
    if (!salt) {
        return "the salt is not 64 hex digits";
    }
    std::array<bool, 52> seen{};
    std::array<char, 52> deck{};
    if (m_deck->size() != 52) {
        return "the revealed deck does not hold 52 cards";
    }
    for (std::size_t i = 0; i < 52; ++i) {
        const int code = (*m_deck)[i];
        if (seen[static_cast<std::size_t>(code)]) {
            return "the revealed deck holds " + std::string(*cards::cardText(code)) + " twice";
        }
        seen[static_cast<std::size_t>(code)] = true;
        deck[i] = static_cast<char>(code);
    }
    if (deck_commitment::commitment(deck.data(), *salt) != m_commitment) {
        return "the commitment does not match the revealed deck and salt";
    }
    for (const Claim& claim : m_claims) {
        const int held = (*m_deck)[static_cast<std::size_t>(claim.position)];
        if (held != claim.code) {
            return claim.what + " is " + std::string(*cards::cardText(claim.code)) + ", the deck holds " +
                   std::string(*cards::cardText(held)) + " there";
        }
    }
    return {};
}

void HandCardsCheck::holeCards(const std::string& name, std::string_view group) {
    const auto seat = m_seatOf.find(name);
    const auto codes = bracketedCards(group);
    if (seat == m_seatOf.end() || m_seats <= 0 || seat->second < 0 || seat->second >= m_seats) {
        m_error = "cards of " + name + ", who has no seat at the table";
        return;
    }
    if (!codes || codes->size() != 2) {
        m_error = "the cards of " + name + " are not two cards";
        return;
    }
    m_claims.push_back({seat->second, (*codes)[0], name + "'s first card"});
    m_claims.push_back({m_seats + seat->second, (*codes)[1], name + "'s second card"});
}

void HandCardsCheck::boardCards(std::string_view line) {
    const auto codes = bracketedCards(line);
    if (!codes || codes->size() > 5 || m_seats <= 0) {
        m_error = "a board line that is not up to five cards";
        return;
    }
    for (std::size_t i = 0; i < codes->size(); ++i) {
        m_claims.push_back(
            {2 * m_seats + static_cast<int>(i), (*codes)[i], "board card " + std::to_string(i + 1)});
    }
}
