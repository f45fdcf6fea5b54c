// zentavo-assetgen: draws every picture, sheet and font of the game into an asset root, and can
// lay the finished root out on one contact sheet for review.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AssetWriter.h"
#include "ContactSheet.h"
#include "Draw.h"
#include "Groups.h"
#include "engine/FileSystem.h"

#ifdef ZENTAVO_ASSETGEN_HAS_SOUND
#include "sound/Sounds.h"
#endif

namespace {

struct Group {
    const char* name;
    std::function<void(assetgen::AssetWriter&)> run;
};

std::vector<Group> allGroups() {
    std::vector<Group> groups = {
        {"portraits", assetgen::generatePortraits}, {"lobby", assetgen::generateLobby},
        {"popups", assetgen::generatePopups},       {"table", assetgen::generateTable},
        {"betting", assetgen::generateBetting},     {"dealer", assetgen::generateDealer},
        {"bonus", assetgen::generateBonus},         {"minigame", assetgen::generateMiniGame},
        {"flags", assetgen::generateFlags},         {"texts", assetgen::generateTexts},
        {"cards", assetgen::generateCards},         {"chips", assetgen::generateChips},
        {"fonts", assetgen::generateFonts},         {"icons", assetgen::generateIcons},
    };
#ifdef ZENTAVO_ASSETGEN_HAS_SOUND
    groups.push_back({"sound", [](assetgen::AssetWriter& out) {
                          if (!assetgen::writeSounds(out.root())) out.fail("the sounds could not be written");
                      }});
#endif
    return groups;
}

// The asset root beside the executable: build/zentavo-assetgen writes build/assets.
std::string defaultRoot() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "assets";
    std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.find_last_of('/')) + "/assets";
}

void usage() {
    std::fprintf(
        stderr,
        "usage: zentavo-assetgen [--out DIR] [--data DIR] [--only GROUP]... [--jobs N]\n"
        "       zentavo-assetgen [--out DIR] --contact-sheet FILE.png\n"
        "       zentavo-assetgen --list-groups\n"
        "       zentavo-assetgen --demo-feed DIR   (the sample feed's pictures, for scripts/feed-demo)\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = defaultRoot();
    std::string data = ZENTAVO_ASSETGEN_DATA_DIR;
    std::string contactSheet;
    std::vector<std::string> only;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    const std::vector<Group> groups = allGroups();

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            root = argv[++i];
        } else if (arg == "--data" && hasValue) {
            data = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only.emplace_back(argv[++i]);
        } else if (arg == "--jobs" && hasValue) {
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (arg == "--contact-sheet" && hasValue) {
            contactSheet = argv[++i];
        } else if (arg == "--demo-feed" && hasValue) {
            // The sample pictures of the feeds, served by scripts/feed-demo; never the asset root.
            const std::string demo = argv[++i];
            if (!engine::makeDirectories(demo)) {
                std::fprintf(stderr, "zentavo-assetgen: cannot create %s\n", demo.c_str());
                return 1;
            }
            assetgen::AssetWriter demoOut(demo, data);
            assetgen::generateDemoFeed(demoOut);
            return demoOut.ok() ? 0 : 1;
        } else if (arg == "--list-groups") {
            for (const Group& g : groups) std::printf("%s\n", g.name);
            return 0;
        } else {
            usage();
            return 2;
        }
    }

    if (!contactSheet.empty()) {
        if (!assetgen::writeContactSheet(root, contactSheet)) return 1;
        std::printf("contact sheet of %s written to %s\n", root.c_str(), contactSheet.c_str());
        return 0;
    }

    std::vector<const Group*> chosen;
    for (const Group& g : groups) {
        bool wanted = only.empty();
        for (const std::string& name : only) wanted = wanted || name == g.name;
        if (wanted) chosen.push_back(&g);
    }
    for (const std::string& name : only) {
        bool known = false;
        for (const Group& g : groups) known = known || name == g.name;
        if (!known) {
            std::fprintf(stderr, "zentavo-assetgen: unknown group '%s' (see --list-groups)\n", name.c_str());
            return 2;
        }
    }
    if (!engine::makeDirectories(root)) {
        std::fprintf(stderr, "zentavo-assetgen: cannot create %s\n", root.c_str());
        return 1;
    }

    assetgen::AssetWriter out(root, data);
    // The biggest groups come first in the list, so the threads finish close together.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < chosen.size(); i = next++) chosen[i]->run(out);
    };
    std::vector<std::thread> threads;
    const unsigned count = std::min<unsigned>(jobs, static_cast<unsigned>(chosen.size()));
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    if (assetgen::draw::missingGlyphs() > 0) out.fail("some texts were drawn without their fonts");
    if (!out.ok()) {
        std::fprintf(stderr, "zentavo-assetgen: the asset root %s is incomplete\n", root.c_str());
        return 1;
    }
    return 0;
}
