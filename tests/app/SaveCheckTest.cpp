#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "EndlessInput.h"
#include "PlayerStateFixture.h"
#include "SaveFileTestHelpers.h"
#include "app/AllinLuckStore.h"
#include "app/GameFiles.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "app/SaveCheck.h"
#include "app/StackRecovery.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::plantFile;

using testsupport::littleEndian;

class SaveCheck : public testsupport::PlayerStateFixture {
protected:
    [[nodiscard]] SaveVerdict verdictOf(const SaveFolderCheck& check, const std::string& name) const {
        for (const SaveFileCheck& file : check.files) {
            if (file.name == name) {
                return file.verdict;
            }
        }
        ADD_FAILURE() << name << " is not checked";
        return SaveVerdict::Absent;
    }

    // What zentavo --check-save prints and returns for the folder.
    [[nodiscard]] std::pair<int, std::string> run(const std::vector<std::string>& args) const {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int status = runSaveCheck(args, out, err);
        const auto textOf = [](std::FILE* file) {
            std::string text;
            std::rewind(file);
            for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
                text += static_cast<char>(c);
            }
            std::fclose(file);
            return text;
        };
        std::string text = textOf(out);
        errText = textOf(err);
        return {status, text};
    }
    mutable std::string errText;  // what the last run() wrote to standard error

    // A started player at a table: the files the game writes, a stack of 300 kept on a bankroll
    // of 700.
    void playerAtATable() {
        loadPlayerState();
        // The statistics and the all-in luck, written by their own stores.
        {
            PlayerStats stats(dir.file("zentavoStats.dat"));
            PlayerHand hand;
            hand.dealtIn = true;
            stats.recordHand(0, hand);
            stats.addDailyBonus(500);
        }
        (void)AllinLuckStore(dir.file(kLuckFileName)).add(120.5, 3.0);
        ex_lMyMoney = 700;
        ex_lMyInGameMoney = 300;
        keepBuyIn();
    }
};

TEST_F(SaveCheck, AFolderNeverWrittenHoldsNothing) {
    const SaveFolderCheck check = checkSaveFolder(dir.path());
    ASSERT_EQ(check.files.size(), std::size(kGameFiles));
    for (const SaveFileCheck& file : check.files) {
        EXPECT_EQ(file.verdict, SaveVerdict::Absent) << file.name;
    }
    EXPECT_FALSE(check.anyCorrupt());
    EXPECT_FALSE(check.bankroll.has_value());
    EXPECT_TRUE(check.temporaries.empty());
}

TEST_F(SaveCheck, TheGamesOwnFilesAreValidAndTheKeptStackCountsInTheBankroll) {
    playerAtATable();
    const SaveFolderCheck check = checkSaveFolder(dir.path());
    for (const char* name : {"zentavo.dat", "zentavoMoney.dat", "zentavoUuid.dat", kStackFileName,
                             "zentavoStats.dat", kLuckFileName}) {
        EXPECT_EQ(verdictOf(check, name), SaveVerdict::Valid) << name;
    }
    EXPECT_EQ(verdictOf(check, "zentavoTime.dat"), SaveVerdict::Absent);
    // What the kill trials hold against the hand history.
    for (const SaveFileCheck& file : check.files) {
        if (file.name == kStatsFileName) {
            EXPECT_EQ(file.detail, "hands 1");
        } else if (file.name == kLuckFileName) {
            EXPECT_EQ(file.detail, "all-ins 1");
        }
    }
    ASSERT_TRUE(check.bankroll.has_value());
    EXPECT_EQ(*check.bankroll, 1000);  // 700 on the money file and 300 kept at the table

    // The next start gives exactly that back.
    resetPlayerState();
    loadPlayerState();
    EXPECT_EQ(recoverStackInPlay(), 300);
    EXPECT_EQ(ex_lMyMoney, 1000);
    EXPECT_EQ(*checkSaveFolder(dir.path()).bankroll, 1000);
}

