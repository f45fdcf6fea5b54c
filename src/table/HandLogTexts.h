#pragma once

// The hand log's own words, in the game's sixteen languages (ex_cLanguage picks the row, as for
// the message table of app/Localisation.h).
enum class HandLogText {
    Title,
    Empty,  // the list before the first hand
    Board,
    Pot,
    Luck,
    Verified,     // one line on the deck commitment: sealed before the deal, and the check passed
    NotVerified,  // ... and the check failed
    Commitment,
    Deal,
    Flop,
    Turn,
    River,
    Showdown,
    Awards,
    Fold,
    Check,
    Call,
    Bet,
    RaiseTo,
    AllIn,
};
inline constexpr int kHandLogTextCount = 20;

// The text in the current language; English for a language outside the table.
[[nodiscard]] const char* handLogText(HandLogText text);
// The text in a given language (0..15), for the tests that check every row.
[[nodiscard]] const char* handLogText(HandLogText text, int language);
