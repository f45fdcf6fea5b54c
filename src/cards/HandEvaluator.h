#pragma once

#include <string_view>

// The result of evaluating a hand, passed by value between the showdown, the pot split and the
// computer players: byte 0 the category (0 high card ... 9 royal straight flush), bytes 1-5 the
// five cards of the hand as card codes in comparison order.
struct _stPokerHand {
    char cHand;
    char cCard[5];
};
static_assert(sizeof(_stPokerHand) == 6, "the hand record is six bytes");

// Finds the best five-card hand among cards[0..count-1] (count 1..7, any order, left unchanged),
// returns its category and writes its cards into out in comparison order:
//   0 high card      the five strongest cards, strongest first
//   1 one pair       the pair, then the three strongest other cards
//   2 two pair       the stronger pair, the weaker pair, the strongest remaining card
//   3 three of a kind the three, then the two strongest other cards
//   4 straight, 8 straight flush  the run from its top card down (five-high: 5 4 3 2 A)
//   5 flush          the five strongest cards of the flush suit
//   6 full house     the three, then two cards of the pair
//   7 four of a kind the four, then the strongest other card
//   9 royal straight flush  A K Q J T of one suit
// Strength counts the ace highest. With fewer than five cards only out[0..count-1] is written
// (the rest keep what the caller put there) and no straight or flush is possible; with exactly
// four cards of one rank the kicker place stays unwritten. Flush and straight flush places hold
// cards of the flush suit; elsewhere any card of the needed rank from the input stands in a place.
// Input that cannot come from a deck (a null pointer, count outside 1..7, a code outside 0..51
// or one card given twice) returns 0 and writes nothing. Pure: no allocation, no shared state.
char Get_PokerHands(const char* cards, char count, char* out);

// The run test on m cards (5..7) of distinct ranks sorted by rank index, ace lowest: returns 1
// and writes the highest run into out[0..4] from its top card down (A K Q J T for the ace-high
// run, 5 4 3 2 A for the five-high one), or returns 0 and writes nothing. m outside 5..7, a null
// pointer or a code outside 0..51 returns 0.
char is_STRAIGHT(const char* sorted, char m, char* out);

// 0 when a is the better hand, 1 when b is, 2 when they tie (the pot is split). A higher
// category wins; equal categories (0..9) compare the five places in order by rank strength, so
// suits never matter. Equal categories outside 0..9 tie. A place holding no card code counts
// below a deuce.
char Compare_PokerHand(_stPokerHand a, _stPokerHand b);

namespace cards {

enum HandCategory : char {
    kHighCard = 0,
    kOnePair = 1,
    kTwoPair = 2,
    kThreeCard = 3,
    kStraight = 4,
    kFlush = 5,
    kFullHouse = 6,
    kFourCard = 7,
    kStraightFlush = 8,
    kRoyalStraightFlush = 9,
};
inline constexpr int kHandCategoryCount = 10;

// What Compare_PokerHand returns.
inline constexpr char kFirstBetter = 0;
inline constexpr char kSecondBetter = 1;
inline constexpr char kTie = 2;

// The label the table shows for a category ("High Card" ... "Royal Straight Flush"); empty for
// a value outside 0..9.
[[nodiscard]] std::string_view handCategoryLabel(int category);

}  // namespace cards
