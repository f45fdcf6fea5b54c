#pragma once

#include <optional>
#include <string>

#include "cards/HandEvaluator.h"

// A deliberately plain evaluator written step by step from the game's rules (sort, counts, the
// checks from straight flush down to high card, the window run test). It is slow and only here
// to check the fast evaluator against.
namespace reference {

// Same contract as Get_PokerHands for valid input (count 1..7, distinct codes 0..51).
char evaluate(const char* cards, int count, char* out);
// The window run test on m cards of distinct ranks sorted by rank index.
bool runTest(const char* sorted, int m, char* out);
// Category first, then the five places by rank strength; 0 a better, 1 b better, 2 equal.
char compare(const _stPokerHand& a, const _stPokerHand& b);

// Evaluates cards[0..count-1] with both evaluators and returns what differs: category, the rank
// strengths of the written places, a written card not in the input or written twice, an
// unwritten place touched, the input changed, or (flushes) a card of the wrong suit.
// Empty when they agree; the results go to fast and slow when given.
std::optional<std::string> checkAgainstFast(const char* cards, int count, _stPokerHand* fast = nullptr,
                                            _stPokerHand* slow = nullptr);

}  // namespace reference
