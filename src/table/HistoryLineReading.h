#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "table/HistoryExportReader.h"

// The pieces of the game's history lines the reader takes apart (docs/hand-history.md): numbers,
// card lists, the header's time, the player a line begins with, and the lines themselves, read
// with a cap. Only HistoryExportReader.cpp calls them.
namespace history {

// The header's year, month, day, hour, minute and second make a time a clock can show.
[[nodiscard]] bool wallTime(const int (&date)[6]);

// A whole non-negative number, nothing around it.
[[nodiscard]] bool readNumber(std::string_view text, std::int64_t& value);

// "[Ah Kd 2c]" into codes; false on anything else.
[[nodiscard]] bool readCards(std::string_view text, std::vector<int>& codes);

// The player whose name starts the line and is followed by tail; the longest name wins, as
// "Aiden #4" also starts with "Aiden". -1 for none; rest is the text after tail.
[[nodiscard]] int playerAt(const RecordedHand& hand, std::string_view line, std::string_view tail,
                           std::string_view& rest);

// How a line of the text came out: read whole, the end of the text, or longer than a history
// line can be.
enum class LineRead { Line, End, TooLong };

// The next line without its newline, read straight from the buffer so that an endless line
// stops at kLongestHistoryLine instead of filling the memory.
[[nodiscard]] LineRead nextLine(std::streambuf& buffer, std::string& text);

}  // namespace history
