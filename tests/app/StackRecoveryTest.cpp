#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "SaveFileTestHelpers.h"
#include "app/PlayerState.h"
#include "app/SaveCheck.h"
#include "app/SaveTrouble.h"
#include "app/StackRecovery.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

using Bytes = std::vector<unsigned char>;

using testsupport::littleEndian;

class StackRecovery : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        loadPlayerState();  // names the files and writes the defaults
    }
    [[nodiscard]] std::int64_t savedBankroll() {
        ex_lMyMoney = -1;
        EXPECT_TRUE(moneyInfoRead());
        return ex_lMyMoney;
    }
    [[nodiscard]] std::string record() const { return dir.file(kStackFileName); }
};

}  // namespace

TEST_F(StackRecovery, ABuyInIsSavedAndTheStackComesBackAtTheNextStart) {
    ex_lMyMoney = 1000 - 400;
    ex_lMyInGameMoney = 400;
    keepBuyIn();
    EXPECT_EQ(savedBankroll(), 600);
    EXPECT_EQ(testsupport::fileBytes(record()), littleEndian({400, -1}));

    ex_lMyInGameMoney = 555;  // a settled hand
    keepStackInPlay();
    EXPECT_EQ(testsupport::fileBytes(record()), littleEndian({555, -1}));

    // The run ends without leaving the table; the next one starts from the files.
    ex_lMyInGameMoney = 0;
    ex_lMyMoney = 600;
    EXPECT_EQ(recoverStackInPlay(), 555);
    EXPECT_EQ(ex_lMyMoney, 1155);
    EXPECT_EQ(savedBankroll(), 1155);
    EXPECT_FALSE(engine::fileExists(record()));
    ex_lMyMoney = 1155;
    EXPECT_EQ(recoverStackInPlay(), 0) << "never counted twice";
    EXPECT_EQ(savedBankroll(), 1155);
}

