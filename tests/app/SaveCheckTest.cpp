#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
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
        std::string text;
        std::rewind(out);
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
            text += static_cast<char>(c);
        }
        std::fclose(out);
        std::fclose(err);
        return {status, text};
    }

    // A started player at a table: the files the game writes, a stack of 300 kept on a bankroll
    // of 700.
    void playerAtATable() {
        loadPlayerState();
        // The statistics and the all-in luck, written by their own stores.
        PlayerStats(dir.file("zentavoStats.dat")).addDailyBonus(500);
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
        bool bankrollKnown;  // the next start's bankroll can still be told
    };
    const Case cases[] = {
        {"zentavoMoney.dat", {0xe8, 0x03, 0, 0, 0}, false},    // cut short
        {"zentavoMoney.dat", littleEndian({1000, 0}), false},  // too long
        {"zentavoMoney.dat", littleEndian({-5}), false},       // a bankroll below 0
        {kStackFileName, littleEndian({300}), false},          // half a record
        {kStackFileName, littleEndian({-1, -1}), false},       // a stack below 0
        {"zentavoHands.dat", littleEndian({0, 4}), true},      // a hand number below 1
        {"zentavoHands.dat", littleEndian({12}), true},
        {"zentavo.dat", {0, 7, 0, 0, 0, 0, 0, 0}, true},  // sound neither on nor off
        {"zentavo.dat", {0, 1, 0, 0, 3, 0, 0, 0}, true},  // no grade 3
        {"zentavoUuid.dat", Bytes(38, 'A'), true},        // no dashes
        {"zentavoTime.dat", {'1', '2', 'x', '5', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"settings.json", {'{', '"', 'v'}, true},
        {"zentavoStats.dat", {'Z', 'S', 'T', 'A', 1, 0, 0, 0, 9}, true},
        {kLuckFileName, Bytes(40, 'Z'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", case " + std::to_string(&c - cases));
        playerAtATable();
        plantFile(dir.file(c.file), c.bytes);
        const SaveFolderCheck check = checkSaveFolder(dir.path());
        EXPECT_EQ(verdictOf(check, c.file), SaveVerdict::Corrupt);
        EXPECT_TRUE(check.anyCorrupt());
        EXPECT_EQ(check.bankroll.has_value(), c.bankrollKnown);
        for (const SaveFileCheck& file : check.files) {
            if (file.name != c.file) {
                EXPECT_NE(file.verdict, SaveVerdict::Corrupt) << file.name;
            }
        }
        // The settings store puts a file it cannot parse aside: the check must leave it in place.
        EXPECT_EQ(testsupport::fileBytes(dir.file(c.file)), c.bytes);
        resetPlayerState();
        engine::setWritablePath(dir.path());
        std::remove(dir.file(c.file).c_str());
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
        EXPECT_EQ(placeInLog(c.bankroll, c.log), c.place);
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
    EXPECT_NE(text.find("bankroll none\n"), std::string::npos) << text;

    EXPECT_EQ(run({}).first, 2);
    EXPECT_EQ(run({dir.path(), "--chips-log", dir.file("no-such.log")}).first, 2);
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

}  // namespace
