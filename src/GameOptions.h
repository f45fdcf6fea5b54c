#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/RunOptions.h"
#include "sim/TableSimulation.h"

// Everything the command line can say: the game's options, the simulation's and the engine's.
struct GameOptions {
    bool version = false;
    bool help = false;
    std::string dataDir;
    std::string scene;  // a name of directScreens() (shell/ScreenRegistry.h) or empty for the start screen
    int stakeRow = 0;
    std::string historyFile;
    std::string language;  // --lang: the language tag the host reports instead of the locale's
    std::string country;   // --country: the country code the host reports instead of the locale's
    // --more-feed: the more-games feed's address ("off": none); unset: the maker's feed in a
    // window, none in a headless run (tests and simulations never reach the network unasked).
    std::optional<std::string> moreFeed;
    std::string installedFile;  // --installed: the packages the desktop reports installed
    std::string crossList;      // --cross-list: the promotion list the desktop fills (docs/feeds.md)
    // --store sandbox: the desktop's sandbox store, which gives every chip pack for free (tests);
    // the edition itself sells no chips.
    bool sandboxStore = false;
    bool simulate = false;
    SimulationOptions simulation;
    engine::RunOptions engine;
};

// Reads a whole command line (without the program name). On an unknown option, a missing value
// or a bad value, error says which and the result is false. --seed seeds the engine and the
// simulated player; --simulate runs headless.
[[nodiscard]] bool parseGameOptions(const std::vector<std::string>& args, GameOptions& options,
                                    std::string& error);

// The maker's more-games feed, fetched in a window when --more-feed does not say otherwise.
inline constexpr const char* kDefaultMoreFeed = "https://cdn.norvela.com/more/zentavo.json";

// The more-games feed a run fetches, from --more-feed and the run's kind; empty: none.
[[nodiscard]] std::string moreFeedAddress(const GameOptions& options);

// What --help prints: every option, from the same table the parser reads.
[[nodiscard]] std::string gameOptionsHelp();
