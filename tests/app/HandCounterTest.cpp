#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SaveFileTestHelpers.h"
#include "TempDir.h"
#include "app/HandCounter.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::Blocker;
using testsupport::describePath;
using testsupport::fileBytes;
using testsupport::plantFile;

// The file's 16 bytes for a next hand and a next table number.
Bytes stored(std::int64_t hands, std::int64_t tables) {
    Bytes bytes;
    for (const std::int64_t value : {hands, tables}) {
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i)));
        }
    }
    return bytes;
}

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

class HandCounterFile : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    const std::string path = dir.file("zentavoHands.dat");
};

TEST_F(HandCounterFile, FirstNumbersAreOneAndTheFileIsWrittenOnlyOncePerBlock) {
    HandCounter counter(path);
    EXPECT_TRUE(dir.entries().empty()) << "nothing is written before a number is taken";

    EXPECT_EQ(counter.takeHandNumber(), 1);
    EXPECT_EQ(fileBytes(path), stored(1 + HandCounter::kHandBlock, 1));
    // An atomic write puts a new file in place, so an unchanged inode means no write at all.
    const ino_t firstBlock = inodeOf(path);
    for (std::int64_t expected = 2; expected <= HandCounter::kHandBlock; ++expected) {
        ASSERT_EQ(counter.takeHandNumber(), expected);
    }
    EXPECT_EQ(inodeOf(path), firstBlock);

    EXPECT_EQ(counter.takeHandNumber(), HandCounter::kHandBlock + 1);
    EXPECT_EQ(fileBytes(path), stored(1 + 2 * HandCounter::kHandBlock, 1));

    EXPECT_EQ(counter.takeTableNumber(), 1);
    EXPECT_EQ(counter.takeTableNumber(), 2);
    EXPECT_EQ(fileBytes(path), stored(1 + 2 * HandCounter::kHandBlock, 1 + HandCounter::kTableBlock));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"zentavoHands.dat"});
}

TEST_F(HandCounterFile, NumbersNeverRepeatAcrossCrashesAtAnyPointOfABlock) {
    // Each run takes this many hands (and a tenth as many tables), then drops the counter unsaved.
    const int runs[] = {0, 1, 5, 99, 100, 101, 250, 1, 0, 3};
    std::vector<std::int64_t> hands;
    std::vector<std::int64_t> tables;
    for (const int count : runs) {
        HandCounter counter(path);
        for (int i = 0; i < count; ++i) {
            hands.push_back(counter.takeHandNumber());
            if (i % 10 == 0) {
                tables.push_back(counter.takeTableNumber());
            }
        }
    }
    ASSERT_EQ(hands.front(), 1);
    ASSERT_EQ(tables.front(), 1);
    for (const auto* numbers : {&hands, &tables}) {
        for (std::size_t i = 1; i < numbers->size(); ++i) {
            ASSERT_LT((*numbers)[i - 1], (*numbers)[i]) << "at " << i;
        }
    }
}

TEST_F(HandCounterFile, CleanSaveGivesBackTheUnusedBlock) {
    {
        HandCounter counter(path);
        EXPECT_EQ(counter.takeHandNumber(), 1);
        EXPECT_EQ(counter.takeHandNumber(), 2);
        EXPECT_EQ(counter.takeTableNumber(), 1);
        ASSERT_TRUE(counter.save());
    }
    EXPECT_EQ(fileBytes(path), stored(3, 2));
    HandCounter reloaded(path);
    EXPECT_EQ(reloaded.takeHandNumber(), 3);
    EXPECT_EQ(reloaded.takeTableNumber(), 2);
}

