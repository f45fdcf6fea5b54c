#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/AppIdentity.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

using testsupport::TempDir;

std::vector<std::uint8_t> toBytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string readText(const std::string& path) {
    const auto bytes = engine::readWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

TEST(KeyValueStore, ValuesSurviveRestartWithTypesAndArbitraryUtf8) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    const std::string awkward = "quote \" backslash \\ newline \n tab \t nul-free ctrl \x01 / 한국어 ไทย 🂡";
    {
        engine::KeyValueStore store(file);
        store.setBool("GDPR_AGREE", true);
        store.setBool("GDPR_CHECK_ON", false);
        store.setInt("CDN_CROSS_COUNT", -2147483647 - 1);
        store.setInt("max", 2147483647);
        store.setString("GDPR_COUNTRY", "DE");
        store.setString(awkward, awkward);
        store.setString("", "empty key");
        store.setString("empty value", "");
        store.setInt("replaced", 1);
        store.setString("replaced", "now a string");
        ASSERT_TRUE(store.flush());
        store.setInt("not flushed", 5);
    }
    engine::KeyValueStore restarted(file);
    EXPECT_TRUE(restarted.getBool("GDPR_AGREE", false));
    EXPECT_FALSE(restarted.getBool("GDPR_CHECK_ON", true));
    EXPECT_EQ(restarted.getInt("CDN_CROSS_COUNT", 0), -2147483647 - 1);
    EXPECT_EQ(restarted.getInt("max", 0), 2147483647);
    EXPECT_EQ(restarted.getString("GDPR_COUNTRY", ""), "DE");
    EXPECT_EQ(restarted.getString(awkward, ""), awkward);
    EXPECT_EQ(restarted.getString("", ""), "empty key");
    EXPECT_TRUE(restarted.hasKey("empty value"));
    EXPECT_EQ(restarted.getString("empty value", "default"), "");
    EXPECT_EQ(restarted.getString("replaced", ""), "now a string");
    EXPECT_EQ(restarted.getInt("replaced", 77), 77);
    EXPECT_FALSE(restarted.hasKey("not flushed"));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json"});
}

