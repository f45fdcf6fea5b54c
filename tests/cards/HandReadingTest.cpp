#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CardTexts.h"
#include "ReferenceEvaluator.h"
#include "cards/CardCode.h"
#include "cards/HandReading.h"

namespace {

using Kind = cards::HandReading::Kind;

std::vector<char> hand(const std::string& text) { return testsupport::cardsOf(text); }

// The outs counted the slow way, by the rule written out: every card of the deck that is not
// known, dealt as the next board card, evaluated by the reference evaluator. It is an out when the
// player's category rises and the board with that card does not give everyone the same: a higher
// category than the board's own, or, in a category of five cards, a better five than the board's.
bool fiveCardCategory(char category) {
    return category == cards::kStraight || category == cards::kFlush || category == cards::kFullHouse ||
           category == cards::kStraightFlush;
}
std::uint64_t bruteForceOuts(const std::vector<char>& known) {
    char out[5];
    const char now = reference::evaluate(known.data(), static_cast<int>(known.size()), out);
    std::uint64_t outs = 0;
    for (int code = 0; code < cards::kCardCount; ++code) {
        if (std::find(known.begin(), known.end(), static_cast<char>(code)) != known.end()) {
            continue;
        }
        std::vector<char> next = known;
        next.push_back(static_cast<char>(code));
        _stPokerHand mine{};
        mine.cHand = reference::evaluate(next.data(), static_cast<int>(next.size()), mine.cCard);
        _stPokerHand board{};
        for (char& place : board.cCard) {
            place = cards::kNoCard;
        }
        board.cHand = reference::evaluate(next.data() + 2, static_cast<int>(next.size()) - 2, board.cCard);
        const bool own =
            mine.cHand > board.cHand || (mine.cHand == board.cHand && fiveCardCategory(mine.cHand) &&
                                         reference::compare(mine, board) == cards::kFirstBetter);
        if (mine.cHand > now && own) {
            outs |= std::uint64_t{1} << code;
        }
    }
    return outs;
}

struct ReadingCase {
    const char* cards;  // hole cards, then the board
    Kind kind;
    int first;
    int second;
    bool suited;
};

TEST(HandReading, NamesTheRanksOfTheBestHand) {
    const ReadingCase cases[] = {
        {"Ah Kh", Kind::StartingHand, cards::kAce, cards::kKing, true},
        {"7c Qd", Kind::StartingHand, cards::kQueen, 6, false},
        {"Ts Ac", Kind::StartingHand, cards::kAce, cards::kTen, false},
        {"Kd Ks", Kind::Pair, cards::kKing, 0, false},
        {"Ah 9d 7c 4s 2h", Kind::HighCard, cards::kAce, 0, false},
        {"Kh 3d Kc 8s 2h", Kind::Pair, cards::kKing, 0, false},
        {"Ah Td As Tc 4h Kd", Kind::TwoPair, cards::kAce, cards::kTen, false},
        {"3h 3d 5c 5s Kd Kh 2c", Kind::TwoPair, cards::kKing, 4, false},
        {"7h 7d 7c Js 2h", Kind::ThreeOfAKind, 6, 0, false},
        {"9h Td Jc Qs Kh", Kind::Straight, cards::kKing, 8, false},
        {"Ah 2d 3c 4s 5h Kd", Kind::Straight, 4, cards::kAce, false},
        {"Th Jd Qc Ks Ah", Kind::Straight, cards::kAce, cards::kTen, false},
        {"Ah 9h 4h 3h 2h Kd", Kind::Flush, cards::kAce, 0, false},
        {"Kh Kd Kc Ts Th", Kind::FullHouse, cards::kKing, cards::kTen, false},
        {"Th Td Tc Ks Kh Kd 2c", Kind::FullHouse, cards::kKing, cards::kTen, false},
        {"Qh Qd Qc Qs 2h", Kind::FourOfAKind, cards::kQueen, 0, false},
        {"5s 6s 7s 8s 9s Ah", Kind::StraightFlush, 8, 4, false},
        {"As 2s 3s 4s 5s", Kind::StraightFlush, 4, cards::kAce, false},
        {"Ts Js Qs Ks As 2d", Kind::RoyalFlush, cards::kAce, cards::kTen, false},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.cards);
        const std::vector<char> codes = hand(c.cards);
        const cards::HandReading expected{c.kind, c.first, c.second, c.suited};
        EXPECT_EQ(cards::readHand(codes.data(), static_cast<int>(codes.size())), expected);
    }
}