// A file the game would not have written gives no number: the counts start again at 1, and the
// file is kept aside beside the new one.
TEST_F(HandCounterFile, DamagedFilesAreKeptAsideAndTheCountsStartFromOne) {
    struct Case {
        const char* name;
        std::optional<Bytes> file;  // nothing: no file
        std::int64_t firstHand;
        std::int64_t firstTable;
        bool keptAside;
    };
    Bytes longFile = stored(700, 30);
    longFile.insert(longFile.end(), {0xDE, 0xAD});
    Bytes handsOnly = stored(500, 0);
    handsOnly.resize(8);
    const Case cases[] = {
        {"missing", std::nullopt, 1, 1, false},
        {"empty", Bytes{}, 1, 1, true},
        {"a few bytes", Bytes{1, 2, 3}, 1, 1, true},
        {"the hand number alone", handsOnly, 1, 1, true},
        {"both zero", stored(0, 0), 1, 1, true},
        {"negative hand number", stored(-7, 40), 1, 1, true},
        {"top bit set in the table number", stored(40, INT64_MIN + 5), 1, 1, true},
        {"longer than the record", longFile, 1, 1, true},
        {"byte order", Bytes{8, 7, 6, 5, 4, 3, 2, 1, 0x10, 0, 0, 0, 0, 0, 0, 0}, 0x0102030405060708, 0x10,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((path + ".bad").c_str());
        if (c.file) {
            plantFile(path, *c.file);
        } else {
            std::remove(path.c_str());
        }
        HandCounter counter(path);
        EXPECT_EQ(counter.takeHandNumber(), c.firstHand);
        EXPECT_EQ(counter.takeTableNumber(), c.firstTable);
        EXPECT_EQ(fileBytes(path),
                  stored(c.firstHand + HandCounter::kHandBlock, c.firstTable + HandCounter::kTableBlock));
        EXPECT_EQ(engine::fileExists(path + ".bad"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(fileBytes(path + ".bad"), *c.file);
        }
    }
}

TEST_F(HandCounterFile, NumbersAtTheTopOfTheRangeStopThereInsteadOfWrapping) {
    plantFile(path, stored(INT64_MAX - 1, 1));
    HandCounter counter(path);
    EXPECT_EQ(counter.takeHandNumber(), INT64_MAX - 1);
    EXPECT_EQ(fileBytes(path), stored(INT64_MAX, 1));
    EXPECT_EQ(counter.takeHandNumber(), INT64_MAX);
    EXPECT_EQ(counter.takeHandNumber(), INT64_MAX);
}

TEST_F(HandCounterFile, FailedReservationIsRetriedAndCoversWhatWasHandedOut) {
    HandCounter counter(path);
    engine::ScopedLogCapture log;
    EXPECT_EQ(testsupport::writeOnFullDisk([&] { return counter.takeHandNumber(); }), 1);
    EXPECT_EQ(testsupport::writeOnFullDisk([&] { return counter.takeHandNumber(); }), 2);
    EXPECT_EQ(testsupport::writeOnFullDisk([&] { return counter.takeTableNumber(); }), 1);
    EXPECT_EQ(log.lines().size(), 1u) << "the failure is told once";
    EXPECT_EQ(describePath(path), "missing");

    // The next write reserves hands and also covers the table number handed out unstored.
    EXPECT_EQ(counter.takeHandNumber(), 3);
    EXPECT_EQ(fileBytes(path), stored(3 + HandCounter::kHandBlock, 2));
    HandCounter reloaded(path);
    EXPECT_GT(reloaded.takeHandNumber(), 3);
    EXPECT_GT(reloaded.takeTableNumber(), 1);
}

class HandCounterBlocked : public HandCounterFile, public ::testing::WithParamInterface<Blocker> {};

TEST_P(HandCounterBlocked, UnreadableFileIsKeptAndNumbersComeFromMemory) {
    if (!testsupport::plantBlocker(path, GetParam())) {
        GTEST_SKIP() << "this user can read a file without read permission";
    }
    const std::string before = describePath(path);
    engine::ScopedLogCapture log;

    HandCounter counter(path);
    for (std::int64_t expected = 1; expected <= HandCounter::kHandBlock + 5; ++expected) {
        ASSERT_EQ(counter.takeHandNumber(), expected);
    }
    EXPECT_EQ(counter.takeTableNumber(), 1);
    EXPECT_EQ(counter.takeTableNumber(), 2);
    EXPECT_FALSE(counter.save());

    EXPECT_EQ(describePath(path), before);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"zentavoHands.dat"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("zentavoHands.dat"), std::string::npos) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Kinds, HandCounterBlocked,
                         ::testing::Values(Blocker::NoPermission, Blocker::Folder, Blocker::Pipe),
                         testsupport::blockerTestName);

}  // namespace