TEST(KeyValueStore, ReadOfAnotherTypeOrMissingKeyGivesDefault) {
    engine::KeyValueStore store("/nonexistent-zentavo-dir/settings.json");
    store.setBool("flag", true);
    store.setInt("number", 3);
    store.setString("text", "1");
    store.setString("truthy", "true");
    struct Read {
        const char* key;
        bool asBool;
        int asInt;
        const char* asString;
    };
    // Defaults used below: bool false, int -9, string "dflt".
    const Read reads[] = {
        {"flag", true, -9, "dflt"},    {"number", false, 3, "dflt"},   {"text", false, -9, "1"},
        {"truthy", false, -9, "true"}, {"missing", false, -9, "dflt"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(store.getBool(r.key, false), r.asBool);
        EXPECT_EQ(store.getInt(r.key, -9), r.asInt);
        EXPECT_EQ(store.getString(r.key, "dflt"), r.asString);
    }
    store.remove("flag");
    EXPECT_FALSE(store.hasKey("flag"));
    EXPECT_TRUE(store.getBool("flag", true));
}

TEST(KeyValueStore, CorruptFileIsKeptAsideWithOneLogLineAndStoreStartsEmpty) {
    // A real flushed file, to cut short as a crash or full disk would.
    TempDir sample;
    std::string flushed;
    {
        engine::KeyValueStore store(sample.path() + "/settings.json");
        store.setString("GDPR_COUNTRY", "FR");
        store.setInt("CDN_CROSS_COUNT", 4);
        ASSERT_TRUE(store.flush());
        flushed = readText(sample.path() + "/settings.json");
    }
    const std::string format = engine::appIdentity().settingsFormat;
    const std::string values = R"({"format": ")" + format + R"(", "version": 1, "values": )";
    struct Corrupt {
        const char* name;
        std::string content;
    };
    const Corrupt cases[] = {
        {"cut in half", flushed.substr(0, flushed.size() / 2)},
        {"empty", ""},
        {"not JSON", "GDPR_AGREE=1\n"},
        {"trailing bytes", flushed + "}"},
        {"top level is an array", "[1, 2]"},
        {"other format", R"({"format": "other", "version": 1, "values": {}})"},
        {"newer version", R"({"format": ")" + format + R"(", "version": 2, "values": {}})"},
        {"float value", values + R"({"a": 1.5})"},
        {"int beyond 32 bits", values + R"({"a": 4294967296})"},
        {"null value", values + R"({"a": null})"},
        {"duplicate key", values + R"({"a": 1, "a": 2})"},
        {"format is not text", R"({"format": ["x"], "version": 1, "values": {}})"},
        // The reader gives up past its nesting limit by throwing; it must not end the game.
        {"nested too deeply", std::string(100000, '[') + std::string(100000, ']')},
        {"value nested too deeply",
         values + R"({"a": )" + std::string(5000, '[') + std::string(5000, ']') + "}}"},
        {"too large",
         values + "{\"a\": \"" + std::string(engine::KeyValueStore::kMaxFileBytes, 'x') + "\"}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.path() + "/settings.json";
        ASSERT_TRUE(engine::writeFileAtomically(file, toBytes(c.content)));
        engine::KeyValueStore store(file);
        {
            engine::ScopedLogCapture log;
            EXPECT_EQ(store.getString("GDPR_COUNTRY", "none"), "none");
            EXPECT_EQ(store.getInt("a", -1), -1);
            EXPECT_EQ(log.lines().size(), 1u);
        }
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json.bad"});
        EXPECT_EQ(readText(file + ".bad"), c.content);

        // Play goes on: the next flush writes a fresh file and leaves the bad copy alone.
        store.setBool("GDPR_AGREE", true);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"settings.json", "settings.json.bad"}));
        engine::KeyValueStore restarted(file);
        EXPECT_TRUE(restarted.getBool("GDPR_AGREE", false));
        EXPECT_FALSE(restarted.hasKey("GDPR_COUNTRY"));
    }
}

