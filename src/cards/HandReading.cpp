#include "cards/HandReading.h"

#include <algorithm>
#include <array>
#include <bit>

#include "cards/CardCode.h"
#include "cards/HandEvaluator.h"

namespace cards {

namespace {

int rankOf(char code) { return isCardCode(code) ? cardRank(code) : 0; }

}  // namespace

HandReading readHand(const char* cards, int count) {
    HandReading reading;
    if (cards == nullptr) {
        return reading;
    }
    if (count == 2) {
        if (!isCardCode(cards[0]) || !isCardCode(cards[1]) || cards[0] == cards[1]) {
            return reading;
        }
        const bool firstHigher = cardStrength(cards[0]) >= cardStrength(cards[1]);
        const int high = cardRank(firstHigher ? cards[0] : cards[1]);
        const int low = cardRank(firstHigher ? cards[1] : cards[0]);
        if (high == low) {
            reading.kind = HandReading::Kind::Pair;
            reading.first = high;
            return reading;
        }
        reading.kind = HandReading::Kind::StartingHand;
        reading.first = high;
        reading.second = low;
        reading.suited = cardSuit(cards[0]) == cardSuit(cards[1]);
        return reading;
    }
    if (count < 5 || count > 7) {
        return reading;
    }
    char out[5] = {kNoCard, kNoCard, kNoCard, kNoCard, kNoCard};
    const char category = Get_PokerHands(cards, static_cast<char>(count), out);
    switch (category) {
        case kHighCard:
            reading = {HandReading::Kind::HighCard, rankOf(out[0]), 0, false};
            break;
        case kOnePair:
            reading = {HandReading::Kind::Pair, rankOf(out[0]), 0, false};
            break;
        case kTwoPair:
            reading = {HandReading::Kind::TwoPair, rankOf(out[0]), rankOf(out[2]), false};
            break;
        case kThreeCard:
            reading = {HandReading::Kind::ThreeOfAKind, rankOf(out[0]), 0, false};
            break;
        case kStraight:
            reading = {HandReading::Kind::Straight, rankOf(out[0]), rankOf(out[4]), false};
            break;
        case kFlush:
            reading = {HandReading::Kind::Flush, rankOf(out[0]), 0, false};
            break;
        case kFullHouse:
            reading = {HandReading::Kind::FullHouse, rankOf(out[0]), rankOf(out[3]), false};
            break;
        case kFourCard:
            reading = {HandReading::Kind::FourOfAKind, rankOf(out[0]), 0, false};
            break;
        case kStraightFlush:
            reading = {HandReading::Kind::StraightFlush, rankOf(out[0]), rankOf(out[4]), false};
            break;
        case kRoyalStraightFlush:
            reading = {HandReading::Kind::RoyalFlush, kAce, kTen, false};
            break;
        default:
            break;
    }
    return reading;
}

namespace {

// Categories whose every card counts: a better five of one wins, with no kicker in it.
bool allFiveCount(char category) {
    return category == kStraight || category == kFlush || category == kFullHouse ||
           category == kStraightFlush;
}

// The hand with the new card is the player's own and not everyone's: above what the board with
// that card gives anyone, by category, or in a category of five cards by its cards (the top of
// a straight the board makes). A king that pairs the board is everyone's pair, however good the
// kickers of the player's hole cards.
bool beatsTheBoard(const char* hand, int count, char category, const char* best) {
    _stPokerHand mine{};
    mine.cHand = category;
    std::copy(best, best + 5, mine.cCard);
    _stPokerHand board{};
    std::fill(std::begin(board.cCard), std::end(board.cCard), kNoCard);
    board.cHand = Get_PokerHands(hand + 2, static_cast<char>(count - 2), board.cCard);
    if (category != board.cHand) {
        return category > board.cHand;
    }
    return allFiveCount(category) && Compare_PokerHand(mine, board) == kFirstBetter;
}

}  // namespace

std::uint64_t outsMask(const char* known, int count) {
    if (known == nullptr || (count != 5 && count != 6)) {
        return 0;
    }
    std::uint64_t seen = 0;
    std::array<char, 7> hand{};
    for (int i = 0; i < count; ++i) {
        const char code = known[i];
        if (!isCardCode(code) || (seen >> code & 1) != 0) {
            return 0;
        }
        seen |= std::uint64_t{1} << code;
        hand[static_cast<std::size_t>(i)] = code;
    }
    char out[5];
    const char now = Get_PokerHands(hand.data(), static_cast<char>(count), out);
    std::uint64_t outs = 0;
    for (int code = 0; code < kCardCount; ++code) {
        if ((seen >> code & 1) != 0) {
            continue;
        }
        hand[static_cast<std::size_t>(count)] = static_cast<char>(code);
        const char next = Get_PokerHands(hand.data(), static_cast<char>(count + 1), out);
        if (next > now && beatsTheBoard(hand.data(), count + 1, next, out)) {
            outs |= std::uint64_t{1} << code;
        }
    }
    return outs;
}

int countOuts(const char* known, int count) { return std::popcount(outsMask(known, count)); }

}  // namespace cards
