#include "cards/HandEvaluator.h"

#include <array>
#include <bit>
#include <cstdint>

#include "cards/CardCode.h"

// The evaluator works on rank masks instead of sorting: one 13-bit mask per suit whose bits are
// ranks by strength (bit 0 deuce ... bit 11 king, bit 12 ace), so the highest set bit is always
// the strongest rank. How many suits hold a rank gives pairs, trips and quads; the suit masks
// give flushes; shifted copies of a mask find runs. The cards written out are rebuilt from a
// suit and a rank, so they are always cards of the input.

namespace {

using Mask = std::uint32_t;

constexpr int kAceBit = 12;
constexpr std::uint8_t kNotACard = 0xFF;

constexpr int bitOfRank(int rank) { return rank == cards::kAce ? kAceBit : rank - 1; }
constexpr int rankOfBit(int bit) { return bit == kAceBit ? cards::kAce : bit + 1; }

// For every byte value: suit in the high nibble and rank bit in the low one, or kNotACard.
constexpr auto kCardInfo = [] {
    std::array<std::uint8_t, 256> info{};
    for (auto& entry : info) {
        entry = kNotACard;
    }
    for (int code = 0; code < cards::kCardCount; ++code) {
        info[static_cast<std::size_t>(code)] =
            static_cast<std::uint8_t>(cards::cardSuit(code) << 4 | bitOfRank(cards::cardRank(code)));
    }
    return info;
}();

// Rank strength of every byte value; a place without a card code counts 0, below a deuce.
constexpr auto kStrength = [] {
    std::array<std::uint8_t, 256> strength{};
    for (int code = 0; code < cards::kCardCount; ++code) {
        strength[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(cards::cardStrength(code));
    }
    return strength;
}();

constexpr std::array<std::string_view, cards::kHandCategoryCount> kLabels = {
    "High Card", "One Pair", "Two Pair",  "Three Card",     "Straight",
    "Flush",     "Full House", "Four Card", "Straight Flush", "Royal Straight Flush",
};

int topBit(Mask mask) { return std::bit_width(mask) - 1; }

char codeOf(int suit, int bit) { return static_cast<char>(cards::makeCard(suit, rankOfBit(bit))); }

// Top card of the highest run of five ranks in mask, as a place in the mask extended by a low
// ace below the deuce (4 five-high ... 13 ace-high), or -1 without a run.
int runTop(Mask mask) {
    const Mask extended = (mask << 1) | ((mask >> kAceBit) & 1);
    const Mask runs = extended & (extended >> 1) & (extended >> 2) & (extended >> 3) & (extended >> 4);
    return runs == 0 ? -1 : topBit(runs) + 4;
}

int bitOfExtended(int place) { return place == 0 ? kAceBit : place - 1; }

class HandWriter {
public:
    HandWriter(char* out, int places, const Mask* suits) : m_out(out), m_places(places), m_suits(suits) {}

    // Up to `wanted` cards of the rank at `bit`, from any suits holding it.
    void rank(int bit, int wanted) {
        for (int suit = 0; suit < cards::kSuitCount && wanted > 0 && m_next < m_places; ++suit) {
            if ((m_suits[suit] >> bit) & 1) {
                m_out[m_next++] = codeOf(suit, bit);
                --wanted;
            }
        }
    }

    // One card of each rank in mask, strongest first, until the places are full.
    void strongest(Mask mask) {
        while (mask != 0 && m_next < m_places) {
            const int bit = topBit(mask);
            rank(bit, 1);
            mask &= ~(Mask{1} << bit);
        }
    }

    // The strongest cards of one suit (a flush).
    void strongestOfSuit(int suit) {
        Mask mask = m_suits[suit];
        while (mask != 0 && m_next < m_places) {
            const int bit = topBit(mask);
            m_out[m_next++] = codeOf(suit, bit);
            mask &= ~(Mask{1} << bit);
        }
    }

    // The five cards of a run from its top down; suit -1 takes any card of each rank.
    void run(int top, int suit) {
        for (int place = top; place > top - 5; --place) {
            const int bit = bitOfExtended(place);
            if (suit < 0) {
                rank(bit, 1);
            } else {
                m_out[m_next++] = codeOf(suit, bit);
            }
        }
    }

private:
    char* m_out = nullptr;
    int m_places = 0;  // how many places of out may be written: min(count, 5)
    int m_next = 0;
    const Mask* m_suits = nullptr;
};

}  // namespace

char Get_PokerHands(const char* cards, char count, char* out) {
    if (cards == nullptr || out == nullptr || count < 1 || count > 7) {
        return cards::kHighCard;
    }
    Mask suits[cards::kSuitCount] = {0, 0, 0, 0};
    int suitCount[cards::kSuitCount] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const std::uint8_t info = kCardInfo[static_cast<unsigned char>(cards[i])];
        if (info == kNotACard) {
            return cards::kHighCard;
        }
        const int suit = info >> 4;
        const Mask bit = Mask{1} << (info & 0xF);
        if (suits[suit] & bit) {
            return cards::kHighCard;  // the same card twice is no deal
        }
        suits[suit] |= bit;
        ++suitCount[suit];
    }

