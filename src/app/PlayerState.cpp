#include "app/PlayerState.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "app/AllinLuckStore.h"
#include "app/GameFiles.h"
#include "app/HandCounter.h"
#include "app/Localisation.h"
#include "app/PlayerStats.h"
#include "app/SaveFile.h"
#include "app/SaveReaders.h"
#include "app/SaveTrouble.h"
#include "app/StackRecovery.h"
#include "engine/CacheFile.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "host/HostCalls.h"

std::int64_t ex_lMyMoney = kNewPlayerBankroll;
std::int8_t ex_cInfo[8] = {0, 1, 0, 0, 0, 0, 0, 0};
char ex_cTimeInfo[12] = {};
char ex_szUuid[38] = {};
const std::int64_t ex_lGradeMoney[2] = {800000, 200000000};

std::int64_t ex_lCloudMoney = 0;
std::int8_t ex_cCharge = 0;
std::int32_t ex_nRewardMoney = 0;
char ex_szChargeMoney[6][16] = {};
std::int8_t ex_cLogin = 0;
std::int8_t ex_cLanguage = 1;
char ex_szMyFlag[4] = {};
char ex_cMsg[2] = {103, 0};
std::int8_t ex_bYouTubeShow = 1;
std::int8_t ex_cPopupType = 0;
std::int8_t ex_bFreeCharge = 0;
std::int8_t ex_bTableSetting = 0;
std::int32_t ex_nBuyinViewCount = 0;
std::int32_t ex_nMaxPlayer = 0;
std::int64_t ex_lMyInGameMoney = 0;
std::int64_t ex_lSmallBlindBet = 0;
std::int64_t ex_lBigBlindBet = 0;
std::int64_t ex_lMinBet = 0;
std::int64_t ex_lMaxBet = 0;

static_assert(std::is_same_v<decltype(ex_lMyMoney), std::int64_t>);
static_assert(sizeof ex_cInfo == 8 && std::is_same_v<decltype(ex_cInfo[0]), std::int8_t&>);
static_assert(sizeof ex_cTimeInfo == 12);
static_assert(sizeof ex_szUuid == 38);
static_assert(std::is_same_v<decltype(ex_lCloudMoney), std::int64_t>);
static_assert(std::is_same_v<decltype(ex_nRewardMoney), std::int32_t>);
static_assert(sizeof ex_szChargeMoney == 6 * 16);
static_assert(std::is_same_v<decltype(ex_cLanguage), std::int8_t>);
static_assert(sizeof ex_cMsg == 2);
static_assert(std::is_same_v<decltype(ex_nMaxPlayer), std::int32_t>);
static_assert(std::is_same_v<decltype(ex_lMyInGameMoney), std::int64_t>);

std::string g_strInfoName;
std::string g_strTimeInfoName;
std::string g_strMoneyInfoName;
std::string g_strUuidInfoName;
std::string g_strHandsInfoName;

namespace {

// The money file is there but could not be read. It may still hold the player's bankroll, so it is
// not replaced for the rest of the run, and play goes on with the bankroll in memory.
bool g_moneyFileKept = false;

std::optional<HandCounter> g_handCounter;  // made on first use, once the folder is known
std::optional<PlayerStats> g_playerStats;  // likewise

void buildPath(std::string& path, const char* fileName) {
    if (path.empty()) {
        path = engine::writablePath() + fileName;
    }
}

// The bankroll the money file holds as far as this run knows: what it read there or last wrote
// there. None before either, or once a write of it failed.
std::optional<std::int64_t> g_bankrollOnDisk;

// Reads a small save file with its reader; a file the reader refuses is kept aside and counts as
// missing, so that nothing it holds is adopted. Read: bytes holds what was taken.
SaveFileStatus readSmallFile(const std::string& path, SaveReading (*reader)(const std::vector<std::uint8_t>&),
                             std::vector<std::uint8_t>& bytes) {
    SaveFileContents file = readSaveFile(path, kSmallSaveFileLimit);
    if (file.status != SaveFileStatus::Read) {
        return file.status;
    }
    const SaveReading reading = reader(file.bytes);
    if (!reading.taken) {
        (void)keepRefusedFile(path, reading.detail);
        return SaveFileStatus::Missing;
    }
    bytes = std::move(file.bytes);
    return SaveFileStatus::Read;
}

// Copies what a file held into its global: a short file gives only the bytes it has.
void copyInto(void* target, std::size_t size, const std::vector<std::uint8_t>& bytes) {
    std::memcpy(target, bytes.data(), std::min(size, bytes.size()));
}

bool writeBytes(const std::string& path, const void* source, std::size_t size) {
    if (path.empty()) {
        return false;
    }
    const auto* begin = static_cast<const std::uint8_t*>(source);
    if (engine::writeFileAtomically(path, std::span<const std::uint8_t>(begin, size))) {
        return true;
    }
    reportSaveFailure();
    return false;
}

// The id generator's scrambling step: a 64-bit linear congruential step.
constexpr std::uint64_t lcgStep(std::uint64_t x) { return x * 214013u + 2531011u; }

unsigned bits(std::uint64_t value, int from, int count) {
    return static_cast<unsigned>((value >> from) & ((std::uint64_t{1} << count) - 1));
}

// A whole 36-character id; anything shorter leaves the player without the 12 characters the
// options and the host show.
bool hasWholeId() { return std::memchr(ex_szUuid, 0, 36) == nullptr; }

HandCounter& handCounter() {
    if (!g_handCounter) {
        buildPath(g_strHandsInfoName, kHandsFileName);
        g_handCounter.emplace(g_strHandsInfoName);
    }
    return *g_handCounter;
}

}  // namespace

