#pragma once

#include <string>

// Chip amounts as the player reads them. Amounts of 999999999999999 and more show as that number.

inline constexpr long long kLargestShownAmount = 999999999999999LL;

// "1,234,567": thousands separators; out holds at least 24 bytes. Returns the characters written.
int Get_CommaNumber(long long amount, char* out);

// "1K", "400M", "5B": the amount cut toward zero to its unit by its digit count; always writes
// 20 bytes into out, so out holds at least 20. Returns 0.
int Get_UnitNumber(long long amount, char* out);

// "1,906", "1.906", "1 906": the amount in full with the separators of a language (an index of
// Localisation.h; English for one out of range). Hindi groups lakhs ("12,34,567"); Spanish leaves
// four digits ungrouped ("1906").
[[nodiscard]] std::string languageNumber(long long amount, int language);

// The exact-chips aid's notation for a place that holds at most mostDigits digits: the amount in
// full with the language's separators when it fits, otherwise one decimal with the unit, cut toward
// zero like the book's units ("12.3K", German "12,3K").
[[nodiscard]] std::string exactChipsNumber(long long amount, int language, int mostDigits);
