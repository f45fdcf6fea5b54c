#pragma once

// Chip amounts as the player reads them. Amounts of 999999999999999 and more show as that number.

inline constexpr long long kLargestShownAmount = 999999999999999LL;

// "1,234,567": thousands separators; out holds at least 24 bytes. Returns the characters written.
int Get_CommaNumber(long long amount, char* out);

// "1K", "400M", "5B": the amount cut toward zero to its unit by its digit count; always writes
// 20 bytes into out, so out holds at least 20. Returns 0.
int Get_UnitNumber(long long amount, char* out);
