#pragma once

// Texts of the screens the desktop edition shows in place of the phone's services, in the game's
// sixteen languages (Localisation.h order; an index outside 0..15 is English): the hand-rankings
// screen that stands for the rules web page, and the shop's and the special offer's word that no
// chips are sold.

// The hand categories from the strongest down, as the hand-rankings screen lists them.
inline constexpr int kHandCategoryCount = 10;

// The screen's title ("Hand Rankings").
[[nodiscard]] const char* handRankingsTitle(int language);
// The name of a category, 0 the royal flush ... 9 high card; "" for one out of range.
[[nodiscard]] const char* handCategoryName(int category, int language);
// Two lines: no chip packs are sold in this edition, and where chips come from instead.
[[nodiscard]] const char* noChipSalesText(int language);
