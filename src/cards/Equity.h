#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Exact all-in equity: every board that can still come is dealt once, so the figures are
// fractions of a whole number of boards, never samples. Pots are given as the settlement builds
// them (an amount and the hands that may win it), so side pots count for the hands they belong to.
namespace equity {

inline constexpr int kMaxHands = 9;
inline constexpr int kMaxPots = 9;
// One board's worth of a pot in shares: divisible by every number of hands that can split it
// (lcm of 1..9), so split pots stay whole numbers.
inline constexpr std::int64_t kShareUnits = 2520;

struct Pot {
    std::int64_t amount = 0;
    std::uint32_t eligible = 0;  // bit h: Spot::hands[h] may win this pot
};

struct Spot {
    std::vector<std::array<char, 2>> hands;  // the live hands' hole cards (1..9 hands)
    std::vector<char> board;                 // the cards already dealt: 0, 3, 4 or 5
    std::vector<char> dead;                  // cards out of the deck and known (folded, burnt, shown)
    // Empty: one pot of no chips that every hand may win (the percentages alone are wanted).
    std::vector<Pot> pots;
    // The house's fee on one award, when there is one; expectedChips is then what the settlement
    // would credit, and expectedGross stays the fee-free share.
    std::function<std::int64_t(std::int64_t award)> fee;
};

struct HandEquity {
    // Against every live hand: boards won alone, boards shared, and the share of the whole
    // pot in kShareUnits per board (a two-way tie is kShareUnits / 2).
    std::int64_t wins = 0;
    std::int64_t ties = 0;
    std::int64_t shareUnits = 0;
    double percent = 0;  // 100 * shareUnits / (boards * kShareUnits)
    // Per pot of the spot, the hand's share in kShareUnits per board.
    std::array<std::int64_t, kMaxPots> potShareUnits{};
    // Sum over the pots of amount * share: the chips the hand owns on average before the fee.
    double expectedGross = 0;
    // The average of what the settlement credits: per pot and board, amount / winners cut toward
    // zero, less the fee on that share. The chips to compare with what the hand was paid.
    double expectedChips = 0;
    // For each pot and number of winners w (index w - 1), the boards where the hand is one of them.
    std::array<std::array<std::int64_t, kMaxHands>, kMaxPots> potWins{};
};

struct Result {
    bool ok = false;
    std::string error;        // why the spot was refused when not ok
    std::int64_t boards = 0;  // boards dealt out (1 when the board is complete)
    std::vector<HandEquity> hands;
    double expectedFees = 0;        // the house's average take over all pots
    double expectedRemainders = 0;  // odd chips of split pots, paid to nobody, on average
};

// Deals out every remaining board. Refuses (ok false, error set) a spot with no hand or more
// than kMaxHands, more than kMaxPots pots, a board of 1 or 2 cards, a card outside 0..51 or
// given twice, a negative amount, or a pot nobody (or a hand that does not exist) may win.
// Pure: safe on any thread. Nine hands before the flop (278,256 boards) take a few milliseconds.
// Spots met before come from the game's memo (suits renamed alike count the same), which keeps
// at most EquityMemo::kDefaultBudgetBytes; the figures are those of dealing every board.
[[nodiscard]] Result compute(const Spot& spot);

class EquityMemo;
// The same with a memo of the caller's (nullptr: every board dealt, nothing kept).
[[nodiscard]] Result compute(const Spot& spot, EquityMemo* memo);

}  // namespace equity