bool infoRead() {
    buildPath(g_strInfoName, kInfoFileName);
    std::vector<std::uint8_t> bytes;
    if (readSmallFile(g_strInfoName, readInfoFile, bytes) != SaveFileStatus::Read) {
        return false;
    }
    copyInto(ex_cInfo, sizeof ex_cInfo, bytes);
    return true;
}

bool infoWrite() { return writeBytes(g_strInfoName, ex_cInfo, sizeof ex_cInfo); }

bool timeInfoRead() {
    buildPath(g_strTimeInfoName, kTimeFileName);
    std::vector<std::uint8_t> bytes;
    if (readSmallFile(g_strTimeInfoName, readTimeFile, bytes) != SaveFileStatus::Read) {
        return false;
    }
    copyInto(ex_cTimeInfo, sizeof ex_cTimeInfo, bytes);
    return true;
}

bool timeInfoWrite() {
    std::array<char, 14> record{};
    std::memcpy(record.data(), ex_cTimeInfo, sizeof ex_cTimeInfo);
    return writeBytes(g_strTimeInfoName, record.data(), record.size());
}

bool moneyInfoRead() {
    buildPath(g_strMoneyInfoName, kMoneyFileName);
    const SaveFileContents file = readSaveFile(g_strMoneyInfoName, kSmallSaveFileLimit);
    if (file.status == SaveFileStatus::Unreadable && !g_moneyFileKept) {
        g_moneyFileKept = true;
        engine::logf("%s cannot be read; it is left as it is, and the bankroll this run is not saved",
                     g_strMoneyInfoName.c_str());
    }
    if (file.status != SaveFileStatus::Read) {
        return false;
    }
    std::int64_t bankroll = 0;
    const SaveReading reading = readMoneyFile(file.bytes, &bankroll);
    if (!reading.taken) {
        // Nothing a damaged file says is taken: the bankroll is the stack record's, or a new player's.
        (void)keepRefusedFile(g_strMoneyInfoName, reading.detail);
        return false;
    }
    ex_lMyMoney = bankroll;
    g_bankrollOnDisk = bankroll;
    return true;
}

bool moneyInfoWrite() {
    if (g_moneyFileKept) {
        return false;
    }
    if (!g_strMoneyInfoName.empty() && !recordCoversStack()) {
        g_bankrollOnDisk.reset();
        return false;
    }
    noteHeldChips();
    std::uint8_t raw[8];
    storeLittleEndian(raw, ex_lMyMoney);
    if (!writeBytes(g_strMoneyInfoName, raw, sizeof raw)) {
        noteChipsSaveFailed();  // before the record's own save below
        if (!g_strMoneyInfoName.empty()) {
            g_bankrollOnDisk.reset();  // the file may hold anything it held before
            moneyFileFailed();
        }
        return false;
    }
    g_bankrollOnDisk = ex_lMyMoney;
    moneyFileWritten();
    doMyMoney(ex_lMyMoney);
    return true;
}

bool bankrollKnown() { return !g_moneyFileKept; }

bool moneyFileHoldsBankroll() { return !g_moneyFileKept && g_bankrollOnDisk == ex_lMyMoney; }

bool uuidInforead() {
    buildPath(g_strUuidInfoName, kUuidFileName);
    // Whatever part of an id the file holds is read; the start-up replaces one that is not whole.
    const SaveFileContents file = readSaveFile(g_strUuidInfoName, sizeof ex_szUuid);
    if (file.status != SaveFileStatus::Read || file.bytes.empty()) {
        return false;
    }
    std::memset(ex_szUuid, 0, sizeof ex_szUuid);
    copyInto(ex_szUuid, sizeof ex_szUuid, file.bytes);
    // A damaged file must still leave a terminated id.
    ex_szUuid[sizeof ex_szUuid - 2] = 0;
    ex_szUuid[sizeof ex_szUuid - 1] = 0;
    return true;
}

bool uuidInfoWrite() {
    char fresh[sizeof ex_szUuid] = {};
    M_Create_UUID(fresh);
    if (!writeBytes(g_strUuidInfoName, fresh, sizeof fresh)) {
        return false;
    }
    std::memcpy(ex_szUuid, fresh, sizeof fresh);
    return true;
}