// A settings file far over the cap (here a sparse one of 64 GiB) is refused by its size alone and
// kept aside like a damaged one, without being read.
TEST(KeyValueStore, AFileOverTheCapIsKeptAsideUnread) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    testsupport::plantFile(file, {});
    ASSERT_EQ(::truncate(file.c_str(), off_t{64} << 30), 0);
    engine::KeyValueStore store(file);
    engine::ScopedLogCapture log;
    EXPECT_FALSE(store.hasKey("x"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("settings.json is larger than 1 MiB; kept as"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json.bad"});
}

TEST(KeyValueStore, SecondCorruptionDoesNotOverwriteEarlierBadCopy) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    engine::ScopedLogCapture log;
    for (const char* content : {"first {", "second {"}) {
        ASSERT_TRUE(engine::writeFileAtomically(file, toBytes(content)));
        engine::KeyValueStore store(file);
        EXPECT_FALSE(store.hasKey("x"));
    }
    EXPECT_EQ(readText(file + ".bad"), "first {");
    EXPECT_EQ(readText(file + ".bad2"), "second {");
    EXPECT_EQ(log.lines().size(), 2u);
}

// The format tag is the game's own, byte for byte, so a file the game wrote before stays readable
// and a file of another program is refused.
TEST(KeyValueStore, FormatTagComesFromTheAppIdentity) {
    const engine::AppIdentity saved = engine::appIdentity();
    engine::AppIdentity identity;
    identity.settingsFormat = "zentavo-settings";
    engine::setAppIdentity(identity);
    TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    {
        engine::KeyValueStore store(file);
        store.setInt("n", 7);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_NE(readText(file).find(R"("format" : "zentavo-settings")"), std::string::npos) << readText(file);
    EXPECT_EQ(engine::KeyValueStore(file).getInt("n", 0), 7);

    identity.settingsFormat = "other-settings";
    engine::setAppIdentity(identity);
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(engine::KeyValueStore(file).getInt("n", 0), 0);
    }
    engine::setAppIdentity(saved);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json.bad"});
}

// However many bad copies there are already, the next one takes a new name and each earlier copy
// keeps what it held.
TEST(KeyValueStore, BadCopyNeverReplacesAnEarlierOneHoweverMany) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    auto copyName = [&](int n) { return file + ".bad" + (n == 1 ? std::string() : std::to_string(n)); };
    for (int n = 1; n <= 120; ++n) {
        ASSERT_TRUE(engine::writeFileAtomically(copyName(n), toBytes("copy " + std::to_string(n))));
    }
    ASSERT_TRUE(engine::writeFileAtomically(file, toBytes("newest {")));
    {
        engine::ScopedLogCapture log;
        engine::KeyValueStore store(file);
        EXPECT_FALSE(store.hasKey("x"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(copyName(121)), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(readText(copyName(121)), "newest {");
    for (int n = 1; n <= 120; ++n) {
        ASSERT_EQ(readText(copyName(n)), "copy " + std::to_string(n));
    }
    EXPECT_FALSE(engine::fileExists(file));
}

TEST(KeyValueStore, LoadFromRebindsAndReportsWhatItFound) {
    TempDir dir;
    const std::string good = dir.path() + "/good.json";
    const std::string bad = dir.path() + "/bad.json";
    {
        engine::KeyValueStore writer(good);
        writer.setInt("n", 12);
        ASSERT_TRUE(writer.flush());
    }
    ASSERT_TRUE(engine::writeFileAtomically(bad, toBytes("{")));

    engine::KeyValueStore store(dir.path() + "/missing.json");
    store.setInt("n", 1);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(store.loadFrom(good));
    EXPECT_EQ(store.getInt("n", 0), 12);
    EXPECT_FALSE(store.loadFrom(bad));
    EXPECT_FALSE(store.hasKey("n"));
    EXPECT_TRUE(store.loadFrom(dir.path() + "/missing.json"));  // a first run is not an error
    EXPECT_FALSE(store.hasKey("n"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(store.path(), dir.path() + "/missing.json");
}

TEST(KeyValueStore, FailedFlushKeepsOldFileAndValuesInMemory) {
    TempDir dir;
    // The folder cannot be made: a plain file stands where it should be.
    ASSERT_TRUE(engine::writeFileAtomically(dir.path() + "/blocked", toBytes("x")));
    engine::KeyValueStore store(dir.path() + "/blocked/settings.json");
    store.setString("GDPR_COUNTRY", "IT");
    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(store.getString("GDPR_COUNTRY", ""), "IT");
    EXPECT_EQ(readText(dir.path() + "/blocked"), "x");

    // The same store flushes once it points somewhere writable.
    EXPECT_TRUE(store.loadFrom(dir.path() + "/settings.json"));
    store.setString("GDPR_COUNTRY", "IT");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(engine::KeyValueStore(dir.path() + "/settings.json").getString("GDPR_COUNTRY", ""), "IT");
}

// settings() is a default-made store; a fresh one here keeps the test independent of earlier use.
TEST(KeyValueStore, DefaultStoreLivesInWritableFolderAndCreatesIt) {
    TempDir dir;
    const std::string folder = dir.path() + "/data/zentavo/";
    engine::setWritablePath(folder);
    engine::setSettingsFileName("settings.json");  // as the game names it at start-up
    engine::KeyValueStore store;
    store.setString("GDPR_COUNTRY", "ES");
    ASSERT_TRUE(store.flush());
    engine::setWritablePath("");
    EXPECT_EQ(store.path(), folder + "settings.json");  // bound at first use, not re-read
    EXPECT_EQ(engine::KeyValueStore(folder + "settings.json").getString("GDPR_COUNTRY", ""), "ES");
}

}  // namespace