TEST_F(SaveCheck, AFileCutShortOrHoldingWhatTheGameNeverWritesIsCorrupt) {
    struct Case {
        const char* file;
        Bytes bytes;
        std::int64_t bankroll;  // the next start's: the refused file is kept aside
    };
    const Case cases[] = {
        // The money file refused: a new player's 1000 and the kept stack of 300.
        {"zentavoMoney.dat", {0xe8, 0x03, 0, 0, 0}, 1300},    // cut short
        {"zentavoMoney.dat", littleEndian({1000, 0}), 1300},  // too long
        {"zentavoMoney.dat", littleEndian({-5}), 1300},       // a bankroll below 0
        // The record refused: the money file's 700 alone.
        {kStackFileName, littleEndian({300}), 700},        // half a record
        {kStackFileName, littleEndian({-1, -1}), 700},     // a stack below 0
        {"zentavoHands.dat", littleEndian({0, 4}), 1000},  // a hand number below 1
        {"zentavoHands.dat", littleEndian({12}), 1000},
        {"zentavoUuid.dat", Bytes{'A', 'B', 'C'}, 1000},  // no whole id: the start makes a new one
        {"zentavo.dat", {}, 1000},                        // empty
        {"settings.json", {'{', '"', 'v'}, 1000},
        {"zentavoStats.dat", {'Z', 'S', 'T', 'A', 1, 0, 0, 0, 9}, 1000},
        {kLuckFileName, Bytes(40, 'Z'), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", case " + std::to_string(&c - cases));
        playerAtATable();
        plantFile(dir.file(c.file), c.bytes);
        const SaveFolderCheck check = checkSaveFolder(dir.path());
        EXPECT_EQ(verdictOf(check, c.file), SaveVerdict::Corrupt);
        EXPECT_TRUE(check.anyCorrupt());
        EXPECT_EQ(check.bankroll, c.bankroll);
        for (const SaveFileCheck& file : check.files) {
            if (file.name != c.file) {
                EXPECT_NE(file.verdict, SaveVerdict::Corrupt) << file.name;
            }
        }
        // The settings store puts a file it cannot parse aside: the check must leave it in place.
        EXPECT_EQ(testsupport::fileBytes(dir.file(c.file)), c.bytes);
        // The start gives what the check said.
        resetPlayerState();
        engine::setWritablePath(dir.path());
        loadPlayerState();
        (void)recoverStackInPlay();
        EXPECT_EQ(ex_lMyMoney, c.bankroll);
        resetPlayerState();
        engine::setWritablePath(dir.path());
        for (const std::string& name : dir.entries()) {
            std::remove(dir.file(name).c_str());
        }
    }
}

// A chip file that cannot be read at all (a folder in its place) is what the start leaves alone
// and waits on: the check tells no bankroll.
TEST_F(SaveCheck, AChipFileThatCannotBeReadLeavesTheBankrollUntold) {
    for (const char* file : {"zentavoMoney.dat", kStackFileName}) {
        SCOPED_TRACE(file);
        playerAtATable();
        std::remove(dir.file(file).c_str());
        ASSERT_TRUE(testsupport::plantBlocker(dir.file(file), testsupport::Blocker::Folder));
        const SaveFolderCheck check = checkSaveFolder(dir.path());
        EXPECT_EQ(verdictOf(check, file), SaveVerdict::Corrupt);
        EXPECT_FALSE(check.bankroll.has_value());
        std::remove(dir.file(std::string(file) + "/keep").c_str());
        ASSERT_EQ(::rmdir(dir.file(file).c_str()), 0);
    }
}

