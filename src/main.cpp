#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameOptions.h"
#include "Version.h"
#include "app/GameFiles.h"
#include "app/NativeEntry.h"
#include "app/SaveCheck.h"
#include "engine/Failure.h"
#include "engine/FileSystem.h"
#include "engine/FolderLock.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "engine/WindowPlace.h"
#include "engine/backend/GameRunner.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "promo/CrossManager.h"
#include "screens/GdprManager.h"
#include "screens/HandRankingsLayer.h"
#include "screens/MoreManager.h"
#include "shell/AlreadyRunningLayer.h"
#include "shell/FeedEntryReplies.h"
#include "shell/LobbyLayout.h"
#include "shell/ScreenRouter.h"
#include "shell/StartUp.h"
#include "sim/ReportTotals.h"
#include "sim/TableSimulation.h"
#include "table/HistoryExport.h"
#include "table/HistoryVerifier.h"

namespace {

// The exit status of a run that found another copy of the game holding its data folder.
constexpr int kStatusFolderInUse = 3;

// The run of a second copy in a window: the message in the player's language until he closes it.
// The host only tells the language; no file of the data folder is read or written.
int showFolderInUse(const engine::RunOptions& run, host::DesktopHost& desktopHost) {
    engine::GameHooks hooks;
    hooks.startUp = [&desktopHost] {
        desktopHost.waitUntilAnswered();
        (void)engine::mainThreadTasks().runPending();
    };
    hooks.firstScene = [] { return AlreadyRunningLayer::createScene(); };
    hooks.barColor = kLobbyBackdropColor;
    return engine::runGame(run, hooks);
}

// The commands that read files and write text, and what each does as its failure line names it.
constexpr std::pair<std::string_view, const char*> kCommands[] = {
    {"--export-history", "exporting the hands"},
    {"--verify-history", "verifying the hands"},
    {"--check-save", "checking the save folder"},
    {"--sum-reports", "summing the reports"},
};

// What a run of these arguments does; nothing for the game.
const char* commandOf(const std::vector<std::string>& args) {
    for (const auto& [option, doing] : kCommands) {
        if (!args.empty() && args.front() == option) {
            return doing;
        }
    }
    return nullptr;
}

const char* whatRunDoes(const std::vector<std::string>& args) {
    if (const char* command = commandOf(args)) {
        return command;
    }
    return std::find(args.begin(), args.end(), "--simulate") != args.end() ? "running the simulation"
                                                                           : "running the game";
}

// The fault trials' way to show that a failure deep in a run ends it with one line and status 2:
// ZENTAVO_INJECT_FAULT=out-of-memory or =error makes the run throw as it starts.
void injectFault() {
    const char* fault = std::getenv("ZENTAVO_INJECT_FAULT");
    if (fault == nullptr) {
        return;
    }
    if (std::string(fault) == "out-of-memory") {
        throw std::bad_alloc();
    }
    throw std::runtime_error("an injected failure (" + std::string(fault) + ")");
}

int runZentavo(int argc, char** argv) {
    if (commandOf(std::vector<std::string>(argv + 1, argv + argc)) != nullptr) {
        injectFault();
    }
    // The export, the verifier, the save check and the report sums read files and write text: no
    // window, data folder or host, so they come first.
    if (argc >= 2 && std::string(argv[1]) == "--export-history") {
        const std::string format = argc >= 3 ? argv[2] : "";
        const std::vector<std::string> files(argv + (argc >= 3 ? 3 : 2), argv + argc);
        return history::exportHistoryFiles(format, files, std::cout, std::cerr);
    }
    if (argc > 1 && std::string(argv[1]) == "--verify-history") {
        return verifyHistoryFiles(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc > 1 && std::string(argv[1]) == "--check-save") {
        return runSaveCheck(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    if (argc > 1 && std::string(argv[1]) == "--sum-reports") {
        return sumReportFiles(std::vector<std::string>(argv + 2, argv + argc), stdout, stderr);
    }
    GameOptions options;
    if (std::string error;
        !parseGameOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "zentavo: %s\n(zentavo --help lists every option)\n", error.c_str());
        return 2;
    }
    if (options.version) {
        std::printf("zentavo %s\n", kZentavoVersion);
        return 0;
    }
    if (options.help) {
        std::fputs(gameOptionsHelp().c_str(), stdout);
        return 0;
    }

    // Made absolute once, before anything uses it: a picture cached in a relative folder would be
    // looked for among the assets.
    engine::setWritablePath(options.dataDir.empty() ? engine::defaultWritablePath() : options.dataDir);
    const std::string dataFolder = engine::writablePath();
    if (!engine::makeDirectories(dataFolder)) {
        std::fprintf(stderr, "zentavo: cannot use the data folder %s\n", dataFolder.c_str());
        return 1;
    }
    // One copy of the game per data folder, held from before its first file is read to the end:
    // two copies would each save what they hold over the other's chips and hand out the same hand
    // numbers.
    const engine::FolderLock folderLock(dataFolder + kLockFileName);
    const bool folderInUse = folderLock.state() == engine::FolderLock::State::HeldElsewhere;
    if (folderInUse) {
        std::fprintf(stderr, "zentavo: another copy of the game is running with the data folder %s\n",
                     dataFolder.c_str());
        if (options.engine.headless) {
            return kStatusFolderInUse;
        }
    } else if (folderLock.state() == engine::FolderLock::State::Unavailable) {
        std::fprintf(stderr, "zentavo: the data folder %s cannot be locked (%s); the game plays on\n",
                     dataFolder.c_str(), std::strerror(folderLock.error()));
    }

    // The host answers through the native entry points, so its replies outlive it.
    NativeEntryReplies hostReplies;
    host::DesktopAnswers answers;
    answers.replies = &hostReplies;
    // Headless runs count the store's half second in game time, so a script replays exactly.
    answers.onGameClock = options.engine.headless;
    // The simulated player's purchases after a bust are the sandbox store's.
    answers.sandboxStore = options.sandboxStore || options.simulation.bustOften;
    host::DesktopHost desktopHost([](const std::string& url) { return engine::openUrl(url); }, {}, answers);
    if (!options.simulate) {
        desktopHost.setRulesScreen(showHandRankings);  // the rules without a network
    }
    host::setCurrentHost(&desktopHost);
    // Gone with the host, however the run ends.
    struct CurrentHostEnd {
        ~CurrentHostEnd() { host::setCurrentHost(nullptr); }
    } currentHostEnd;
    host::DesktopLocale locale =
        host::localeFromEnvironment([](const char* name) { return std::getenv(name); });
    if (!options.language.empty()) {
        locale.languageTag = options.language;
    }
    if (!options.country.empty()) {
        locale.country = options.country;
    }
    desktopHost.reportStart(locale);
    if (folderInUse) {
        const int shown = showFolderInUse(options.engine, desktopHost);
        return shown == 0 ? kStatusFolderInUse : shown;
    }

    // Every hand is kept: without --hand-history it goes to the day's file in the data folder.
    const std::string historyFolder = engine::writablePath() + "history";
    options.simulation.historyFolder = historyFolder;
    ScreenRouter router(options.scene, options.stakeRow, options.historyFile, historyFolder);
    TableSimulation simulator(options.simulation);

    FeedEntryReplies feedReplies;
    host::DesktopFeeds feeds;
    feeds.moreFeed = moreFeedAddress(options);
    feeds.installedFile = options.installedFile;
    feeds.crossList = options.crossList;

    engine::GameHooks hooks;
    hooks.startUp = [&desktopHost, &router, &options, &feeds, &feedReplies] {
        injectFault();
        startUp();
        // The desktop knows its language and prices at once: they are in place before the first
        // screen is built (a phone's host may tell them later; the screens then catch up).
        desktopHost.waitUntilAnswered();
        (void)engine::mainThreadTasks().runPending();
        if (!options.simulate) {
            // The country came with the locale (or --country); the first screen asks consent
            // when it must.
            router.setConsent(GdprManager::getInstance());
            router.setMoreGames(MoreManager::getInstance());
            router.setPromotions(CrossManager::getInstance());
            // The feeds answer through the main thread's queue, so nothing waits for the network.
            desktopHost.reportFeeds(feeds, feedReplies);
        }
    };
    hooks.shutDown = [] { shutDown(); };
    hooks.toBackground = [] { toBackground(); };
    hooks.barColor = kLobbyBackdropColor;
    // The window opens where the player left it; the settings file is named before the first read.
    handGameFilesToEngine();
    hooks.savedWindow = [] { return engine::loadWindowPlace(engine::settings()); };
    hooks.keepWindow = [](const engine::WindowPlace& place) {
        engine::saveWindowPlace(engine::settings(), place);
        (void)engine::settings().flush();
    };
    hooks.firstScene = [&router] { return router.firstScene(); };
    hooks.picturesToPrefetch = [&router] { return router.firstScreenPictures(); };
    if (options.simulate) {
        hooks.picturesToPrefetch = nullptr;
        hooks.firstScene = [&simulator] { return simulator.firstScene(); };
        hooks.finished = [&simulator] { return simulator.finished(); };
    }
    int status = engine::runGame(options.engine, hooks);
    if (options.simulate && status == 0) {
        status = simulator.finish();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The few threads (picture decoding, luck, HTTP) share one heap: each thread's own arena would
    // keep its freed pages resident, about 13 MiB in the lobby. A MALLOC_ARENA_MAX given decides.
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr) (void)mallopt(M_ARENA_MAX, 1);
    setGameIdentity();  // first: the help text names the data folder
    // Whatever escapes a command or the game (memory running out above all) ends the run with one
    // line and status 2 rather than an abort.
    return engine::runReportingFailures(
        whatRunDoes(std::vector<std::string>(argv + 1, argv + argc)),
        [argc, argv] { return runZentavo(argc, argv); }, stderr);
}
