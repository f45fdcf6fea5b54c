#include <gtest/gtest.h>

#include <string>

#include "engine/CacheFile.h"
#include "engine/FileSystem.h"

namespace {

TEST(CacheFile, TheNameIsTheLastPathComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://cdn.example/more/icon01.webp", "icon01.webp"},
        {"http://cdn.example/more/", ""},
        {"icon.png", "icon.png"},
        {"http://cdn.example/a?x=1/b.png", "b.png"},
        {"", ""},
    };
    for (const auto& [address, name] : cases) {
        EXPECT_EQ(engine::lastPathComponent(address), name) << address;
    }
}

TEST(CacheFile, OnlyPlainNamesOfTheirOwnAreSafe) {
    // The game's files, as the game names them to the engine at start-up.
    engine::setOwnFileNames({"zentavo.dat", "zentavoTime.dat", "zentavoMoney.dat", "zentavoUuid.dat",
                             "zentavoHands.dat", "zentavoStack.dat", "zentavoStats.dat", "settings.json"});
    const std::pair<std::string, bool> cases[] = {
        {"icon01.webp", true},
        {".png", true},
        {"..png", true},
        {"a b~c%2F.png", true},
        {std::string(128, 'n'), true},
        {std::string(129, 'n'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"a\\b.png", false},
        {std::string("nul\0.png", 8), false},
        {"tab\t.png", false},
        {"del\x7f.png", false},
        {"zentavoMoney.dat", false},
        {"ZENTAVOMONEY.DAT", false},
        {"zentavo.dat", false},
        {"zentavoTime.dat", false},
        {"zentavoUuid.dat", false},
        {"zentavoHands.dat", false},
        {"zentavoStack.dat", false},
        {"zentavoStats.dat", false},
        {"zentavoStats.dat.bad3", false},
        {"settings.json", false},
        {"settings.json.bad2", false},
        {"zentavoMoney.dat.tmp-12-0badf00d", false},
        {"zentavoMoney.dat.png", true},
        {"zentavo.png", true},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(engine::isSafeCacheName(name), safe) << name;
    }
    EXPECT_EQ(engine::cacheFileFor("/data/", "http://x/more/icon.png"), "/data/icon.png");
    EXPECT_EQ(engine::cacheFileFor("/data/", "http://x/more/.."), "");
    EXPECT_EQ(engine::cacheFileFor("/data/", "http://x/zentavoMoney.dat"), "");
}

}  // namespace
