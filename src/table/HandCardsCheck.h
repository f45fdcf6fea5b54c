#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Checks one hand's cards against its deck commitment (docs/hand-history.md): the commitment must
// be the SHA-256 of the revealed deck and salt, and every card dealt, shown or put on the board
// must be the one the revealed deck holds at that place of the deal. The deal takes the deck from
// the top: one card to each of the table's seats (seat 1 first, empty seats included), a second
// round the same way, then the five board cards, with no burns. The verifier feeds it the lines
// of one hand.
class HandCardsCheck {
public:
    explicit HandCardsCheck(std::string number) : m_number(std::move(number)) {}

    // One line of the hand after its header.
    void read(std::string_view line);
    // Empty when the hand's cards verify, otherwise why not.
    [[nodiscard]] std::string verdict(bool complete) const;
    [[nodiscard]] const std::string& number() const { return m_number; }

private:
    // A card the hand says was at a place of the deal.
    struct Claim {
        int position = 0;  // in the deck, 0 = the first card dealt
        int code = 0;
        std::string what;  // "You's first card", "board card 4"
    };

    void holeCards(const std::string& name, std::string_view group);
    void boardCards(std::string_view line);

    std::string m_number;
    int m_seats = 0;
    bool m_inPlay = false;  // past the seat lines
    std::map<std::string, int> m_seatOf;
    std::string m_commitment;
    std::optional<std::vector<int>> m_deck;
    std::string m_salt;
    std::vector<Claim> m_claims;
    std::string m_error;
};
