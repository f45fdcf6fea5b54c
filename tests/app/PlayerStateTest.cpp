#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <regex>

#include "PlayerStateFixture.h"
#include "SaveFileTestHelpers.h"
#include "app/Chips.h"
#include "app/PlayerState.h"
#include "engine/Log.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::Blocker;
using testsupport::describePath;
using testsupport::fileBytes;
using testsupport::plantFile;
using testsupport::writeOnFullDisk;

class SaveFiles : public testsupport::PlayerStateFixture {
protected:
    [[nodiscard]] std::vector<std::int64_t> reportedBankrolls() const {
        std::vector<std::int64_t> values;
        for (const host::HostCall& call : hostCalls.callsNamed("doMyMoney")) {
            values.push_back(std::get<std::int64_t>(call.arguments.at(0)));
        }
        return values;
    }
};

TEST_F(SaveFiles, FirstStartInAnEmptyFolderWritesTheDefaults) {
    loadPlayerState();

    EXPECT_EQ(fileBytes(dir.file("zentavo.dat")), (Bytes{0x00, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fileBytes(dir.file("zentavoMoney.dat")), (Bytes{0xE8, 0x03, 0, 0, 0, 0, 0, 0}));
    const Bytes uuid = fileBytes(dir.file("zentavoUuid.dat"));
    ASSERT_EQ(uuid.size(), 38u);
    EXPECT_EQ(uuid[36], 0);
    EXPECT_EQ(uuid[37], 0);
    EXPECT_EQ(std::memcmp(uuid.data(), ex_szUuid, 38), 0);
    EXPECT_TRUE(std::regex_match(
        ex_szUuid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-1[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << ex_szUuid;
    // The time file belongs to the logo screen.
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"zentavo.dat", "zentavoMoney.dat", "zentavoUuid.dat"}));
    EXPECT_EQ(reportedBankrolls(), std::vector<std::int64_t>{1000});
    EXPECT_EQ(hostCalls.mismatchedCalls(), 0);
}

TEST_F(SaveFiles, SecondStartLoadsWhatTheFirstWrote) {
    loadPlayerState();
    const std::string id = ex_szUuid;
    ex_lMyMoney = 0x0102030405060708;
    ex_cInfo[kInfoSound] = 0;
    ex_cInfo[kInfoHandsWon] = -3;
    ASSERT_TRUE(moneyInfoWrite());
    ASSERT_TRUE(infoWrite());

    resetPlayerState();
    hostCalls.clear();
    loadPlayerState();
    EXPECT_EQ(ex_lMyMoney, 0x0102030405060708);
    EXPECT_EQ(ex_cInfo[kInfoSound], 0);
    EXPECT_EQ(ex_cInfo[kInfoHandsWon], -3);
    EXPECT_EQ(std::string(ex_szUuid), id);
    EXPECT_TRUE(reportedBankrolls().empty()) << "a loaded bankroll is not written again";
}

TEST_F(SaveFiles, FilesAreLittleEndianCopiesOfTheirGlobals) {
    ASSERT_FALSE(moneyInfoRead());  // builds the paths
    ASSERT_FALSE(timeInfoRead());
    ASSERT_FALSE(infoRead());

    ex_lMyMoney = -2;
    ASSERT_TRUE(moneyInfoWrite());
    EXPECT_EQ(fileBytes(dir.file("zentavoMoney.dat")),
              (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    std::memcpy(ex_cTimeInfo, "0315", 4);
    const std::int64_t coolDown = 1767268800;  // 0x695661C0
    for (int i = 0; i < 8; ++i) {
        ex_cTimeInfo[4 + i] = static_cast<char>((coolDown >> (8 * i)) & 0xFF);
    }
    ASSERT_TRUE(timeInfoWrite());
    EXPECT_EQ(fileBytes(dir.file("zentavoTime.dat")),
              (Bytes{'0', '3', '1', '5', 0xC0, 0x61, 0x56, 0x69, 0, 0, 0, 0, 0, 0}));

    const std::int8_t info[8] = {0, 1, 57, 2, 1, 127, 0, 100};
    std::memcpy(ex_cInfo, info, 8);
    ASSERT_TRUE(infoWrite());
    EXPECT_EQ(fileBytes(dir.file("zentavo.dat")), (Bytes{0, 1, 57, 2, 1, 127, 0, 100}));
}

TEST_F(SaveFiles, ShortAndLongFilesReplaceOnlyTheBytesTheyHold) {
    plantFile(dir.file("zentavo.dat"), {9, 0, 42});
    plantFile(dir.file("zentavoTime.dat"), {'1', '2', '3', '1', 1, 2, 3, 4, 5, 6, 7, 8, 0xAA, 0xBB});
    plantFile(dir.file("zentavoUuid.dat"), {'A', 'B', 'C'});
    std::memset(ex_szUuid, 'x', sizeof ex_szUuid);

    ASSERT_TRUE(infoRead());
    EXPECT_EQ(ex_cInfo[0], 9);
    EXPECT_EQ(ex_cInfo[1], 0);
    EXPECT_EQ(ex_cInfo[2], 42);
    EXPECT_EQ(ex_cInfo[3], 0);  // kept its start value

    ASSERT_TRUE(timeInfoRead());  // a 14-byte file from an earlier run
    EXPECT_EQ(std::memcmp(ex_cTimeInfo, "1231\x01\x02\x03\x04\x05\x06\x07\x08", 12), 0);

    ASSERT_TRUE(uuidInforead());
    EXPECT_STREQ(ex_szUuid, "ABC");
    EXPECT_EQ(ex_szUuid[37], 0);
}

TEST_F(SaveFiles, ShortMoneyFileCountsAsMissingAndTheDefaultIsWritten) {
    plantFile(dir.file("zentavoMoney.dat"), {0x10, 0x27, 0, 0});
    EXPECT_FALSE(moneyInfoRead());
    EXPECT_EQ(ex_lMyMoney, 1000);

    resetPlayerState();
    loadPlayerState();
    EXPECT_EQ(ex_lMyMoney, 1000);
    EXPECT_EQ(fileBytes(dir.file("zentavoMoney.dat")), (Bytes{0xE8, 0x03, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SaveFiles, MissingFileLeavesTheGlobalAsItWas) {
    ex_lMyMoney = 77;
    ex_cInfo[kInfoGrade] = 2;
    std::strcpy(ex_szUuid, "kept");
    EXPECT_FALSE(moneyInfoRead());
    EXPECT_FALSE(infoRead());
    EXPECT_FALSE(uuidInforead());
    EXPECT_EQ(ex_lMyMoney, 77);
    EXPECT_EQ(ex_cInfo[kInfoGrade], 2);
    EXPECT_STREQ(ex_szUuid, "kept");
}

TEST_F(SaveFiles, WriteBeforeTheFirstReadHasNoPathAndDoesNothing) {
    EXPECT_FALSE(infoWrite());
    EXPECT_FALSE(timeInfoWrite());
    EXPECT_FALSE(moneyInfoWrite());
    EXPECT_FALSE(uuidInfoWrite());
    EXPECT_TRUE(dir.entries().empty());
    EXPECT_TRUE(hostCalls.calls().empty());
    EXPECT_EQ(ex_szUuid[0], 0);
}

TEST_F(SaveFiles, FailedWritesKeepTheOldFileAndTellNobody) {
    loadPlayerState();
    const Bytes oldUuid = fileBytes(dir.file("zentavoUuid.dat"));
    hostCalls.clear();

    ex_lMyMoney = 123456789012345;
    EXPECT_FALSE(writeOnFullDisk([] { return moneyInfoWrite(); }));
    EXPECT_EQ(fileBytes(dir.file("zentavoMoney.dat")), (Bytes{0xE8, 0x03, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(reportedBankrolls().empty());

    ex_cInfo[kInfoSound] = 0;
    EXPECT_FALSE(writeOnFullDisk([] { return infoWrite(); }));
    EXPECT_EQ(fileBytes(dir.file("zentavo.dat")), (Bytes{0x00, 0x01, 0, 0, 0, 0, 0, 0}));

    const std::string idBefore = ex_szUuid;
    EXPECT_FALSE(writeOnFullDisk([] { return uuidInfoWrite(); }));
    EXPECT_EQ(std::string(ex_szUuid), idBefore);
    EXPECT_EQ(fileBytes(dir.file("zentavoUuid.dat")), oldUuid);
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"zentavo.dat", "zentavoMoney.dat", "zentavoUuid.dat"}));
}

TEST_F(SaveFiles, NewPlayerWhoseIdCannotBeStoredHasNoId) {
    ASSERT_FALSE(uuidInforead());
    EXPECT_FALSE(writeOnFullDisk([] { return uuidInfoWrite(); }));
    EXPECT_EQ(ex_szUuid[0], 0);
}

TEST_F(SaveFiles, EmptyFilesCountAsMissingForEveryReader) {
    for (const char* name : {"zentavo.dat", "zentavoTime.dat", "zentavoMoney.dat", "zentavoUuid.dat"}) {
        plantFile(dir.file(name), {});
    }
    ex_lMyMoney = 77;
    std::strcpy(ex_szUuid, "kept");
    std::memcpy(ex_cTimeInfo, "0315", 4);

    EXPECT_FALSE(infoRead());
    EXPECT_FALSE(timeInfoRead());
    EXPECT_FALSE(moneyInfoRead());
    EXPECT_FALSE(uuidInforead());
    EXPECT_EQ(ex_lMyMoney, 77);
    EXPECT_STREQ(ex_szUuid, "kept");
    EXPECT_EQ(std::memcmp(ex_cTimeInfo, "0315", 4), 0);
    EXPECT_EQ(ex_cInfo[kInfoSound], 1);
}

// What a start makes of each file when it is missing, empty, short or longer than its record.
TEST_F(SaveFiles, StartKeepsWhatAFileHoldsAndWritesDefaultsForTheRest) {
    const Bytes defaultInfo = {0, 1, 0, 0, 0, 0, 0, 0};
    const Bytes defaultMoney = {0xE8, 0x03, 0, 0, 0, 0, 0, 0};
    const std::string goodId = "660B7680-E709-11F0-9B5A-F9262259A627";
    Bytes idWithTail(goodId.begin(), goodId.end());
    idWithTail.insert(idWithTail.end(), {0, 0, 'x', 'y'});
    Bytes cutId(goodId.begin(), goodId.begin() + 10);
    cutId.insert(cutId.end(), 28, 0);

    struct Case {
        const char* name;
        const char* file;
        std::optional<Bytes> planted;  // nothing: no file
        std::optional<Bytes> after;    // the file after the start; for the id, nothing: a new id
    };
    const Case cases[] = {
        {"settings missing", "zentavo.dat", std::nullopt, defaultInfo},
        {"settings empty", "zentavo.dat", Bytes{}, defaultInfo},
        {"settings short", "zentavo.dat", Bytes{9, 0, 42}, Bytes{9, 0, 42}},
        {"settings long", "zentavo.dat", Bytes{3, 0, 7, 1, 2, 5, 0, 60, 0xAA, 0xBB},
         Bytes{3, 0, 7, 1, 2, 5, 0, 60, 0xAA, 0xBB}},
        {"money missing", "zentavoMoney.dat", std::nullopt, defaultMoney},
        {"money empty", "zentavoMoney.dat", Bytes{}, defaultMoney},
        {"money short", "zentavoMoney.dat", Bytes{0x10, 0x27, 0, 0, 0, 0, 0}, defaultMoney},
        // A money file the game never writes is kept aside whatever its first bytes say.
        {"money long", "zentavoMoney.dat", Bytes{0x88, 0x13, 0, 0, 0, 0, 0, 0, 0xDE, 0xAD}, defaultMoney},
        {"id missing", "zentavoUuid.dat", std::nullopt, std::nullopt},
        {"id empty", "zentavoUuid.dat", Bytes{}, std::nullopt},
        {"id short", "zentavoUuid.dat", Bytes{'A', 'B', 'C'}, std::nullopt},
        {"id cut short inside a whole record", "zentavoUuid.dat", cutId, std::nullopt},
        {"id long", "zentavoUuid.dat", idWithTail, idWithTail},
        {"id of any 36 characters", "zentavoUuid.dat", Bytes(40, 'Z'), Bytes(40, 'Z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlayerState();
        engine::setWritablePath(dir.path());
        for (const std::string& name : dir.entries()) {
            std::remove(dir.file(name).c_str());
        }
        if (c.planted) {
            plantFile(dir.file(c.file), *c.planted);
        }
        loadPlayerState();

        const Bytes after = fileBytes(dir.file(c.file));
        if (std::string(c.file) == "zentavoUuid.dat" && !c.after) {
            ASSERT_EQ(after.size(), 38u);
            EXPECT_EQ(std::memcmp(after.data(), ex_szUuid, 38), 0);
            EXPECT_EQ(std::strlen(ex_szUuid), 36u) << ex_szUuid;
            continue;
        }
        ASSERT_TRUE(c.after);
        EXPECT_EQ(after, *c.after);
        if (std::string(c.file) == "zentavo.dat") {
            Bytes loaded = defaultInfo;
            std::copy_n(c.after->begin(), std::min<std::size_t>(8, c.after->size()), loaded.begin());
            EXPECT_EQ(Bytes(ex_cInfo, ex_cInfo + 8), loaded);
        } else if (std::string(c.file) == "zentavoMoney.dat") {
            std::int64_t loaded = 0;
            std::memcpy(&loaded, c.after->data(), 8);  // the test machines are little-endian
            EXPECT_EQ(ex_lMyMoney, loaded);
        } else {
            EXPECT_EQ(std::string(ex_szUuid), std::string(c.after->begin(), c.after->begin() + 36));
        }
    }
}

class UnreadableMoneyFile : public SaveFiles, public ::testing::WithParamInterface<Blocker> {};

TEST_P(UnreadableMoneyFile, IsKeptAndTheBankrollPlaysOnUnsaved) {
    const std::string money = dir.file("zentavoMoney.dat");
    if (!testsupport::plantBlocker(money, GetParam())) {
        GTEST_SKIP() << "this user can read a file without read permission";
    }
    const std::string before = describePath(money);
    engine::ScopedLogCapture log;

    loadPlayerState();
    EXPECT_EQ(ex_lMyMoney, 1000) << "the new player's bankroll, in memory only";
    ex_lMyMoney = addChips(ex_lMyMoney, 250000);
    EXPECT_FALSE(moneyInfoWrite());
    EXPECT_FALSE(moneyInfoRead());
    EXPECT_FALSE(moneyInfoWrite());

    EXPECT_EQ(describePath(money), before);
    EXPECT_EQ(ex_lMyMoney, 251000);
    EXPECT_TRUE(reportedBankrolls().empty()) << "the host hears only of a saved bankroll";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("zentavoMoney.dat"), std::string::npos) << log.lines()[0];
    // The other files start as usual.
    EXPECT_EQ(fileBytes(dir.file("zentavo.dat")), (Bytes{0x00, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fileBytes(dir.file("zentavoUuid.dat")).size(), 38u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableMoneyFile,
                         ::testing::Values(Blocker::NoPermission, Blocker::Folder, Blocker::Pipe),
                         testsupport::blockerTestName);

TEST_F(SaveFiles, PipesInPlaceOfTheOtherFilesNeitherStallStartUpNorSurviveIt) {
    for (const char* name : {"zentavo.dat", "zentavoUuid.dat", "zentavoTime.dat"}) {
        ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0644), 0) << name;
    }
    loadPlayerState();
    EXPECT_EQ(fileBytes(dir.file("zentavo.dat")), (Bytes{0x00, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fileBytes(dir.file("zentavoUuid.dat")).size(), 38u);
    EXPECT_EQ(std::strlen(ex_szUuid), 36u);

    EXPECT_FALSE(timeInfoRead());
    EXPECT_EQ(describePath(dir.file("zentavoTime.dat")), "pipe") << "the logo screen decides";
}

TEST_F(SaveFiles, StartRemovesTheTemporariesOfCutShortSavesAndNothingElse) {
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> leftovers = {
        "zentavoMoney.dat.tmp-99999999-0123abcd",
        "zentavoHands.dat.tmp-" + self + "-deadbeef",
        "zentavo.dat.tmp-4194305-00ff00ff",
        "zentavoStats.dat.tmp-99999998-0badcafe",
    };
    const std::vector<std::string> foreign = {
        "zentavoMoney.dat.tmp-99999999-0123abcd.old",
        "zentavoMoney.dat.tmp-99999999-0123ABCD",
        "holiday.jpg.tmp-99999999-0123abcd",
    };
    for (const auto* names : {&leftovers, &foreign}) {
        for (const std::string& name : *names) {
            plantFile(dir.file(name), {0xE8, 0x03});
        }
    }
    engine::ScopedLogCapture log;

    loadPlayerState();

    std::vector<std::string> expected = foreign;
    expected.insert(expected.end(), {"zentavo.dat", "zentavoMoney.dat", "zentavoUuid.dat"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
    for (const std::string& name : foreign) {
        EXPECT_EQ(fileBytes(dir.file(name)), (Bytes{0xE8, 0x03})) << name;
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("removed 4"), std::string::npos) << log.lines()[0];
}

TEST_F(SaveFiles, BankrollStopsAtTheTopOfTheRangeAndIsSavedThere) {
    ASSERT_FALSE(moneyInfoRead());
    ex_lMyMoney = 9223372036854775407;
    ex_lMyMoney = addChips(ex_lMyMoney, 412);
    EXPECT_EQ(ex_lMyMoney, INT64_MAX);
    ASSERT_TRUE(moneyInfoWrite());
    EXPECT_EQ(fileBytes(dir.file("zentavoMoney.dat")),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(reportedBankrolls(), std::vector<std::int64_t>{INT64_MAX});

    resetPlayerState();
    ex_lMyMoney = 0;
    ASSERT_TRUE(moneyInfoRead());
    EXPECT_EQ(ex_lMyMoney, INT64_MAX);
}

TEST_F(SaveFiles, HandAndTableNumbersGoOnAfterARestartWithoutASave) {
    loadPlayerState();
    EXPECT_EQ(takeHandNumber(), 1);
    EXPECT_EQ(takeHandNumber(), 2);
    EXPECT_EQ(takeTableNumber(), 1);
    EXPECT_EQ(fileBytes(dir.file("zentavoHands.dat")).size(), 16u);

    resetPlayerState();  // the run ends without a word, as in a crash
    engine::setWritablePath(dir.path());
    loadPlayerState();
    EXPECT_GT(takeHandNumber(), 2);
    EXPECT_GT(takeTableNumber(), 1);
}

class Grades : public SaveFiles {};

TEST_F(Grades, BankrollBoundsAreInclusive) {
    struct Case {
        std::int64_t bankroll;
        int grade;
    };
    const Case cases[] = {{0, 0},         {-5, 0},        {799999, 0},   {800000, 1},
                          {199999999, 1}, {200000000, 2}, {INT64_MAX, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bankroll);
        EXPECT_EQ(gradeForBankroll(c.bankroll), c.grade);
    }
}

TEST_F(Grades, OnlyAChangedGradeIsSaved) {
    ASSERT_FALSE(infoRead());
    ex_lMyMoney = 799999;
    check_level();
    EXPECT_TRUE(dir.entries().empty()) << "grade 0 was already grade 0";

    ex_lMyMoney = 800000;
    ex_lMyInGameMoney = 500000000;  // a table stack never counts
    check_level();
    EXPECT_EQ(ex_cInfo[kInfoGrade], 1);
    EXPECT_EQ(fileBytes(dir.file("zentavo.dat")), (Bytes{0, 1, 0, 0, 1, 0, 0, 0}));

    ex_lMyMoney = 200000000;
    check_level();
    EXPECT_EQ(fileBytes(dir.file("zentavo.dat"))[kInfoGrade], 2);
}

class PlayerIds : public SaveFiles {};

TEST_F(PlayerIds, IdIsBuiltFromTheClock) {
    clock.setUnixMicros(1767268800LL * 1000000 + 123456);
    char id[38] = {};
    EXPECT_EQ(M_Create_UUID(id), 1);
    EXPECT_STREQ(id, "660B7680-E709-11F0-9B5A-F9262259A627");

    clock.setUnixMicros(0);
    EXPECT_EQ(M_Create_UUID(id), 1);
    EXPECT_STREQ(id, "13814000-1DD2-11B2-8026-2700271EF652");
}

TEST_F(PlayerIds, IdsAMicrosecondApartDifferInTimeAndNodeButNotInTheSecondsPart) {
    clock.setUnixMicros(1767268800LL * 1000000 + 123456);
    char first[38] = {};
    M_Create_UUID(first);
    clock.advanceMicros(1);
    char second[38] = {};
    M_Create_UUID(second);
    EXPECT_STREQ(second, "660B768A-E709-11F0-9B5A-FD261E036E6D");
    EXPECT_NE(std::string(first, 8), std::string(second, 8));
    EXPECT_EQ(std::string(first + 19, 4), std::string(second + 19, 4));  // from the whole seconds
    EXPECT_NE(std::string(first + 24, 12), std::string(second + 24, 12));
}

}  // namespace
