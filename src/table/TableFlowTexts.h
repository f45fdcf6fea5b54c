#pragma once

#include <string>

// The texts of the table's flow controls (the leave question and the top-up) in the game's
// sixteen languages.

enum class FlowText {
    LeaveWithChips,  // leaving in a hand with chips in the pot: one %s, the chips
    LeaveInHand,     // ... with none in it yet
    Leave,           // ... and its two answers
    Stay,            //
    TopUpQuestion,   // the stack fell below the buy-in: one %s, the stack it would come to
    TopUp,           // ... and its two answers
    ToLobby,         //
    Count
};

inline constexpr int kFlowTextCount = static_cast<int>(FlowText::Count);

// The text in the current language (ex_cLanguage; English outside 0..15).
[[nodiscard]] const char* flowText(FlowText text);
// The text in the current language with its %s replaced by value (the text as it is without one).
[[nodiscard]] std::string flowTextWith(FlowText text, const std::string& value);
// The text in a given language (English outside 0..15); "" for an unknown text.
[[nodiscard]] const char* flowTextIn(int language, FlowText text);
