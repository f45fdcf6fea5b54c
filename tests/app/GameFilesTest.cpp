#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/GameFiles.h"
#include "engine/CacheFile.h"

namespace {

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Every other letter flipped: "zEnTaVo.DaT".
std::string mixed(std::string text) {
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const auto c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    }
    return text;
}

// A download named after one of the game's files would replace it, or on a file system that does
// not tell letter cases apart, land on it. Driven by the list, so a new file is covered as it is
// listed.
TEST(GameFiles, NoDownloadMayTakeAListedNameItsTemporariesOrItsKeptAsideCopies) {
    handGameFilesToEngine();
    for (const std::string_view listed : gameFileNames()) {
        const std::string name(listed);
        const std::vector<std::string> family = {
            name,
            name + ".tmp-4242-0a1b2c3d",  // an atomic write's temporary
            name + ".bad",                // a damaged file kept aside ...
            name + ".bad2",
            name + ".bad-2",  // ... as earlier versions named the copies
        };
        for (const std::string& member : family) {
            for (const std::string& spelling : {member, upper(member), mixed(member)}) {
                EXPECT_FALSE(engine::isSafeCacheName(spelling)) << spelling;
            }
        }
        // A picture merely named after it is a name of its own.
        EXPECT_TRUE(engine::isSafeCacheName(name + ".png")) << name;
    }
}

}  // namespace
