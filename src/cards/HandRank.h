#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// The strength of a hand of five to seven cards as one number, without the cards that make it.
// The showdown still uses Get_PokerHands (it shows the cards); this path is for counting many
// boards, such as the all-in equity, where only "which hand is better" matters.
//
//   strength = category << 20 | p0 << 16 | p1 << 12 | p2 << 8 | p3 << 4 | p4
//
// category as Get_PokerHands returns it (0 high card ... 9 royal straight flush) and p0..p4 the
// rank strengths (deuce 1 ... king 12, ace 13) of the five places in comparison order, so
// a > b exactly when Compare_PokerHand says the first hand is better, and equal numbers tie.
// The five-high run has the places 5 4 3 2 A, as the card order does.
namespace cards {

using HandRank = std::uint32_t;

[[nodiscard]] constexpr int handRankCategory(HandRank rank) { return static_cast<int>(rank >> 20); }

// The strength of cards[0..count-1] (count 5..7, any order). Input that cannot come from a deck
// (a null pointer, count outside 5..7, a code outside 0..51 or a card given twice) returns 0,
// below every real hand. Pure and thread-safe; the lookup tables are built on the first call.
// Inline below: a call costs as much as a third of the work.
[[nodiscard]] HandRank handRank(const char* cards, int count);

// A set of cards that grows one card at a time, for loops that share most of their cards
// (a board, then each player's two cards on it). Sets are combined with +; the caller keeps
// them disjoint (no card twice) and at most seven cards.
class RankedCards {
public:
    constexpr RankedCards() = default;

    // One card; the code must be 0..51 (not checked here).
    [[nodiscard]] static RankedCards card(int code);
    // The card's rank without its suit: for sets that cannot hold a flush, where only ranks count.
    [[nodiscard]] static RankedCards rankOnly(int code);

    [[nodiscard]] constexpr RankedCards operator+(RankedCards other) const {
        return {m_sum + other.m_sum, m_suits | other.m_suits};
    }
    constexpr RankedCards& operator+=(RankedCards other) { return *this = *this + other; }

    // The strength of the set when it holds five to seven cards.
    [[nodiscard]] HandRank rank() const;

    // The batched form for enumeration: the strength of board + holes[i] into out[i] for every
    // i < count (each sum five to seven disjoint cards), the lookups of all of them under way together.
    static void ranksOn(RankedCards board, const RankedCards* holes, int count, HandRank* out);

private:
    constexpr RankedCards(std::uint64_t sum, std::uint64_t suits) : m_sum(sum), m_suits(suits) {}

    // Low 32 bits: the rank counts as two numbers (a weight per card of each rank), ranks
    // deuce..eight in bits 0..15 and nine..ace from bit 16; bits 32..47: four nibbles counting the cards of
    // each suit.
    std::uint64_t m_sum = 0;
    // Four 16-bit lanes, one per suit, a bit per rank (bit 0 deuce ... bit 12 ace).
    std::uint64_t m_suits = 0;
};

// ---- the lookups, inline; the tables and how they are built are in HandRank.cpp ----
namespace rank_detail {

inline constexpr int kHighShift = 16;  // the high ranks' number starts at this bit of the sum
inline constexpr std::uint32_t kLowMask = (1u << kHighShift) - 1;
inline constexpr std::uint64_t kNotACardBits = std::uint64_t{0xF} << 56;  // counts bytes that are no card

// The two words each byte value adds to a set (see RankedCards), side by side so one 16-byte add
// and one or take a card; a byte that is no card code adds only a count in bits 56..59.
struct alignas(16) CardWord {
    std::uint64_t sum = 0;
    std::uint64_t suits = 0;
};
using CardWords = std::array<CardWord, 256>;
extern const CardWords kCardWords;
// Two 64-bit lanes added or or-ed at once (GCC and Clang vector extension; SSE2 or NEON).
using Lanes = std::uint64_t __attribute__((vector_size(16)));

struct Tables {
    std::array<HandRank, 8192> flush{};             // by the flush suit's rank mask
    std::array<std::uint16_t, 43718> lowIndex{};    // by the low ranks' number
    std::array<std::uint32_t, 10552> highOffset{};  // by the high ranks' number
    std::array<HandRank, 76155> counts{};           // at highOffset + lowIndex
};
extern Tables g_tables;
extern std::atomic<bool> g_tablesReady;
void buildTables();

inline const Tables& tables() {
    if (!g_tablesReady.load(std::memory_order_acquire)) [[unlikely]] {
        buildTables();
    }
    return g_tables;
}

inline HandRank lookUp(const Tables& t, std::uint64_t sum, std::uint64_t suits) {
    // A suit nibble of five or more cards turns its top bit on when 3 is added (at most 7 + 3).
    const std::uint64_t flushNibble = ((sum >> 32) + 0x3333) & 0x8888;
    if (flushNibble != 0) {
        const int suit = __builtin_ctzll(flushNibble) / 4;
        return t.flush[(suits >> (16 * suit)) & 0x1FFF];
    }
    const auto key = static_cast<std::uint32_t>(sum);
    return t.counts[t.highOffset[key >> kHighShift] + t.lowIndex[key & kLowMask]];
}

inline HandRank rankOf(std::uint64_t sum, std::uint64_t suits) { return lookUp(tables(), sum, suits); }

}  // namespace rank_detail

inline HandRank handRank(const char* cards, int count) {
    if (cards == nullptr || count < 5 || count > 7) {
        return 0;
    }
    // Lane 0 the sum, lane 1 the suit bits: added, and or-ed. The two suit words differ exactly
    // when a card came twice (a carry).
    rank_detail::Lanes added = {0, 0};
    rank_detail::Lanes ored = {0, 0};
    for (int i = 0; i < count; ++i) {
        rank_detail::Lanes word;
        __builtin_memcpy(&word, &rank_detail::kCardWords[static_cast<unsigned char>(cards[i])], sizeof word);
        added += word;
        ored |= word;
    }
    if ((added[0] & rank_detail::kNotACardBits) != 0 || added[1] != ored[1]) {
        return 0;
    }
    return rank_detail::rankOf(added[0], ored[1]);
}

inline RankedCards RankedCards::card(int code) {
    const auto k = static_cast<unsigned char>(code);
    return {rank_detail::kCardWords[k].sum, rank_detail::kCardWords[k].suits};
}

inline RankedCards RankedCards::rankOnly(int code) {
    constexpr std::uint64_t kSuitCounters = std::uint64_t{0xFFFF} << 32;
    return {rank_detail::kCardWords[static_cast<unsigned char>(code)].sum & ~kSuitCounters, 0};
}

inline HandRank RankedCards::rank() const { return rank_detail::rankOf(m_sum, m_suits); }

inline void RankedCards::ranksOn(RankedCards board, const RankedCards* holes, int count, HandRank* out) {
    const rank_detail::Tables& t = rank_detail::tables();
    for (int i = 0; i < count; ++i) {
        const RankedCards set = board + holes[i];
        out[i] = rank_detail::lookUp(t, set.m_sum, set.m_suits);
    }
}

}  // namespace cards
