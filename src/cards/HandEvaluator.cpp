#include "cards/HandEvaluator.h"

#include <array>
#include <bit>
#include <cstdint>

#include "cards/CardCode.h"

// The evaluator works on bit masks instead of sorting. Ranks are bits by strength (bit 0 deuce
// ... bit 11 king, bit 12 ace), so the highest set bit is always the strongest rank. Two masks
// describe the input:
//   bySuit: four 16-bit lanes, lane = suit, bit = rank; flushes and runs come from one lane;
//   byRank: bit 4 * rank + suit, so the highest bit is the strongest card and a rank's cards
//           are one nibble.
// How many suits hold a rank gives pairs, trips and quads. The cards written out are looked up
// from a bit of byRank, so they are always cards of the input. No branch depends on the suits
// of single cards, which keeps random hands fast.

namespace {

using Mask = std::uint32_t;
using Wide = std::uint64_t;

constexpr int kAceBit = 12;
constexpr Mask kRankMask = 0x1FFF;

constexpr int bitOfRank(int rank) { return rank == cards::kAce ? kAceBit : rank - 1; }

struct CardBits {
    Wide bySuit = 0;  // 0 for a byte that is no card code
    Wide byRank = 0;
    Mask suitCounter = 0;  // 1 in the card's suit nibble
};

constexpr auto kCardBits = [] {
    std::array<CardBits, 256> bits{};
    for (int code = 0; code < cards::kCardCount; ++code) {
        const int suit = cards::cardSuit(code);
        const int bit = bitOfRank(cards::cardRank(code));
        bits[static_cast<std::size_t>(code)] = {Wide{1} << (16 * suit + bit), Wide{1} << (4 * bit + suit),
                                                Mask{1} << (4 * suit)};
    }
    return bits;
}();

// The card code of every bit of byRank.
constexpr auto kCodeOfRankBit = [] {
    std::array<char, 64> codes{};
    for (int code = 0; code < cards::kCardCount; ++code) {
        const int place = 4 * bitOfRank(cards::cardRank(code)) + cards::cardSuit(code);
        codes[static_cast<std::size_t>(place)] = static_cast<char>(code);
    }
    return codes;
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
    "High Card", "One Pair",   "Two Pair",  "Three Card",     "Straight",
    "Flush",     "Full House", "Four Card", "Straight Flush", "Royal Straight Flush",
};

// Only for masks that are not empty: the bare bit scans, without a guard for zero.
int topBit(Mask mask) { return 31 - __builtin_clz(mask); }
int topBit(Wide mask) { return 63 - __builtin_clzll(mask); }
int lowBit(Wide mask) { return __builtin_ctzll(mask); }
Mask bitAt(int bit) { return Mask{1} << bit; }
// The nibble of byRank that holds the cards of one rank.
Wide nibbleOf(int bit) { return Wide{0xF} << (4 * bit); }

// Top card of the highest run of five ranks in mask, as a place in the mask extended by a low
// ace below the deuce (4 five-high ... 13 ace-high), or -1 without a run.
int runTop(Mask mask) {
    const Mask extended = (mask << 1) | ((mask >> kAceBit) & 1);
    const Mask runs = extended & (extended >> 1) & (extended >> 2) & (extended >> 3) & (extended >> 4);
    return runs == 0 ? -1 : topBit(runs) + 4;
}

// Writes cards into out[0..places-1], never further.
class HandWriter {
public:
    HandWriter(char* out, int places, Wide byRank) : m_out(out), m_places(places), m_byRank(byRank) {}

    // `wanted` cards of the rank at `bit` (fewer if the input has fewer).
    void rank(int bit, int wanted) {
        Wide suits = (m_byRank >> (4 * bit)) & 0xF;
        for (; wanted > 0 && suits != 0 && m_next < m_places; --wanted) {
            put(4 * bit + lowBit(suits));
            suits &= suits - 1;
        }
    }

    // One card of each rank outside the `used` nibbles, strongest first, until the places are full.
    void strongest(Wide used) {
        Wide left = m_byRank & ~used;
        while (left != 0 && m_next < m_places) {
            const int place = topBit(left);
            put(place);
            left &= ~(Wide{0xF} << (place & ~3));
        }
    }