TEST_F(StackRecovery, AStopBetweenAnyTwoWritesNeitherLosesNorDoublesTheStack) {
    struct Case {
        const char* name;
        std::int64_t moneyOnDisk;
        Bytes record;
        std::int64_t expected;
    };
    const Case cases[] = {
        // buy-in of 400 from 1000: stopped after the record, before the money file
        {"buy-in, money not yet written", 1000, littleEndian({400, 600}), 1000},
        {"buy-in, record not yet updated", 600, littleEndian({400, 600}), 1000},
        {"buy-in done", 600, littleEndian({400, -1}), 1000},
        // leaving with 700 on a bankroll of 600: stopped after the record, before the money file
        {"return, money not yet written", 600, littleEndian({0, 1300}), 1300},
        {"return, record not yet removed", 1300, littleEndian({0, 1300}), 1300},
        {"a record cut short", 600, Bytes{1, 2, 3}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ex_lMyMoney = c.moneyOnDisk;
        ASSERT_TRUE(moneyInfoWrite());
        testsupport::plantFile(record(), c.record);
        ex_lMyMoney = savedBankroll();
        (void)recoverStackInPlay();
        EXPECT_EQ(ex_lMyMoney, c.expected);
        EXPECT_EQ(savedBankroll(), c.expected);
        EXPECT_FALSE(engine::fileExists(record()));
    }
}

TEST_F(StackRecovery, LeavingTheTableReturnsTheStackAndRemovesTheRecord) {
    ex_lMyMoney = 600;
    ex_lMyInGameMoney = 400;
    keepBuyIn();
    ex_lMyInGameMoney = 712;
    ASSERT_TRUE(returnStackToBankroll());
    EXPECT_EQ(ex_lMyMoney, 1312);
    EXPECT_EQ(ex_lMyInGameMoney, 0);
    EXPECT_EQ(savedBankroll(), 1312);
    EXPECT_FALSE(engine::fileExists(record()));
}

namespace {

using testsupport::Blocker;
using testsupport::fileBytes;
using testsupport::plantFile;

// A start as the game makes one: the files read, then a stack a table kept returned.
void start(const std::string& folder) {
    resetPlayerState();
    engine::setWritablePath(folder);
    loadPlayerState();
    (void)recoverStackInPlay();
}

// What the disk gives: the bankroll the next start finds, with any kept stack returned.
std::int64_t bankrollOnDisk(const std::string& folder) {
    start(folder);
    return ex_lMyMoney;
}

}  // namespace

// A money file that cannot be read for one start (here a folder in its place) must leave the
// player's chips as they were on disk, whatever that start does with the stand-in of 1000.
TEST_F(StackRecovery, AStartThatCannotReadTheMoneyFileLeavesTheChipsOnDiskAsTheyWere) {
    const std::string money = dir.file("zentavoMoney.dat");
    const std::string aside = dir.file("money-away");
    ex_lMyMoney = 4860000 - 400;
    ex_lMyInGameMoney = 400;
    keepBuyIn();  // a table, and a kill at it: the record keeps the stack
    ASSERT_EQ(std::rename(money.c_str(), aside.c_str()), 0);
    ASSERT_TRUE(testsupport::plantBlocker(money, Blocker::Folder));

    start(dir.path());
    EXPECT_FALSE(bankrollKnown());
    EXPECT_EQ(fileBytes(record()), littleEndian({400, -1})) << "the record waits for a start that can read";
    // Whatever the run does with the bankroll in memory, nothing of it reaches the disk.
    ex_lMyMoney += 250000;
    EXPECT_FALSE(moneyInfoWrite());
    keepStackInPlay();

    std::remove(dir.file("zentavoMoney.dat/keep").c_str());
    ASSERT_EQ(::rmdir(money.c_str()), 0);
    ASSERT_EQ(std::rename(aside.c_str(), money.c_str()), 0);
    EXPECT_EQ(bankrollOnDisk(dir.path()), 4860000);
}

// A money file that can be read but not replaced (a write of it fails, here a folder put in its
// place once it was read): the buy-in must not count twice, however many hands follow.
TEST_F(StackRecovery, AMoneyFileThatCannotBeReplacedNeverCountsTheBuyInTwice) {
    const std::string money = dir.file("zentavoMoney.dat");
    ex_lMyMoney = 5000;
    ASSERT_TRUE(moneyInfoWrite());
    const Bytes onDisk = fileBytes(money);
    ASSERT_EQ(std::rename(money.c_str(), dir.file("money-away").c_str()), 0);
    ASSERT_TRUE(testsupport::plantBlocker(money, Blocker::Folder));

    ex_lMyMoney = 5000 - 400;
    ex_lMyInGameMoney = 400;
    keepBuyIn();
    EXPECT_TRUE(saveFailedThisRun()) << "the player is told his chips were not saved";
    EXPECT_EQ(fileBytes(record()), littleEndian({400, 4600}));
    ex_lMyInGameMoney = 399;  // a hand lost by one chip, then the run is killed
    keepStackInPlay();
    EXPECT_EQ(fileBytes(record()), littleEndian({399, 4600}));

    std::remove(dir.file("zentavoMoney.dat/keep").c_str());
    ASSERT_EQ(::rmdir(money.c_str()), 0);
    ASSERT_EQ(std::rename(dir.file("money-away").c_str(), money.c_str()), 0);
    ASSERT_EQ(fileBytes(money), onDisk);
    EXPECT_EQ(bankrollOnDisk(dir.path()), 4999);
}

// Once a write of the money file lands again, the record names the money file's bankroll, so a
// later credit to the bankroll is not held back by the one the record named.
TEST_F(StackRecovery, ARecordNamesTheMoneyFilesBankrollAgainOnceAWriteOfItLands) {
    ex_lMyMoney = 600;
    ex_lMyInGameMoney = 400;
    EXPECT_FALSE(testsupport::writeOnFullDisk([] {
        keepBuyIn();
        return moneyFileHoldsBankroll();
    }));
    ex_lMyMoney = 600 + 5000;  // a purchase credited at the table
    ASSERT_TRUE(moneyInfoWrite());
    EXPECT_EQ(fileBytes(record()), littleEndian({400, -1}));
    EXPECT_EQ(bankrollOnDisk(dir.path()), 6000);
}

// A credit at the table that the money file cannot take (a purchase while it cannot be replaced): the record
// names the bankroll that holds it, so the next start finds it.
TEST_F(StackRecovery, ACreditTheMoneyFileCannotTakeIsKeptByTheRecord) {
    ex_lMyMoney = 600;
    ex_lMyInGameMoney = 400;
    keepBuyIn();
    ASSERT_EQ(fileBytes(record()), littleEndian({400, -1}));
    const std::string money = dir.file("zentavoMoney.dat");
    ASSERT_EQ(std::rename(money.c_str(), dir.file("money-away").c_str()), 0);
    ASSERT_TRUE(testsupport::plantBlocker(money, Blocker::Folder));
    ex_lMyMoney = 600 + 5000;
    EXPECT_FALSE(moneyInfoWrite());
    EXPECT_EQ(fileBytes(record()), littleEndian({400, 5600}));

    std::remove(dir.file("zentavoMoney.dat/keep").c_str());
    ASSERT_EQ(::rmdir(money.c_str()), 0);
    ASSERT_EQ(std::rename(dir.file("money-away").c_str(), money.c_str()), 0);
    EXPECT_EQ(bankrollOnDisk(dir.path()), 6000);
}

// Values the game never writes are never taken: the file is kept aside as damaged, and the start
// goes on from the other files or the defaults; --check-save, reading with the same readers, then
// finds nothing corrupt.
TEST_F(StackRecovery, DamagedValuesAreKeptAsideAndTheStartGoesOnFromTheLastGoodState) {
    struct Case {
        const char* name;
        const char* file;
        Bytes planted;
        std::int64_t bankroll;  // the bankroll the start gives
    };
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'b', 'a', 'n', 'k', 'r', 'o', 'l', 'l', '!', '!', '\n'};
    const Case cases[] = {
        {"a record naming a bankroll below 0", "zentavoStack.dat", littleEndian({300, -5}), 7000},
        {"a record of a stack below 0", "zentavoStack.dat", littleEndian({-300, -1}), 7000},
        {"a money file of -1", "zentavoMoney.dat", littleEndian({-1}), 1000},
        {"a money file of the least number", "zentavoMoney.dat", littleEndian({INT64_MIN}), 1000},
        {"a text in place of the money file", "zentavoMoney.dat", text, 1000},
        {"a money file too long", "zentavoMoney.dat", littleEndian({7000, 0}), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : dir.entries()) {
            std::remove(dir.file(name).c_str());
        }
        start(dir.path());
        ex_lMyMoney = 7000;
        ASSERT_TRUE(moneyInfoWrite());
        plantFile(dir.file(c.file), c.planted);
        engine::ScopedLogCapture log;

        start(dir.path());
        EXPECT_EQ(ex_lMyMoney, c.bankroll);
        EXPECT_EQ(fileBytes(dir.file(std::string(c.file) + ".bad")), c.planted);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];
        const SaveFolderCheck check = checkSaveFolder(dir.path());
        EXPECT_FALSE(check.anyCorrupt());
        EXPECT_EQ(check.bankroll, c.bankroll);
        EXPECT_EQ(bankrollOnDisk(dir.path()), c.bankroll) << "and so the start after it";
    }
}

// A hand that leaves the stack as the record has it (folded, or lost only what was put in and
// kept already) writes nothing; any change of the stack is written before the next hand.
TEST_F(StackRecovery, TheRecordIsWrittenOnlyWhenWhatItSaysChanges) {
    static int saves = 0;
    saves = 0;
    setHeldChipsWatcher([](std::int64_t) { ++saves; });
    ex_lMyMoney = 600;
    ex_lMyInGameMoney = 400;
    keepBuyIn();
    const int afterBuyIn = saves;
    keepStackInPlay();
    keepStackInPlay();
    EXPECT_EQ(saves, afterBuyIn) << "the disk says this already";
    ex_lMyInGameMoney = 390;  // the player put 10 into the pot
    keepStackInPlay();
    keepStackInPlay();  // and lost it: the settled hand changes nothing more
    setHeldChipsWatcher(nullptr);
    EXPECT_EQ(saves, afterBuyIn + 1);
    EXPECT_EQ(testsupport::fileBytes(record()), littleEndian({390, -1}));
}
