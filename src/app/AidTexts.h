#pragma once

#include <string>

// The texts of the player's aids (the settings panel, the misclick questions and the keyboard
// line) in the game's sixteen languages, kept apart from the ten messages of each language.

enum class AidText {
    MoreSettings,      // the options button and the panel's title
    HandHelper,        // the four aids, as the panel names them
    FourColourDeck,    //
    GameSpeed,         //
    MisclickGuard,     //
    CheckInstead,      // a fold while checking is free
    CheckButton,       // ... and its two answers
    FoldAnyway,        //
    AllInQuestion,     // a slider all-in: one %s, the chips
    Confirm,           // ... and its two answers
    Cancel,            //
    KeyboardHelp,      // the table's keys on a desktop
    SharpOpponents,    // the opponent level's row, its switch on and off (the book's players)
    ClassicOpponents,  //
    Count
};

inline constexpr int kAidTextCount = static_cast<int>(AidText::Count);

// The text in the current language (ex_cLanguage; English outside 0..15).
[[nodiscard]] const char* aidText(AidText text);
// The text in the current language with its %s replaced by value (the text as it is without one).
[[nodiscard]] std::string aidTextWith(AidText text, const std::string& value);
// The text in a given language (English outside 0..15); "" for an unknown text.
[[nodiscard]] const char* aidTextIn(int language, AidText text);
