#pragma once

// The captions of the raise panel's preset buttons, in every language.
enum class RaisePresetText {
    MinRaise,
    TwoAndAHalfBlinds,  // the opening preset before the flop
    HalfPot,            // ... and after it
    ThreeQuarterPot,
    Pot,
    AllIn,
    Count
};
inline constexpr int kRaisePresetTextCount = static_cast<int>(RaisePresetText::Count);

// The caption in a language (English outside 0..15).
[[nodiscard]] const char* raisePresetTextIn(int language, RaisePresetText text);
// ... in the current language (ex_cLanguage).
[[nodiscard]] const char* raisePresetText(RaisePresetText text);
