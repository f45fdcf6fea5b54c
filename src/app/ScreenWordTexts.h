#pragma once

// The short words the game's own code writes on its screens, beside the pictures' captions: the
// player's seat name, the seats' action bubbles, the top bar's stakes word, the shop's buttons and
// the options page's player number and version, in the game's sixteen languages.

enum class ScreenWord {
    You,      // the player's name on his seat
    Fold,     // the action bubbles: an action, then " : " and its chips where it has some
    Check,    //
    Call,     //
    Bet,      //
    Raise,    //
    AllIn,    //
    Stakes,   // the top bar's word when the stakes box is touched
    Buy,      // a shop button whose price the store has not told
    Free,     // a price of nothing, as the desktop's sandbox store gives it
    UserId,   // the options page: one %s, the player's number
    Version,  // ... and one %s, the version
    Count
};

inline constexpr int kScreenWordCount = static_cast<int>(ScreenWord::Count);

// The word in the current language (ex_cLanguage; English outside 0..15).
[[nodiscard]] const char* screenWord(ScreenWord word);
// The word in a given language (English outside 0..15); "" for an unknown word.
[[nodiscard]] const char* screenWordIn(int language, ScreenWord word);