TEST(HandReading, CardsThatCannotComeFromADeckReadAsNothing) {
    const std::vector<char> twice = hand("Ah Ah");
    const std::vector<char> four = hand("Ah Kd Qc Js");
    const cards::HandReading nothing{};
    EXPECT_EQ(cards::readHand(twice.data(), 2), nothing);
    EXPECT_EQ(cards::readHand(four.data(), 4), nothing);
    EXPECT_EQ(cards::readHand(nullptr, 2), nothing);
}

struct OutsCase {
    const char* name;
    const char* known;  // hole cards, then the flop or the turn
    int outs;           // counted by hand
};

TEST(HandReading, OutsAreTheUnseenCardsThatImproveThePlayersOwnHand) {
    const OutsCase cases[] = {
        // 8 for the straight (4 nines, 4 aces), 3 queens and 3 jacks pair a hole card; a king, a
        // ten or a four only pairs the board, for everyone.
        {"two overcards and a gutshot pair only their own cards", "Qc Jd Kh Ts 4c", 14},
        // 9 hearts for the flush; 3 aces and 3 kings pair a hole card. Queens, sevens and deuces
        // pair the board (the deuce of hearts counts as a flush card).
        {"flush draw with two overcards", "Ah Kh Qh 7h 2c", 15},
        // the 4 nines make the straight; 3 queens and 3 jacks pair a hole card.
        {"open-ended straight draw, no pair", "Qd Jc Tc 8d 2s", 10},
        // the fourth queen for quads; 3 deuces and 3 sevens pair the board for a full house.
        {"set on the flop", "Qh Qd Qc 7s 2d", 7},
        // the board's kings are everyone's pair: 3 aces and 3 queens make two pair of his own; a
        // king (trips for everyone) or a four (the board's two pair) does not.
        {"overcards on a paired board", "Ah Qc Kd Kh 4s", 6},
        // two pair with the board's kings: 2 eights and 2 kings fill it; a four is the board's.
        {"pocket pair on a paired board", "8c 8d Kh Ks 4c", 4},
        // the 4 queens make the board a straight and his king a higher one; a seven only makes the
        // board's straight, for everyone; 3 kings and 3 deuces pair a hole card.
        {"the higher end of the board's straight", "Kc 2d 8h 9s Td Jc", 10},
        // the board's four hearts make a flush for everyone: only the 3 fours (wheel, not a heart),
        // and the aces and deuces that pair his own cards (2 each, not hearts) are his.
        {"four to a flush on the board", "Ac 2d Kh 9h 5h 3h", 7},
        // a full house only improves to four of a kind: the last king (a third three or a second
        // nine is still a full house).
        {"full house on the turn", "Kh Kd Kc 3s 3h 9d", 1},
        // the eight of spades is still a straight flush; the ace of spades is the royal one.
        {"king-high straight flush", "9s Ts Js Qs Ks 2d", 1},
        {"royal flush cannot improve", "Ts Js Qs Ks As 2d", 0},
    };
    for (const OutsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char> known = hand(c.known);
        const std::uint64_t brute = bruteForceOuts(known);
        const std::uint64_t fast = cards::outsMask(known.data(), static_cast<int>(known.size()));
        EXPECT_EQ(fast, brute);
        EXPECT_EQ(cards::countOuts(known.data(), static_cast<int>(known.size())), c.outs);
    }
}

TEST(HandReading, OutsAgreeWithABruteForceCountOnSampledSpots) {
    const unsigned seed = 20261225;
    std::mt19937 generator(seed);
    std::vector<char> deck(cards::kCardCount);
    for (int i = 0; i < cards::kCardCount; ++i) {
        deck[static_cast<std::size_t>(i)] = static_cast<char>(i);
    }
    int mismatches = 0;
    for (int spot = 0; spot < 4000 && mismatches < 10; ++spot) {
        std::shuffle(deck.begin(), deck.end(), generator);
        const int count = spot % 2 == 0 ? 5 : 6;
        const std::vector<char> known(deck.begin(), deck.begin() + count);
        const std::uint64_t fast = cards::outsMask(known.data(), count);
        if (fast != bruteForceOuts(known)) {
            ++mismatches;
            ADD_FAILURE() << "seed " << seed << ", spot " << spot;
        }
        EXPECT_EQ(fast & (std::uint64_t{1} << known[0]), 0u) << "a known card counted as an out";
    }
}

TEST(HandReading, OutsNeedTheFlopOrTheTurn) {
    const std::vector<char> river = hand("Ah Kh Qh 7h 2c 3d 4s");
    const std::vector<char> twice = hand("Ah Kh Qh 7h Ah");
    EXPECT_EQ(cards::outsMask(river.data(), 7), 0u);
    EXPECT_EQ(cards::outsMask(river.data(), 2), 0u);
    EXPECT_EQ(cards::outsMask(twice.data(), 5), 0u);
    EXPECT_EQ(cards::outsMask(nullptr, 5), 0u);
}

}  // namespace
