#pragma once

// The words of the options' table-controls group, in the game's sixteen languages (the order of
// app/Localisation.h; ex_cLanguage picks the current one).
enum class TableControlText {
    AidsTab,           // the second page's two tabs: the aids, and the table controls
    TableControlsTab,  //
    All,               // the one switch over every table control
    StandardRaises,
    ExactChips,
    PotOdds,
    WinnerLine,
    RealPause,
    TopUp,
    TurnClock,
    Count
};

inline constexpr int kTableControlTextCount = static_cast<int>(TableControlText::Count);

// The text in the current language (English outside 0..15).
[[nodiscard]] const char* tableControlText(TableControlText text);
// The text in a given language (English outside 0..15).
[[nodiscard]] const char* tableControlTextIn(int language, TableControlText text);
