#pragma once

#include <string>

#include "cards/HandReading.h"

// The hand helper's texts in the game's sixteen languages (Localisation.h order): the name of
// the player's hand ("Pair of Kings", "Straight, Nine to King", "Ace King suited") and the
// count of his outs. An index outside 0..15 is English.

[[nodiscard]] std::string handName(const cards::HandReading& hand, int language);
[[nodiscard]] std::string outsText(int outs, int language);
// An all-in equity in percent (0..100) as the table shows it beside a seat: "42.5%".
[[nodiscard]] std::string equityText(double percent);
// The name of a hand category (the evaluator's, 0 high card ... 9 royal straight flush) as the
// showdown's bubble shows it: English is the evaluator's label exactly ("Three Card"); "" for a
// category out of range. The hand history keeps the English label whatever the language.
[[nodiscard]] std::string showdownLabel(int category, int language);
