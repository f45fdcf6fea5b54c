#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Version.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "engine/DemoScene.h"
#include "engine/FileSystem.h"
#include "engine/RunOptions.h"
#include "engine/backend/GameRunner.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"

namespace {

void printUsage(std::FILE* out) {
    std::fprintf(out,
        "usage: zentavo [options]\n"
        "  --version        print the version and exit\n"
        "  --data-dir DIR   keep the save files in DIR instead of %s\n"
        "  --help           print this help\n"
        "%s",
        engine::defaultWritablePath().c_str(), engine::runOptionsHelp());
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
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
        engineArgs.push_back(option);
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

    host::DesktopHost desktopHost;
    host::setCurrentHost(&desktopHost);
    engine::GameHooks hooks;
    // The player's state loads once the platform is up, so a headless run reads its virtual clock.
    hooks.startUp = [] { loadPlayerState(); };
    hooks.firstScene = [] { return engine::createDemoScene(); };
    const int status = engine::runGame(options, hooks);
    host::setCurrentHost(nullptr);
    return status;
}
