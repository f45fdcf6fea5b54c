#include "app/StackRecovery.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "app/Chips.h"
#include "app/PlayerState.h"
#include "app/SaveFile.h"
#include "app/SaveReaders.h"
#include "app/SaveTrouble.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

HeldChipsWatcher g_heldChipsWatcher = nullptr;
ChipsSaveFailedWatcher g_chipsSaveFailedWatcher = nullptr;

// What the record on disk says, as far as this run wrote or read it; none once it is removed.
std::optional<StackRecord> g_onDisk;

std::string recordPath() { return engine::writablePath() + kStackFileName; }

bool writeRecord(const StackRecord& record) {
    if (!bankrollKnown()) {
        return false;  // a bankroll this run could not read is not the player's to record
    }
    if (g_onDisk && g_onDisk->stack == record.stack && g_onDisk->bankroll == record.bankroll) {
        return true;  // the disk says this already (a hand the player folded, or lost what he put in)
    }
    noteHeldChips();
    std::array<std::uint8_t, 16> bytes{};
    storeLittleEndian(bytes.data(), record.stack);
    storeLittleEndian(bytes.data() + 8, record.bankroll);
    if (!engine::writeFileAtomically(recordPath(), bytes)) {
        noteChipsSaveFailed();
        reportSaveFailure();
        return false;
    }
    g_onDisk = record;
    return true;
}

void removeRecord() {
    (void)std::remove(recordPath().c_str());
    g_onDisk.reset();
}

// The bankroll a record names: the money file's own while that file holds the bankroll, the
// bankroll itself otherwise (a write of the money file failed, or has not landed yet).
std::int64_t recordedBankroll() { return moneyFileHoldsBankroll() ? kOwnBankroll : ex_lMyMoney; }

// Moves the bankroll to its new value the safe way: record, money file, then the record goes.
bool settleBankroll(std::int64_t bankroll) {
    ex_lMyMoney = bankroll;
    if (!writeRecord({0, bankroll})) {
        return false;  // an old record may still count the stack: the money file must not too
    }
    if (!moneyInfoWrite()) {
        return false;  // the record names the bankroll until a write of the money file lands
    }
    removeRecord();
    return true;
}

}  // namespace

void keepBuyIn() {
    // The record first, naming the bankroll: a stop before the money file is written finds the
    // old bankroll on disk and the record saying what it should be. Once the money file holds it,
    // the record names the money file's own (moneyFileWritten).
    if (!writeRecord({ex_lMyInGameMoney, ex_lMyMoney})) {
        return;
    }
    (void)moneyInfoWrite();
}

void keepStackInPlay() { (void)writeRecord({ex_lMyInGameMoney, recordedBankroll()}); }

bool recordCoversStack() {
    if (ex_lMyInGameMoney <= 0 || (g_onDisk && g_onDisk->stack == ex_lMyInGameMoney)) {
        return true;
    }
    return writeRecord({ex_lMyInGameMoney, ex_lMyMoney});
}

void moneyFileFailed() {
    // The money file keeps an older bankroll: the record names the one the player holds.
    (void)writeRecord({ex_lMyInGameMoney, ex_lMyMoney});
}

void moneyFileWritten() {
    // A record that names a bankroll of its own would hold a later money file's bankroll back.
    if (g_onDisk && g_onDisk->stack > 0 && g_onDisk->bankroll != kOwnBankroll) {
        (void)writeRecord({ex_lMyInGameMoney, kOwnBankroll});
    }
}

bool returnStackToBankroll() {
    const std::int64_t bankroll = addChips(ex_lMyMoney, ex_lMyInGameMoney);
    ex_lMyInGameMoney = 0;  // the stack now lives in the bankroll; nothing may count it twice
    return settleBankroll(bankroll);
}

std::int64_t recoverStackInPlay() {
    if (!bankrollKnown()) {
        // The record's stack belongs with a bankroll this start cannot read: it waits for one that can.
        if (engine::fileExists(recordPath())) {
            engine::logLine(
                "the stack of an unfinished table is kept for a start that can read the bankroll");
        }
        return 0;
    }
    const SaveFileContents file = readSaveFile(recordPath(), kSmallSaveFileLimit);
    if (file.status != SaveFileStatus::Read) {
        return 0;
    }
    StackRecord record;
    const SaveReading reading = readStackFile(file.bytes, &record);
    if (!reading.taken) {
        (void)keepRefusedFile(recordPath(), reading.detail);
        return 0;
    }
    g_onDisk = record;
    if (!settleBankroll(bankrollAfterRecovery(ex_lMyMoney, record.stack, record.bankroll))) {
        engine::logLine(
            "the stack of an unfinished table could not be returned yet; it is kept for the next start");
        return 0;
    }
    if (record.stack > 0) {
        engine::logf("%lld chips from a table left open were returned to the bankroll",
                     static_cast<long long>(record.stack));
    }
    return record.stack;
}

std::int64_t bankrollAfterRecovery(std::int64_t moneyFile, std::int64_t stack, std::int64_t recorded) {
    const std::int64_t base = recorded == kOwnBankroll ? moneyFile : recorded;
    return addChips(base, std::max<std::int64_t>(0, stack));
}

void setHeldChipsWatcher(HeldChipsWatcher watcher, ChipsSaveFailedWatcher failed) {
    g_heldChipsWatcher = watcher;
    g_chipsSaveFailedWatcher = failed;
}

void resetStackRecovery() { g_onDisk.reset(); }

void noteHeldChips() {
    if (g_heldChipsWatcher != nullptr) {
        g_heldChipsWatcher(addChips(ex_lMyMoney, ex_lMyInGameMoney));
    }
}

void noteChipsSaveFailed() {
    if (g_chipsSaveFailedWatcher != nullptr) {
        g_chipsSaveFailedWatcher();
    }
}
