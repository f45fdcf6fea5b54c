#pragma once

#include <cstdint>

// What the hand helper tells the player about his own cards: which hand he holds, named by its
// ranks, and how many of the cards he cannot see would lift it to a better category.
namespace cards {

struct HandReading {
    enum class Kind : std::uint8_t {
        StartingHand,   // two unpaired hole cards before the flop: first the higher, second the lower
        HighCard,       // first: the highest card
        Pair,           // first: the pair (also a pocket pair before the flop)
        TwoPair,        // first: the higher pair, second: the lower
        ThreeOfAKind,   // first: the three
        Straight,       // first: the top card, second: the bottom card (an ace for five-high)
        Flush,          // first: the highest card of the flush
        FullHouse,      // first: the three, second: the pair
        FourOfAKind,    // first: the four
        StraightFlush,  // as a straight
        RoyalFlush,
    };

    Kind kind = Kind::HighCard;
    int first = 0;        // rank index (CardCode.h: 0 ace, 1 deuce ... 12 king)
    int second = 0;       // rank index, where the kind names a second rank
    bool suited = false;  // starting hands: both cards of one suit

    friend bool operator==(const HandReading&, const HandReading&) = default;
};

// Reads the best hand in cards[0..count-1]: the two hole cards first, then the board so far
// (count 2, or 5 to 7). With two cards it is a starting hand or a pocket pair; with five or more
// the evaluator's best five. Nothing sensible comes of other counts or invalid codes: they read
// as a high card of first 0.
[[nodiscard]] HandReading readHand(const char* cards, int count);

// The outs of a hand on the flop or the turn: known[0..count-1] are the player's two hole cards
// and the board (count 5 or 6). An out is an unseen card (any card not among known, the other
// players' hidden cards included, since the player cannot see them) that, as the next board card,
// improves the player's own hand: his best hand gets a higher category (Get_PokerHands: high card
// 0 ... straight flush 8, royal 9) than it has now, and beats what the board with that card gives
// everyone, by a higher category than the board's, or in a straight, flush, full house or straight
// flush by better cards. A card that only pairs the board is nobody's out. Returns the outs as a
// mask, bit c for card code c; 0 for any other count or for invalid input.
[[nodiscard]] std::uint64_t outsMask(const char* known, int count);
[[nodiscard]] int countOuts(const char* known, int count);

}  // namespace cards
