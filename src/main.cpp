#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Version.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/AppIdentity.h"
#include "engine/DemoScene.h"
#include "engine/FileSystem.h"
#include "engine/RunOptions.h"
#include "engine/backend/GameRunner.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "table/HandHistory.h"
#include "table/TableSetup.h"
#include "table/TableSimulation.h"
#include "table/Zentavo5Layer.h"
#include "table/Zentavo9Layer.h"

namespace {

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: zentavo [options]\n"
                 "  --version        print the version and exit\n"
                 "  --data-dir DIR   keep the save files in DIR instead of %s\n"
                 "  --scene NAME     start at a screen: table5 or table9 (a table of 5 or 9 seats)\n"
                 "  --stake-row R    stakes row 0..29 of the table opened with --scene (default 0)\n"
                 "  --hand-history FILE  append every finished hand to FILE\n"
                 "  --simulate       play headless hands with a simulated player and report the books:\n"
                 "      --seats 5|9  the table (default 9)     --hands N   hands to settle (default 100)\n"
                 "      --report FILE  write the report as JSON (it is printed too)\n"
                 "  --help           print this help\n"
                 "%s",
                 engine::defaultWritablePath().c_str(), engine::runOptionsHelp());
}

// Opens a table as the lobby would: the stakes of the row, and the buy-in from the bankroll.
std::unique_ptr<engine::Scene> openTable(int seats, int row, const TableServices& services) {
    applyStakes(row);
    ex_nMaxPlayer = seats;
    buyIn();
    return seats == 5 ? Zentavo5Layer::createScene(services) : Zentavo9Layer::createScene(services);
}

[[nodiscard]] bool parseNumber(const std::string& text, int low, int high, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setAppIdentity({.name = "zentavo",
                            .userAgent = "Zentavo",
                            .settingsFormat = "zentavo-settings",
                            .windowTitle = "Zentavo"});
    std::string dataDir;
    std::string scene;
    std::string historyFile;
    int stakeRow = 0;
    bool simulate = false;
    SimulationOptions simulation;
    std::vector<std::string> engineArgs;  // everything else goes to the engine's own parser
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--version") {
            std::printf("zentavo %s\n", kZentavoVersion);
            return 0;
        }
        if (option == "--help" || option == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (option == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
            continue;
        }
        if (option == "--scene" && i + 1 < argc) {
            scene = argv[++i];
            if (scene != "table5" && scene != "table9") {
                std::fprintf(stderr, "zentavo: unknown scene '%s' (table5 or table9)\n", scene.c_str());
                return 2;
            }
            continue;
        }
        if (option == "--stake-row" && i + 1 < argc) {
            if (!parseNumber(argv[++i], 0, 29, stakeRow)) {
                std::fprintf(stderr, "zentavo: --stake-row takes a row from 0 to 29\n");
                return 2;
            }
            continue;
        }
        if (option == "--hand-history" && i + 1 < argc) {
            historyFile = argv[++i];
            continue;
        }
        if (option == "--simulate") {
            simulate = true;
            continue;
        }
        if (option == "--seats" && i + 1 < argc) {
            if (!parseNumber(argv[++i], 5, 9, simulation.seats) ||
                (simulation.seats != 5 && simulation.seats != 9)) {
                std::fprintf(stderr, "zentavo: --seats takes 5 or 9\n");
                return 2;
            }
            continue;
        }
        if (option == "--hands" && i + 1 < argc) {
            int hands = 0;
            if (!parseNumber(argv[++i], 1, 100000000, hands)) {
                std::fprintf(stderr, "zentavo: --hands takes a number of hands from 1\n");
                return 2;
            }
            simulation.hands = hands;
            continue;
        }
        if (option == "--report" && i + 1 < argc) {
            simulation.reportFile = argv[++i];
            continue;
        }
        if (option == "--seed" && i + 1 < argc) {
            // The engine seeds its generator with it; the simulated player takes it too.
            int seed = 0;
            if (parseNumber(argv[i + 1], 0, 2147483647, seed)) {
                simulation.seed = static_cast<std::uint32_t>(seed);
            }
        }
        engineArgs.push_back(option);
    }
    if (simulate) {
        engineArgs.emplace_back("--headless");
    }
    engine::RunOptions options;
    if (std::string error; !options.parse(engineArgs, error)) {
        std::fprintf(stderr, "zentavo: %s\n", error.c_str());
        printUsage(stderr);
        return 2;
    }

    if (!dataDir.empty()) {
        engine::setWritablePath(dataDir);
    }
    if (!engine::makeDirectories(engine::writablePath())) {
        std::fprintf(stderr, "zentavo: cannot use the data folder %s\n", engine::writablePath().c_str());
        return 1;
    }

    host::DesktopHost desktopHost([](const std::string& url) { return engine::openUrl(url); });
    host::setCurrentHost(&desktopHost);

    HandHistory history;
    TableServices services;
    if (!historyFile.empty()) {
        services.history = &history;
        services.historyFile = historyFile;
    }
    // Until the lobby exists, leaving a table opens a fresh one of the same size.
    services.nextScreen = [&services, stakeRow](TableExit exit, int seats) -> std::unique_ptr<engine::Scene> {
        if (exit == TableExit::OutOfChips || ex_lMyMoney < ex_lBetInfo[0][2]) {
            return engine::createDemoScene();
        }
        const int row = ex_lMyMoney >= ex_lBetInfo[stakeRow][2] ? stakeRow : 0;
        return openTable(seats, row, services);
    };

    simulation.stakeRow = stakeRow;
    simulation.historyFile = historyFile;
    TableSimulation simulator(simulation);

    engine::GameHooks hooks;
    // The player's state loads once the platform is up, so a headless run reads its virtual clock.
    hooks.startUp = [] {
        preloadAllEffect();
        loadPlayerState();
        ex_bYouTubeShow = 1;
    };
    hooks.firstScene = [&scene, &services, stakeRow]() -> std::unique_ptr<engine::Scene> {
        if (scene == "table5" || scene == "table9") {
            return openTable(scene == "table5" ? 5 : 9, stakeRow, services);
        }
        return engine::createDemoScene();
    };
    if (simulate) {
        hooks.firstScene = [&simulator] { return simulator.firstScene(); };
        hooks.finished = [&simulator] { return simulator.finished(); };
    }
    int status = engine::runGame(options, hooks);
    if (simulate && status == 0) {
        status = simulator.finish();
    }
    host::setCurrentHost(nullptr);
    return status;
}
