#pragma once

// The player's state: plain globals that every screen reads and writes on the main thread, grouped
// by the save file that keeps them. Chip amounts are signed 64-bit.

#include <cstdint>
#include <string>

#include "app/PopupKind.h"

// ---- "zentavoMoney.dat" (8 bytes) ----
extern std::int64_t ex_lMyMoney;  // the bankroll, chips not on a table; 1000 for a new player
inline constexpr std::int64_t kNewPlayerBankroll = 1000;

// ---- "zentavo.dat" (8 bytes) ----
// Settings and counters, one signed byte each; see the kInfo... indexes below.
extern std::int8_t ex_cInfo[8];

inline constexpr int kInfoSound = 1;          // 1 = music and effects play; options popup
inline constexpr int kInfoHandsPlayed = 2;    // 0..100, stops at 100; table hand set-up, lobby
inline constexpr int kInfoRatingStage = 3;    // 0 not asked, 1 declined once, 2 finished; lobby
inline constexpr int kInfoGrade = 4;          // 0..2, stake block of the lobby; check_level
inline constexpr int kInfoHandsWon = 5;       // wraps at 8 bits; table showdown
inline constexpr int kInfoStakePosition = 7;  // 10..100 slider position, 0 = never set; lobby

// ---- "zentavoTime.dat" (14 bytes: these 12 and two reserved zero bytes) ----
// Bytes 0-3: "MMDD" (ASCII, no terminator) of the day the daily bonus was last offered;
// bytes 4-11: start of the lobby's bonus cool-down, seconds since 1970 (little-endian), 0 = none.
extern char ex_cTimeInfo[12];

// ---- "zentavoHands.dat" (16 bytes) ----
// The next hand and table numbers, reserved ahead in blocks; see HandCounter. Numbers are unique
// across tables and runs, starting at 1. The file is read at the first call or at start-up.
[[nodiscard]] std::int64_t takeHandNumber();
[[nodiscard]] std::int64_t takeTableNumber();
// Writes the exact next numbers at a clean end, so that the rest of a reserved block is not
// skipped; false when the file cannot be written (numbers then still never repeat).
bool saveHandNumbers();

// ---- "zentavoStats.dat" ----
// The player's statistics per stakes row and in total, and the bankroll after each of the last
// hands; see PlayerStats. Made on the first call, in the folder the save files are in then.
class PlayerStats;
[[nodiscard]] PlayerStats& playerStats();
// Writes the statistics and the all-in luck that are not on disk yet (they go a block of hands at
// a time): when a table ends and when the run ends or goes to the background.
void savePlayerFigures();

// ---- "zentavoUuid.dat" (38 bytes) ----
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", its terminator and one more 0; first byte 0 = no id.
// The last 12 characters (offset 24) are the player id shown in the options and sent to the host.
extern char ex_szUuid[38];

// ---- constants ----
extern const std::int64_t ex_lGradeMoney[2];  // bankroll bounds of grades 1 and 2: 800000, 200000000

// ---- transient: host news and one-shot marks between screens (not saved) ----
extern std::int64_t ex_lCloudMoney;      // bankroll reported by the host; the lobby adopts a larger one
extern std::int8_t ex_cCharge;           // 1 after a purchase was credited; cleared by the lobby
extern std::int32_t ex_nRewardMoney;     // last reward credited by the host; cleared by the lobby
extern char ex_szChargeMoney[6][16];     // display prices of the six chip packs, from the host's store
extern std::int8_t ex_cLogin;            // 1 while the host reports the player signed in
extern std::int8_t ex_cLanguage;         // language index 0..15, 1 = English until the host reports one
extern char ex_szMyFlag[4];              // device country code for the player's flag, up to 3 letters
extern char ex_cMsg[2];                  // last host message taken: code (103 at start), value
extern std::int8_t ex_bYouTubeShow;      // 1 = the video channel link is shown, 0 = the social page
extern std::int8_t ex_cPopupType;        // PopupKind open, 0 = none (screens behind ignore touches)
extern std::int8_t ex_bFreeCharge;       // free chips were granted; the lobby says so once
extern std::int8_t ex_bTableSetting;     // a table sent the player back for lack of buy-in
extern std::int32_t ex_nBuyinViewCount;  // times the lobby said "Not enough 'Buy-in'." this run
extern std::int32_t ex_nMaxPlayer;       // seats of the table being entered, 5 or 9; set by the lobby
extern std::int64_t ex_lMyInGameMoney;   // the player's table stack
extern std::int64_t ex_lSmallBlindBet;   // stakes of the chosen table, set by the lobby
extern std::int64_t ex_lBigBlindBet;
extern std::int64_t ex_lMinBet;  // least buy-in of the table
extern std::int64_t ex_lMaxBet;  // largest buy-in of the table

// ---- table data ----
extern const std::int64_t ex_lBetInfo[30][4];    // stakes rows: small blind, big blind, min and max buy-in
extern const char* const ex_szOtherName[60];     // computer players' names, by name index
extern const char* const ex_szOtherCountry[31];  // computer players' flag countries

// ---- texts (defined with the localisation) ----
extern const char* const ex_szLanguageCountry[16];  // picture code per language index ("ko", "en", ...)
extern const char* const ex_cLangDesc[160];         // message m of language L at 10 * L + m

// Full paths of the save files, built on the first read of each.
extern std::string g_strInfoName;
extern std::string g_strTimeInfoName;
extern std::string g_strMoneyInfoName;
extern std::string g_strUuidInfoName;
extern std::string g_strHandsInfoName;

// Each read or write returns false when its file cannot be read or written, and then changes
// nothing; a failed write is reported (SaveTrouble.h). Each read takes a file as its reader in
// SaveReaders.h does, and one it refuses (an empty file too) is kept aside and counts as missing.
// A write before the first read of its file has no path and fails.
bool infoRead();
bool infoWrite();
bool timeInfoRead();
bool timeInfoWrite();
// A file the game would not write (another length than 8 bytes, a bankroll below 0) is kept aside
// as damaged and counts as missing. One that is there but cannot be read (no permission, a folder
// or pipe in its place) is logged once and kept: from then on this run, moneyInfoWrite leaves it
// alone and returns false, and bankrollKnown() is false.
bool moneyInfoRead();
bool moneyInfoWrite();  // tells the host the new bankroll after a successful write
// False while the money file is there but could not be read: the bankroll in memory is then only a
// stand-in, and nothing may be bought in or changed on the strength of it.
[[nodiscard]] bool bankrollKnown();
// Whether the money file holds ex_lMyMoney as far as this run knows (read or written there, and
// no failed write since): a stack record may then name the money file's bankroll.
[[nodiscard]] bool moneyFileHoldsBankroll();
bool uuidInforead();
bool uuidInfoWrite();  // makes and stores a new id

// Writes a new 36-character id and its terminator into out (at least 37 bytes); returns 1.
int M_Create_UUID(char* out);

// Recomputes the grade from the bankroll and saves "zentavo.dat" when it changed.
void check_level();
// The grade a bankroll earns: 0, 1 or 2.
[[nodiscard]] int gradeForBankroll(std::int64_t bankroll);

// The start-up load. First removes the temporary files that saves cut short by a crash left
// behind; then each file is read, or its defaults written when it cannot be read (an unreadable
// money or hands file excepted: it is kept as it is). An id file without a whole id gets a new
// one. The time file is left to the logo screen.
void loadPlayerState();

// Puts every global of this header back to its value at start, forgets the file paths and drops
// the hand counter unsaved, as a crash would (tests).
void resetPlayerState();
