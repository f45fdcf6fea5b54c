#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SaveFileTestHelpers.h"
#include "TempDir.h"
#include "app/AllinLuckStore.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::fileBytes;
using testsupport::plantFile;

class AllinLuckFile : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    const std::string path = dir.file(kLuckFileName);

    // A good file written by a store, for the damaged variants below.
    Bytes goodFile() {
        AllinLuckStore store(path);
        EXPECT_TRUE(store.add(12.5, 6.25));
        EXPECT_TRUE(store.flush());
        return fileBytes(path);
    }
};

TEST_F(AllinLuckFile, StartsAtZeroAndKeepsTheTotalsAcrossRuns) {
    {
        AllinLuckStore store(path);
        EXPECT_EQ(store.totals().allins, 0);
        EXPECT_TRUE(dir.entries().empty()) << "nothing is written before an all-in";
        EXPECT_TRUE(store.add(-40.25, -20.125));
        EXPECT_TRUE(store.add(10.5, 1.75));
    }
    const Bytes bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), AllinLuckStore::kFileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ZLCK");
    AllinLuckStore again(path);
    EXPECT_EQ(again.totals().allins, 2);
    EXPECT_DOUBLE_EQ(again.totals().luckChips, -40.25 + 10.5);
    EXPECT_DOUBLE_EQ(again.totals().luckBigBlinds, -20.125 + 1.75);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{kLuckFileName});
}

// Anything but a whole good file: moved aside (never overwritten), one log line, zero totals.
TEST_F(AllinLuckFile, ADamagedFileIsKeptAsideAndTheTotalsStartAgain) {
    const Bytes good = goodFile();
    struct Damage {
        const char* what;
        Bytes bytes;
    };
    std::vector<Damage> damages = {
        {"empty", {}},
        {"short", Bytes(good.begin(), good.begin() + 20)},
        {"one byte long",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }()},
        {"another format",
         [&] {
             Bytes b = good;
             b[4] = 2;
             return b;
         }()},
        {"a changed total",
         [&] {
             Bytes b = good;
             b[9] ^= 1;
             return b;
         }()},
        {"a foreign file", Bytes(AllinLuckStore::kFileSize, 0x41)},
    };
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].what);
        plantFile(path, damages[i].bytes);
        engine::ScopedLogCapture log;
        AllinLuckStore store(path);
        EXPECT_EQ(store.totals().allins, 0);
        EXPECT_EQ(store.totals().luckChips, 0.0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];
        const std::string aside = i == 0 ? path + ".bad" : path + ".bad" + std::to_string(i + 1);
        EXPECT_NE(log.lines()[0].find("kept as " + aside), std::string::npos) << log.lines()[0];
        EXPECT_EQ(fileBytes(aside), damages[i].bytes);
        EXPECT_TRUE(store.add(1.0, 0.5));
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(AllinLuckStore(path).totals().allins, 1);
    }
}

// Earlier versions named their copies "<name>.bad-2" ...: those stay as they are, and a new copy
// takes the first free name of its own.
TEST_F(AllinLuckFile, CopiesKeptAsideByEarlierVersionsAreNeverOverwritten) {
    plantFile(path + ".bad", {1});
    plantFile(path + ".bad-2", {2});
    plantFile(path, {3, 3, 3});
    const AllinLuckStore store(path);
    EXPECT_EQ(fileBytes(path + ".bad"), Bytes{1});
    EXPECT_EQ(fileBytes(path + ".bad-2"), Bytes{2});
    EXPECT_EQ(fileBytes(path + ".bad2"), (Bytes{3, 3, 3}));
}

// A whole file holding totals at the very ends of their ranges, its checksum right.
Bytes fileAtTheEdge(Bytes bytes) {
    auto putBits = [&bytes](std::size_t at, std::uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
        }
    };
    putBits(8, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    putBits(16, std::bit_cast<std::uint64_t>(std::numeric_limits<double>::max()));
    putBits(24, std::bit_cast<std::uint64_t>(std::numeric_limits<double>::lowest()));
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a 64 of the first 32 bytes
    for (std::size_t i = 0; i < 32; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
    putBits(32, hash);
    return bytes;
}

TEST_F(AllinLuckFile, TotalsAtTheEndsOfTheirRangesStayThereAndTheFileStaysReadable) {
    const Bytes edge = fileAtTheEdge(goodFile());
    plantFile(path, edge);
    {
        AllinLuckStore store(path);
        ASSERT_EQ(store.totals().allins, std::numeric_limits<std::int64_t>::max());
        EXPECT_TRUE(store.add(std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()));
        EXPECT_TRUE(store.add(std::nan(""), std::numeric_limits<double>::infinity()));
    }
    const AllinLuckStore again(path);
    EXPECT_EQ(again.totals().allins, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(again.totals().luckChips, std::numeric_limits<double>::max());
    EXPECT_EQ(again.totals().luckBigBlinds, std::numeric_limits<double>::lowest());
    EXPECT_FALSE(engine::fileExists(path + ".bad")) << "the file the totals were written to was taken again";
}

TEST_F(AllinLuckFile, AFileThatCannotBeReadIsLeftAloneAndCountedInMemory) {
    ASSERT_TRUE(testsupport::plantBlocker(path, testsupport::Blocker::Folder));
    engine::ScopedLogCapture log;
    AllinLuckStore store(path);
    EXPECT_FALSE(store.add(5.0, 2.5));
    EXPECT_FALSE(store.add(5.0, 2.5));
    EXPECT_EQ(store.totals().allins, 2);
    EXPECT_DOUBLE_EQ(store.totals().luckChips, 10.0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(fileBytes(path + "/keep"), (Bytes{1, 2, 3}));
}

TEST_F(AllinLuckFile, AFailedWriteIsLoggedOnceAndTheNextWriteCarriesEverything) {
    const std::string folder = dir.file("missing-folder");
    const std::string blocked = folder + "/" + kLuckFileName;
    engine::ScopedLogCapture log;
    AllinLuckStore store(blocked);
    EXPECT_TRUE(store.add(3.0, 1.5));
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.add(4.0, 2.0));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(store.totals().allins, 2);
    ASSERT_TRUE(engine::makeDirectories(folder));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(AllinLuckStore(blocked).totals().allins, 2);
}

// The totals wait for a flush (the game's: with the statistics' blocks of hands, and when a
// table or the run ends): a kill before it finds the file as the last flush left it.
TEST_F(AllinLuckFile, AllinsReachTheFileAtAFlushOrWhenTheStoreGoes) {
    {
        AllinLuckStore store(path);
        EXPECT_TRUE(store.add(2.0, 1.0));
        EXPECT_TRUE(dir.entries().empty()) << "an all-in alone writes nothing";
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(AllinLuckStore(path).totals().allins, 1);
        EXPECT_TRUE(store.add(3.0, 1.5));
        EXPECT_EQ(AllinLuckStore(path).totals().allins, 1) << "what a kill now would leave";
    }
    const AllinLuckStore again(path);
    EXPECT_EQ(again.totals().allins, 2);
    EXPECT_DOUBLE_EQ(again.totals().luckChips, 5.0);
}

}  // namespace