    // The strongest cards of one suit (a flush).
    void strongestOfSuit(int suit, Mask ranks) {
        while (ranks != 0 && m_next < m_places) {
            const int bit = topBit(ranks);
            put(4 * bit + suit);
            ranks &= ~bitAt(bit);
        }
    }

    // The five cards of a run from its top place down; suit -1 takes any card of each rank.
    void run(int top, int suit) {
        for (int place = top; place > top - 5 && m_next < m_places; --place) {
            const int bit = (place + 12) % 13;  // the low ace below the deuce is the ace bit
            if (suit < 0) {
                rank(bit, 1);
            } else {
                put(4 * bit + suit);
            }
        }
    }

private:
    void put(int rankBit) { m_out[m_next++] = kCodeOfRankBit[static_cast<std::size_t>(rankBit)]; }

    char* m_out = nullptr;
    int m_places = 0;  // how many places of out may be written: min(count, 5)
    int m_next = 0;
    Wide m_byRank = 0;
};

}  // namespace

char Get_PokerHands(const char* input, char count, char* out) {
    if (input == nullptr || out == nullptr || count < 1 || count > 7) {
        return cards::kHighCard;
    }
    Wide bySuit = 0;
    Wide byRank = 0;
    Mask suitCounter = 0;  // four nibbles: cards per suit
    for (int i = 0; i < count; ++i) {
        const CardBits& card = kCardBits[static_cast<unsigned char>(input[i])];
        if (card.bySuit == 0 || (bySuit & card.bySuit) != 0) {
            return cards::kHighCard;  // not a card code, or the same card twice: no real deal
        }
        bySuit |= card.bySuit;
        byRank |= card.byRank;
        suitCounter += card.suitCounter;
    }

    const Mask c = static_cast<Mask>(bySuit) & kRankMask;
    const Mask d = static_cast<Mask>(bySuit >> 16) & kRankMask;
    const Mask h = static_cast<Mask>(bySuit >> 32) & kRankMask;
    const Mask s = static_cast<Mask>(bySuit >> 48) & kRankMask;
    const Mask any = c | d | h | s;
    const Mask atLeastTwo = (c & d) | (h & s) | ((c | d) & (h | s));
    const Mask atLeastThree = (c & d & (h | s)) | (h & s & (c | d));
    const Mask four = c & d & h & s;

    // A nibble of 5 or more turns its top bit on when 3 is added (at most 7 + 3, no carry).
    const Mask flushNibble = (suitCounter + 0x3333) & 0x8888;
    const int flushSuit = flushNibble == 0 ? -1 : std::countr_zero(flushNibble) / 4;
    const Mask flushRanks = flushSuit < 0 ? 0 : static_cast<Mask>(bySuit >> (16 * flushSuit)) & kRankMask;

    HandWriter write(out, count < 5 ? count : 5, byRank);

    if (flushSuit >= 0) {
        const int top = runTop(flushRanks);
        if (top >= 0) {
            write.run(top, flushSuit);
            return top == 13 ? cards::kRoyalStraightFlush : cards::kStraightFlush;
        }
    }
    if (four != 0) {
        const int quad = topBit(four);
        write.rank(quad, 4);
        write.strongest(nibbleOf(quad));
        return cards::kFourCard;
    }
    if (atLeastThree != 0 && count >= 5) {
        const int trips = topBit(atLeastThree);
        const Mask pairs = atLeastTwo & ~bitAt(trips);
        if (pairs != 0) {
            write.rank(trips, 3);
            write.rank(topBit(pairs), 2);
            return cards::kFullHouse;
        }
    }
    if (flushSuit >= 0) {
        write.strongestOfSuit(flushSuit, flushRanks);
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
        write.strongest(nibbleOf(trips));
        return cards::kThreeCard;
    }
    if (atLeastTwo != 0) {
        const int high = topBit(atLeastTwo);
        const Mask others = atLeastTwo & ~bitAt(high);
        write.rank(high, 2);
        if (others != 0) {
            const int low = topBit(others);
            write.rank(low, 2);
            write.strongest(nibbleOf(high) | nibbleOf(low));
            return cards::kTwoPair;
        }
        write.strongest(nibbleOf(high));
        return cards::kOnePair;
    }
    write.strongest(0);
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
