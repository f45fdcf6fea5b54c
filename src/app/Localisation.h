#pragma once

// The game's sixteen languages: the language chosen from the device's tag, the ten messages per
// language (ex_cLangDesc, declared with the player state) and the device's country for the flag.

inline constexpr int kLanguageCount = 16;
inline constexpr int kMessagesPerLanguage = 10;
inline constexpr int kLanguageEnglish = 1;

// The row of a language in a table of texts, one row per language: English for one out of range.
[[nodiscard]] constexpr int languageRow(int language) {
    return language >= 0 && language < kLanguageCount ? language : kLanguageEnglish;
}

// The text of a column in such a table; "" for a column out of range.
template <int Columns>
[[nodiscard]] const char* textInLanguage(const char* const (&table)[kLanguageCount][Columns], int language,
                                         int column) {
    return column >= 0 && column < Columns ? table[languageRow(language)][column] : "";
}

// Message numbers within a language's row.
inline constexpr int kMessageSpecialOffer = 0;
inline constexpr int kMessageChipPurchase = 1;
inline constexpr int kMessageSearchingTable = 2;
inline constexpr int kMessageNotEnoughChips = 3;
inline constexpr int kMessageFreeChipsReceived = 4;
inline constexpr int kMessageQuitQuestion = 5;
inline constexpr int kMessageNotEnoughBuyIn = 6;
inline constexpr int kMessageRatingRequest = 7;
inline constexpr int kMessageLuckyEverySeven = 8;
inline constexpr int kMessageStartAfterFive = 9;

// The text of a message in the current language (ex_cLanguage); "" for an unknown message.
[[nodiscard]] const char* languageMessage(int message);

// The language index for a device language tag: decided by its first two characters, case
// sensitive ("zh" also looks at the region); English for anything unknown or empty.
[[nodiscard]] int languageFromDeviceTag(const char* tag);

// True when the tag names one of the sixteen ("en-GB" too), false for any other ("ar").
[[nodiscard]] bool isGameLanguageTag(const char* tag);
// The language index for a tag the host reported; a non-empty tag of a language the game does not
// have is logged once per tag, as it is shown in English.
[[nodiscard]] int languageForReportedTag(const char* tag);

// True for 1 to 3 ASCII letters: the only country codes that may name a flag picture.
[[nodiscard]] bool isSafeCountryCode(const char* country);

// The one way the language changes: ex_cLanguage (English for an index outside 0..15) and the
// engine's language of pictures (engine/Assets.h) with it.
void applyLanguage(int index);

// Sets the language (applyLanguage) and, when a valid country code is given,
// the player's flag code; then empties the host message queue but for its newest sign-in message.
void setLanguage(char index, char* country);

// The statistics screen's own texts, in every language (statsText).
enum class StatsText {
    Title,
    AllStakes,
    Blinds,
    HandsPlayed,
    HandsWon,
    NetChips,
    Vpip,
    Pfr,
    Aggression,
    WentToShowdown,
    WonAtShowdown,
    BiggestPot,
    LongestRun,
    AllinLuck,
    MiniGamePrizes,
    DailyBonuses,
    BankrollPlot,
    Reset,
    ResetQuestion,
    NoHands,
};
inline constexpr int kStatsTextCount = 20;

// The text in the current language (ex_cLanguage; English for an index outside 0..15).
[[nodiscard]] const char* statsText(StatsText text);
