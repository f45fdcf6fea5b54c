#pragma once

// Reading the more-games feed: the maker's JSON document of the screen's pictures and its games,
// each game with the countries it is shown in. MoreManager reads each feed it fetches through
// here; the reading touches no file and no network.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/MoreEntryList.h"

// The share of first checks that show the screen, in percent, when the feed names none.
inline constexpr std::int16_t kMoreDefaultRate = 10;

// What the host asked for with the feed.
struct MoreFeedRequest {
    bool ios = false;  // the iOS keys and identifiers; else Android's
    std::int8_t layout = 0;
    std::string imageExtension = ".webp";  // added to every picture address
    std::string ownId;                     // this game, never listed
    std::string country;                   // the device's; empty: only open games are listed
};

// A feed document, read as far as it can be used. Reading stops at the first fault that leaves
// the screen without its frame (not a JSON object, a feed that denies this game, a slot without
// a usable picture): what came before it is kept, since those pictures are still worth caching.
struct MoreFeedContents {
    std::optional<std::int16_t> rate;       // 0..100; none: the feed is not for this game at all
    std::vector<std::string> slotPictures;  // slot 0 onwards, up to the first without a usable one
    std::vector<_IconInfo> games;           // only with all six slots; imagePath: the address
};

// Reads a feed for the request. Only pictures whose last path component is a safe cache file name
// are kept, and at most maxGames games. One log line per fault.
[[nodiscard]] MoreFeedContents readMoreFeed(const std::string& body, const MoreFeedRequest& request,
                                            std::size_t maxGames);

// Whether two texts of the feed (identifiers, country codes, its words) are equal, letter case aside.
[[nodiscard]] bool feedTextEquals(std::string_view a, std::string_view b);