int M_Create_UUID(char* out) {
    const engine::Clock& clock = engine::currentClock();
    // 100-nanosecond units since the Gregorian reform, as version-1 ids count time.
    const std::uint64_t timeStamp = static_cast<std::uint64_t>(clock.unixSeconds()) * 10000000u +
                                    static_cast<std::uint64_t>(clock.microseconds()) * 10u +
                                    122192928000000000u;
    const std::uint64_t s1 = lcgStep(static_cast<std::uint64_t>(clock.microseconds()));
    const std::uint64_t s2 = lcgStep(s1);
    const std::uint64_t s3 = lcgStep(s2);
    const std::uint64_t r = lcgStep(static_cast<std::uint64_t>(clock.unixSeconds()));

    char text[64];
    std::snprintf(text, sizeof text, "%8.8X-%4.4X-%4.4X-%2.2X%2.2X-%2.2X%2.2X%2.2X%2.2X%2.2X%2.2X",
                  bits(timeStamp, 0, 32), bits(timeStamp, 32, 16), bits(timeStamp, 48, 16) | 0x1000u,
                  0x80u | bits(r, 24, 6), bits(r, 16, 8), bits(s1, 16, 8) | 1u, bits(s1, 24, 7),
                  bits(s2, 16, 8), bits(s2, 24, 7), bits(s3, 16, 8), bits(s3, 24, 7));
    std::memcpy(out, text, 37);  // every field fits its width: 36 characters and the terminator
    return 1;
}

int gradeForBankroll(std::int64_t bankroll) {
    if (bankroll >= ex_lGradeMoney[1]) {
        return 2;
    }
    return bankroll >= ex_lGradeMoney[0] ? 1 : 0;
}

void check_level() {
    const std::int8_t oldGrade = ex_cInfo[kInfoGrade];
    const auto grade = static_cast<std::int8_t>(gradeForBankroll(ex_lMyMoney));
    ex_cInfo[kInfoGrade] = grade;
    if (grade != oldGrade) {
        (void)infoWrite();
    }
}

std::int64_t takeHandNumber() { return handCounter().takeHandNumber(); }

std::int64_t takeTableNumber() { return handCounter().takeTableNumber(); }

bool saveHandNumbers() { return !g_handCounter || g_handCounter->save(); }

PlayerStats& playerStats() {
    if (!g_playerStats) {
        g_playerStats.emplace(engine::writablePath() + kStatsFileName);
        g_playerStats->saveAlongside([] { (void)allinLuckStore().flush(); });
    }
    return *g_playerStats;
}

void savePlayerFigures() {
    if (g_playerStats) {
        g_playerStats->flush();
    }
    (void)allinLuckStore().flush();
}

void loadPlayerState() {
    const std::string folder = engine::writablePath();
    if (const int removed = removeWriteLeftovers(folder, gameFileNames()); removed > 0) {
        engine::logf("removed %d temporary files of interrupted saves from %s", removed, folder.c_str());
    }
    if (!infoRead()) {
        (void)infoWrite();
    }
    if (!moneyInfoRead()) {
        (void)moneyInfoWrite();
    }
    // Every start knows the bonus cool-down, also one that opens at the lobby without the logo;
    // a missing file is the logo's to write, with the day.
    (void)timeInfoRead();
    if (!uuidInforead() || !hasWholeId()) {
        if (engine::isRegularFile(g_strUuidInfoName)) {
            (void)keepRefusedFile(g_strUuidInfoName, "no whole id");  // the new id takes its place
        }
        (void)uuidInfoWrite();
    }
    (void)handCounter();
    (void)playerStats();
}

void resetPlayerState() {
    ex_lMyMoney = kNewPlayerBankroll;
    const std::int8_t info[8] = {0, 1, 0, 0, 0, 0, 0, 0};
    std::memcpy(ex_cInfo, info, sizeof info);
    std::memset(ex_cTimeInfo, 0, sizeof ex_cTimeInfo);
    std::memset(ex_szUuid, 0, sizeof ex_szUuid);
    ex_lCloudMoney = 0;
    ex_cCharge = 0;
    ex_nRewardMoney = 0;
    std::memset(ex_szChargeMoney, 0, sizeof ex_szChargeMoney);
    ex_cLogin = 0;
    applyLanguage(kLanguageEnglish);
    std::memset(ex_szMyFlag, 0, sizeof ex_szMyFlag);
    ex_cMsg[0] = 103;
    ex_cMsg[1] = 0;
    ex_bYouTubeShow = 1;
    ex_cPopupType = 0;
    ex_bFreeCharge = 0;
    ex_bTableSetting = 0;
    ex_nBuyinViewCount = 0;
    ex_nMaxPlayer = 0;
    ex_lMyInGameMoney = 0;
    ex_lSmallBlindBet = 0;
    ex_lBigBlindBet = 0;
    ex_lMinBet = 0;
    ex_lMaxBet = 0;
    g_strInfoName.clear();
    g_strTimeInfoName.clear();
    g_strMoneyInfoName.clear();
    g_strUuidInfoName.clear();
    g_strHandsInfoName.clear();
    g_moneyFileKept = false;
    g_bankrollOnDisk.reset();
    resetSaveTrouble();
    resetStackRecovery();
    g_handCounter.reset();
    g_playerStats.reset();
    resetAllinLuckStore();
}
