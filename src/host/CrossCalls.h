#pragma once

#include <string>
#include <string_view>

// The settings keys of the promotion list. The host side fills the list and the game walks it;
// both reach the same settings store.
inline constexpr const char* kCrossOnKey = "CDN_CROSS_ON";            // bool: a promotion sequence is pending
inline constexpr const char* kCrossCountKey = "CDN_CROSS_CNT";        // int: promotions in the list
inline constexpr const char* kCrossIndexKey = "CDN_CROSS_IDX";        // int: the next promotion to show
inline constexpr const char* kCrossUrlKey = "CDN_CROSS_URL";          // + index: the picture's address
inline constexpr const char* kCrossPackageKey = "CDN_CROSS_PACKAGE";  // + index: its store identifier
inline constexpr const char* kCrossStartsKey = "CDN_CROSS_PLCNT";     // int: starts of the game
inline constexpr const char* kCrossCountryKey = "CDN_CROSS_COUNTRY";  // the device's country
inline constexpr const char* kCrossLanguageKey = "CDN_CROSS_LANG";    // the device's language
// The file names of the pictures the host side fetched itself, joined by "/" (a DownloadRecord):
// the only promotion pictures the game ever deletes.
inline constexpr const char* kCrossFetchedKey = "CDN_CROSS_FETCHED";
// What an unset address or identifier reads as.
inline constexpr std::string_view kCrossUnset = "empty";

// The key of promotion i's picture address and store identifier: the key name and i in decimal.
[[nodiscard]] std::string crossUrlKey(int index);
[[nodiscard]] std::string crossPackageKey(int index);

// The game's calls to the phone's cross-promotion helper class. Each looks its method up on the
// current host bridge and does nothing (or gives an empty text) when the host lacks it.
[[nodiscard]] std::string cross_getDeviceCountry();
[[nodiscard]] std::string cross_getDeviceLanguage();
// Opens a promoted game's store page; the lobby passes kind 4.
void cross_goMarketApp(int kind, const std::string& package);
void cross_sendAnalytics(const std::string& event, const std::string& record);
