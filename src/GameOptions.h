#pragma once

#include <string>
#include <vector>

#include "engine/RunOptions.h"
#include "sim/TableSimulation.h"

// Everything the command line can say: the game's options, the simulation's and the engine's.
struct GameOptions {
    bool version = false;
    bool help = false;
    std::string dataDir;
    std::string scene;  // "lobby", "bonus", "allin", "table5", "table9" or empty for the start screen
    int stakeRow = 0;
    std::string historyFile;
    std::string language;  // --lang: the language tag the host reports instead of the locale's
    std::string country;   // --country: the country code the host reports instead of the locale's
    bool simulate = false;
    SimulationOptions simulation;
    engine::RunOptions engine;
};

// Reads a whole command line (without the program name). On an unknown option, a missing value
// or a bad value, error says which and the result is false. --seed seeds the engine and the
// simulated player; --simulate runs headless.
[[nodiscard]] bool parseGameOptions(const std::vector<std::string>& args, GameOptions& options,
                                    std::string& error);

// What --help prints: every option, from the same table the parser reads.
[[nodiscard]] std::string gameOptionsHelp();
