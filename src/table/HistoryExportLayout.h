#pragma once

#include <string>
#include <vector>

#include "table/HistoryExportReader.h"

// A hand read back from our history, written in the text layout of the big online room that
// tracking tools read (docs/hand-history.md). exportHistoryFiles calls it for every hand.
namespace history {

// The layout's name for the best hand of the cards: "a pair of Kings", "two pair, Aces and Tens",
// "a straight, Nine to King", "high card Ace". Empty for fewer than five valid cards.
[[nodiscard]] std::string pokerStarsHandName(const std::vector<int>& cards);

// One hand in that layout, ending with the blank lines that separate hands.
[[nodiscard]] std::string exportPokerStars(const RecordedHand& hand);

}  // namespace history