// What the game takes from a file as it stands, the check calls valid too: the two read it with
// the same reader.
TEST_F(SaveCheck, WhatTheStartTakesFromAFileTheCheckCallsValid) {
    struct Case {
        const char* file;
        Bytes bytes;
    };
    const Case cases[] = {
        {"zentavo.dat", {0, 7, 0, 0, 0, 0, 0, 0}},  // sound neither on nor off: silent
        {"zentavo.dat", {0, 1, 0, 0, 3, 0, 0, 0}},  // grade 3: recomputed from the bankroll
        {"zentavo.dat", {9, 0, 42}},                // short: the bytes it has
        {"zentavoUuid.dat", Bytes(38, 'A')},        // any 36 characters
        {"zentavoTime.dat", {'1', '2', 'x', '5', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", case " + std::to_string(&c - cases));
        playerAtATable();
        plantFile(dir.file(c.file), c.bytes);
        EXPECT_EQ(verdictOf(checkSaveFolder(dir.path()), c.file), SaveVerdict::Valid);
        resetPlayerState();
        engine::setWritablePath(dir.path());
        loadPlayerState();
        (void)timeInfoRead();
        EXPECT_FALSE(engine::fileExists(dir.file(std::string(c.file) + ".bad"))) << "the start took it";
        resetPlayerState();
        engine::setWritablePath(dir.path());
        for (const std::string& name : dir.entries()) {
            std::remove(dir.file(name).c_str());
        }
    }
}

TEST_F(SaveCheck, TemporariesOfInterruptedSavesAreListed) {
    playerAtATable();
    plantFile(dir.file("zentavoMoney.dat.tmp-99999999-0123abcd"), {1, 2});
    plantFile(dir.file("notes.txt.tmp-99999999-0123abcd"), {1, 2});  // not the game's
    const SaveFolderCheck check = checkSaveFolder(dir.path());
    EXPECT_EQ(check.temporaries, std::vector<std::string>{"zentavoMoney.dat.tmp-99999999-0123abcd"});
    EXPECT_FALSE(check.anyCorrupt());
}

TEST(SaveCheckLog, TheBankrollOnDiskIsTheLastSavesOrTheOneBefore) {
    using Log = std::vector<std::int64_t>;
    struct Case {
        std::optional<std::int64_t> bankroll;
        Log log;
        LoggedPlace place;
    };
    const Case cases[] = {
        {std::nullopt, {}, LoggedPlace::NothingSaved},      // killed before the first save
        {std::nullopt, {1000}, LoggedPlace::NothingSaved},  // ... or during it
        {std::nullopt, {1000, 1000}, LoggedPlace::Lost},
        {1000, {1000}, LoggedPlace::LastSave},
        {600, {1000, 600}, LoggedPlace::LastSave},
        {1000, {1000, 600}, LoggedPlace::SaveBeforeLast},
        // Free chips bring a bust player from 0 to 1000, then a buy-in of all of it: a stop that
        // finds 0 again lost the buy-in, though the run did hold 0 once.
        {0, {0, 0, 1000, 1000}, LoggedPlace::Stale},
        {1000, {0, 0, 1000, 1000}, LoggedPlace::LastSave},
        {999, {0, 1000}, LoggedPlace::NotLogged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        ChipsLogSummary summary;
        for (const std::int64_t value : c.log) {
            summary.add(value, c.bankroll);
        }
        EXPECT_EQ(placeInLog(c.bankroll, summary), c.place);
    }
}

TEST_F(SaveCheck, TheCommandSaysWhereTheBankrollOnDiskStandsInTheLog) {
    playerAtATable();
    const std::string log = dir.file("chips.log");
    plantFile(log, {'9', '0', '0', '\n', '1', '0', '0', '0', '\n', '5', '5'});  // "55" is cut short
    auto [status, text] = run({dir.path(), "--chips-log", log});
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("zentavoMoney.dat valid bankroll 700\n"), std::string::npos) << text;
    EXPECT_NE(text.find("zentavoTime.dat absent\n"), std::string::npos) << text;
    EXPECT_NE(text.find("temporaries 0\nbankroll 1000 last-save (2 saves logged)\n"), std::string::npos)
        << text;

    plantFile(log, {'1', '0', '0', '0', '\n', '9', '0', '0', '\n', '8', '0', '0', '\n'});
    std::tie(status, text) = run({dir.path(), "--chips-log", log});
    EXPECT_EQ(status, 1);
    EXPECT_NE(text.find("bankroll 1000 STALE (3 saves logged)"), std::string::npos) << text;

    plantFile(dir.file("zentavoMoney.dat"), {1, 2, 3});
    std::tie(status, text) = run({dir.path()});
    EXPECT_EQ(status, 1);
    EXPECT_NE(text.find("zentavoMoney.dat corrupt 3 bytes, not 8\n"), std::string::npos) << text;
    EXPECT_NE(text.find("bankroll 1300\n"), std::string::npos) << text << "a new player's and the stack";

    EXPECT_EQ(run({}).first, 2);
    EXPECT_EQ(run({dir.path(), "--chips-log", dir.file("no-such.log")}).first, 2);
}

// A long log is read line by line, keeping only what the check needs; one over the cap, however it
// comes, ends the check at once with status 2 and a line naming it and the cap.
TEST_F(SaveCheck, TheChipsLogIsStreamedAndCapped) {
    playerAtATable();
    const std::string log = dir.file("chips.log");
    {
        std::string text;
        for (int i = 0; i < 200000; ++i) {
            text += std::to_string(i % 7 == 0 ? 1000 : 5 + i % 300) + "\n";
        }
        text += std::string(1000, '7') + "\n";  // a line too long to be a value
        text += "1000\n600\nfailed\n";
        plantFile(log, Bytes(text.begin(), text.end()));
    }
    auto [status, text] = run({dir.path(), "--chips-log", log});
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("bankroll 1000 last-save (200001 saves logged)"), std::string::npos) << text;

    plantFile(log, {});
    ASSERT_EQ(::truncate(log.c_str(), off_t{64} << 30), 0);
    // Long lines, so that the sanitizers' build spends its time reading rather than parsing.
    const testsupport::EndlessFifo endless(dir.file("endless.log"), std::string(4000, '1') + "\n");
    for (const std::string& huge : {log, std::string("/dev/zero"), endless.path()}) {
        EXPECT_EQ(run({dir.path(), "--chips-log", huge}).first, 2) << huge;
        EXPECT_EQ(errText, "zentavo: the chips log " + huge + " is larger than 64 MiB\n");
    }
}

