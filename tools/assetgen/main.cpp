// zentavo-assetgen: draws every picture, sheet and font of the game into an asset root, and can
// lay the finished root out on one contact sheet for review.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AssetWriter.h"
#include "ContactSheet.h"
#include "Groups.h"
#include "RootBuild.h"
#include "engine/FileSystem.h"

#ifdef ZENTAVO_ASSETGEN_HAS_SOUND
#include "sound/Sounds.h"
#endif

namespace {

using assetgen::Group;

std::vector<Group> allGroups() {
    // The captioned groups draw their pictures once per language.
    std::vector<Group> groups = {
        {"portraits", assetgen::generatePortraits, false}, {"lobby", assetgen::generateLobby, true},
        {"popups", assetgen::generatePopups, true},        {"table", assetgen::generateTable, true},
        {"betting", assetgen::generateBetting, true},      {"dealer", assetgen::generateDealer, false},
        {"bonus", assetgen::generateBonus, true},          {"minigame", assetgen::generateMiniGame, true},
        {"flags", assetgen::generateFlags, false},         {"texts", assetgen::generateTexts, false},
        {"cards", assetgen::generateCards, false},         {"chips", assetgen::generateChips, false},
        {"fonts", assetgen::generateFonts, false},         {"icons", assetgen::generateIcons, false},
    };
#ifdef ZENTAVO_ASSETGEN_HAS_SOUND
    groups.push_back({"sound",
                      [](assetgen::AssetWriter& out) {
                          if (!assetgen::writeSounds(out.root())) out.fail("the sounds could not be written");
                      },
                      false});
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
        "       zentavo-assetgen [--out DIR] --contact-sheet FILE.png [--lang CODE]\n"
        "       zentavo-assetgen [--data DIR] [--only GROUP]... --check-captions\n"
        "       zentavo-assetgen --list-groups\n"
        "       zentavo-assetgen --demo-feed DIR   (the sample feed's pictures, for scripts/feed-demo)\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = defaultRoot();
    std::string data = ZENTAVO_ASSETGEN_DATA_DIR;
    std::string contactSheet;
    std::string language;
    bool checkCaptions = false;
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
        } else if (arg == "--lang" && hasValue) {
            language = argv[++i];
        } else if (arg == "--check-captions") {
            checkCaptions = true;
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

    if (!language.empty()) {
        const bool known =
            std::find_if(assetgen::kLanguageCodes.begin(), assetgen::kLanguageCodes.end(),
                         [&](const char* c) { return language == c; }) != assetgen::kLanguageCodes.end();
        if (!known || contactSheet.empty()) {
            usage();
            return 2;
        }
    }
    if (!contactSheet.empty()) {
        const bool written = language.empty() ? assetgen::writeContactSheet(root, contactSheet)
                                              : assetgen::writeLanguageSheet(root, language, contactSheet);
        if (!written) return 1;
        std::printf("contact sheet of %s written to %s\n", root.c_str(), contactSheet.c_str());
        return 0;
    }

    assetgen::RootOptions options;
    options.root = root;
    options.data = data;
    options.checkOnly = checkCaptions;
    options.jobs = jobs;
    for (const Group& g : groups) {
        bool wanted = only.empty();
        for (const std::string& name : only) wanted = wanted || name == g.name;
        // The check looks at the captioned pictures only.
        if (wanted && (!checkCaptions || g.captioned)) options.groups.push_back(&g);
    }
    for (const std::string& name : only) {
        bool known = false;
        for (const Group& g : groups) known = known || name == g.name;
        if (!known) {
            std::fprintf(stderr, "zentavo-assetgen: unknown group '%s' (see --list-groups)\n", name.c_str());
            return 2;
        }
    }
    if (!checkCaptions && !engine::makeDirectories(root)) {
        std::fprintf(stderr, "zentavo-assetgen: cannot create %s\n", root.c_str());
        return 1;
    }
    const int status = assetgen::buildRoot(options);
    if (status != 0 && checkCaptions)
        std::fprintf(stderr, "zentavo-assetgen: some captions do not fit their boxes\n");
    if (status != 0 && !checkCaptions) {
        std::fprintf(stderr, "zentavo-assetgen: the asset root %s is incomplete\n", root.c_str());
    }
    return status;
}
