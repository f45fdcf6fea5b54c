#pragma once

// What the player is told when his save folder is in another copy's hands, when his chips cannot
// be read or saved, in the game's sixteen languages: kept apart from the ten messages of each
// language, as the aids' texts are.

enum class SaveTroubleText {
    AlreadyRunning,      // a second copy of the game found the save folder in use
    BankrollUnreadable,  // the lobby's table board while the money file cannot be read
    SaveFailed,          // the notice of the first failed save of a run
    Ok,                  // the caption of the already-running message's button
    Count
};

inline constexpr int kSaveTroubleTextCount = static_cast<int>(SaveTroubleText::Count);

// The text in the current language (ex_cLanguage; English outside 0..15).
[[nodiscard]] const char* saveTroubleText(SaveTroubleText text);
// The text in a given language (English outside 0..15); "" for an unknown text.
[[nodiscard]] const char* saveTroubleTextIn(int language, SaveTroubleText text);
