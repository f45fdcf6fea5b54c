#pragma once

#include <cstdint>
#include <string>

// The table captions' words in the game's sixteen languages (rows as in app/Localisation.h): the
// pot-odds line over the player's buttons and the award's caption. Patterns hold {name}, {names},
// {amount}, {from}, {number}, {hand}, {pot}, {call} and {need}.
enum class CaptionText {
    PotOdds,     // "Pot {pot} · to call {call} · you need {need} %"
    Wins,        // "{name} wins {amount}"
    WinsFrom,    // "{name} wins {from}: {amount}"
    YouWin,      // "You win {amount}"
    YouWinFrom,  // "You win {from}: {amount}"
    Split,       // "{names} split {amount}"
    SplitFrom,   // "{names} split {from}: {amount}"
    WithHand,    // "with {hand}"
    MainPot,     // "the main pot"
    SidePot,     // "side pot {number}"
    You,         // the player among the names of a split
    And,         // between the last two names
};
inline constexpr int kCaptionTextCount = 12;

// The pattern in a language (0..15; English outside).
[[nodiscard]] const char* captionText(CaptionText text, int language);

// "Pot 120 · to call 40 · you need 25 %": need is call / (pot + call), to the nearest percent.
[[nodiscard]] std::string potOddsLine(std::int64_t pot, std::int64_t call, int language);

// A pattern with its {key}s replaced.
[[nodiscard]] std::string fillCaption(std::string pattern, const std::string& key, const std::string& value);
