#include <cstdio>
#include <cstring>
#include <string>

#include "Version.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "engine/FileSystem.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"

namespace {

void printUsage(std::FILE* out) {
    std::fprintf(out,
        "usage: zentavo [options]\n"
        "  --version        print the version and exit\n"
        "  --data-dir DIR   keep the save files in DIR instead of %s\n"
        "  --help           print this help\n",
        engine::defaultWritablePath().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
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
        std::fprintf(stderr, "zentavo: unknown or incomplete option '%s'\n", option.c_str());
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
    loadPlayerState();

    char bankroll[32];
    Get_CommaNumber(ex_lMyMoney, bankroll);
    std::printf("zentavo %s\nbankroll: %s chips (saved in %s)\n", kZentavoVersion, bankroll,
                engine::writablePath().c_str());
    host::setCurrentHost(nullptr);
    return 0;
}