// Every save of the bankroll or the stack record is told to the watcher first, with what the run
// then holds, so that whatever a stop leaves on disk is among the values told.
TEST_F(SaveCheck, EverySaveOfTheChipsIsToldTheChipsHeldBeforehand) {
    static std::vector<std::int64_t> told;
    told.clear();
    setHeldChipsWatcher([](std::int64_t held) { told.push_back(held); });
    loadPlayerState();        // a new player's 1000
    ex_lMyInGameMoney = 400;  // buys in 400 of it
    ex_lMyMoney = 600;
    keepBuyIn();
    ex_lMyInGameMoney = 650;  // wins 250 in a hand
    keepStackInPlay();
    EXPECT_EQ(*checkSaveFolder(dir.path()).bankroll, 1250);
    (void)returnStackToBankroll();
    setHeldChipsWatcher(nullptr);
    EXPECT_EQ(told, (std::vector<std::int64_t>{1000, 1000, 1000, 1000, 1250, 1250, 1250}));
    EXPECT_EQ(*checkSaveFolder(dir.path()).bankroll, 1250);
}

// A save that fails is told as failed right after its value, before the record takes the chips
// the money file could not: the log leaves its value out, as nothing of it reached the disk, and
// the disk that a kill during the record's save leaves is the save before the last again.
TEST_F(SaveCheck, ASaveThatFailsIsToldAndItsValueLeftOutOfTheLog) {
    static std::vector<std::string> told;
    told.clear();
    setHeldChipsWatcher([](std::int64_t held) { told.push_back(std::to_string(held)); },
                        [] { told.emplace_back("failed"); });
    loadPlayerState();
    ex_lMyMoney = 0;  // a bust
    ASSERT_TRUE(moneyInfoWrite());
    const std::string money = dir.file(kMoneyFileName);
    std::remove(money.c_str());
    ASSERT_TRUE(testsupport::plantBlocker(money, testsupport::Blocker::Folder));
    ex_lMyMoney = 1000;  // free chips the money file cannot take
    EXPECT_FALSE(moneyInfoWrite());
    setHeldChipsWatcher(nullptr);
    EXPECT_EQ(told, (std::vector<std::string>{"1000", "0", "1000", "failed", "1000"}));

    const std::string log = dir.file("chips.log");
    plantFile(log, Bytes{'0', '\n', '1', '0', '0', '0', '\n', 'f', 'a', 'i', 'l', 'e', 'd', '\n', '1', '0',
                         '0', '0', '\n'});
    ChipsLogSummary summary;
    ASSERT_EQ(readChipsLog(log, 0, summary), ChipsLogRead::Read);
    EXPECT_EQ(summary.saves, 2u);
    EXPECT_EQ(summary.beforeLast, 0);
    EXPECT_EQ(summary.last, 1000);
    EXPECT_EQ(placeInLog(0, summary), LoggedPlace::SaveBeforeLast);
    std::remove(dir.file(std::string(kMoneyFileName) + "/keep").c_str());
    ASSERT_EQ(::rmdir(money.c_str()), 0);
}

}  // namespace