    const Mask c = suits[0], d = suits[1], h = suits[2], s = suits[3];
    const Mask any = c | d | h | s;
    const Mask atLeastTwo = (c & d) | (h & s) | ((c | d) & (h | s));
    const Mask atLeastThree = (c & d & (h | s)) | (h & s & (c | d));
    const Mask four = c & d & h & s;

    int flushSuit = -1;
    for (int suit = 0; suit < cards::kSuitCount; ++suit) {
        if (suitCount[suit] >= 5) {
            flushSuit = suit;
        }
    }

    HandWriter write(out, count < 5 ? count : 5, suits);

    if (flushSuit >= 0) {
        const int top = runTop(suits[flushSuit]);
        if (top >= 0) {
            write.run(top, flushSuit);
            return top == 13 ? cards::kRoyalStraightFlush : cards::kStraightFlush;
        }
    }
    if (four != 0) {
        const int quad = topBit(four);
        write.rank(quad, 4);
        write.strongest(any & ~(Mask{1} << quad));
        return cards::kFourCard;
    }
    if (atLeastThree != 0 && count >= 5) {
        const int trips = topBit(atLeastThree);
        const Mask pairs = atLeastTwo & ~(Mask{1} << trips);
        if (pairs != 0) {
            write.rank(trips, 3);
            write.rank(topBit(pairs), 2);
            return cards::kFullHouse;
        }
    }
    if (flushSuit >= 0) {
        write.strongestOfSuit(flushSuit);
        return cards::kFlush;
    }
    if (count >= 5) {
        const int top = runTop(any);
        if (top >= 0) {
            write.run(top, -1);
            return cards::kStraight;
        }
    }
    if (atLeastThree != 0) {
        const int trips = topBit(atLeastThree);
        write.rank(trips, 3);
        write.strongest(any & ~(Mask{1} << trips));
        return cards::kThreeCard;
    }
    if (atLeastTwo != 0) {
        const int high = topBit(atLeastTwo);
        const Mask others = atLeastTwo & ~(Mask{1} << high);
        write.rank(high, 2);
        if (others != 0) {
            const int low = topBit(others);
            write.rank(low, 2);
            write.strongest(any & ~(Mask{1} << high) & ~(Mask{1} << low));
            return cards::kTwoPair;
        }
        write.strongest(any & ~(Mask{1} << high));
        return cards::kOnePair;
    }
    write.strongest(any);
    return cards::kHighCard;
}

char is_STRAIGHT(const char* sorted, char m, char* out) {
    if (sorted == nullptr || out == nullptr || m < 5 || m > 7) {
        return 0;
    }
    int rank[7] = {};
    for (int i = 0; i < m; ++i) {
        if (!cards::isCardCode(sorted[i])) {
            return 0;
        }
        rank[i] = cards::cardRank(sorted[i]);
    }
    if (rank[0] == cards::kAce && rank[m - 1] == cards::kKing && rank[m - 2] == cards::kQueen &&
        rank[m - 3] == cards::kJack && rank[m - 4] == cards::kTen) {
        out[0] = sorted[0];
        out[1] = sorted[m - 1];
        out[2] = sorted[m - 2];
        out[3] = sorted[m - 3];
        out[4] = sorted[m - 4];
        return 1;
    }
    for (int first = m - 5; first >= 0; --first) {
        bool run = true;
        for (int k = 1; k < 5 && run; ++k) {
            run = rank[first + k] == rank[first] + k;
        }
        if (run) {
            for (int k = 0; k < 5; ++k) {
                out[k] = sorted[first + 4 - k];
            }
            return 1;
        }
    }
    return 0;
}

char Compare_PokerHand(_stPokerHand a, _stPokerHand b) {
    if (a.cHand != b.cHand) {
        return a.cHand > b.cHand ? cards::kFirstBetter : cards::kSecondBetter;
    }
    if (a.cHand < 0 || a.cHand >= cards::kHandCategoryCount) {
        return cards::kTie;
    }
    for (int place = 0; place < 5; ++place) {
        const int strengthA = kStrength[static_cast<unsigned char>(a.cCard[place])];
        const int strengthB = kStrength[static_cast<unsigned char>(b.cCard[place])];
        if (strengthA != strengthB) {
            return strengthA > strengthB ? cards::kFirstBetter : cards::kSecondBetter;
        }
    }
    return cards::kTie;
}

namespace cards {

std::string_view handCategoryLabel(int category) {
    if (category < 0 || category >= kHandCategoryCount) {
        return {};
    }
    return kLabels[static_cast<std::size_t>(category)];
}

}  // namespace cards
