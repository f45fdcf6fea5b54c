// The player's statistics ("zentavoStats.dat", PlayerStats) and all-in luck ("zentavoLuck.dat",
// AllinLuckStore). Input: one byte, then the file's bytes. Bit 0 of the byte picks the file; with
// bit 1 set the target seals the bytes with the checksum the file ends in, so that the reader's
// body is explored and not only its checksum test. A file the reader takes must survive a
// rewrite with a change and a restart; one it refuses is kept aside byte for byte and the figures
// start at nothing.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/AllinLuckStore.h"
#include "app/GameFiles.h"
#include "app/PlayerStats.h"
#include "engine/FileSystem.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t fnv1a(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
    return hash;
}

// Puts the checksum of the bytes before `at` into the 8 bytes from `at`, little-endian.
void seal(Bytes& bytes, std::size_t at) {
    if (bytes.size() < at + 8) {
        bytes.resize(at + 8);
    }
    const std::uint64_t hash = fnv1a(bytes.data(), at);
    for (int i = 0; i < 8; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
    }
}

bool keptAside(const std::string& path, const Bytes& original) {
    return engine::fileExists(path + ".bad") && contents(path + ".bad") == original;
}

void statistics(const std::string& path, const Bytes& original) {
    PlayerStats stats(path);
    if (!engine::fileExists(path)) {
        FUZZ_CHECK(keptAside(path, original));
        FUZZ_CHECK(stats.total() == StatsFigures{} && stats.bankrollHistory().empty());
        return;
    }
    FUZZ_CHECK(contents(path) == original);  // taken as it is, not rewritten on reading
    PlayerStats copy("");
    FUZZ_CHECK(copy.parse(stats.serialise()));
    FUZZ_CHECK(copy.total() == stats.total());

    // A hand of the largest amounts on top of whatever the file held: nothing wraps, and the
    // figures written come back after a restart.
    PlayerHand hand;
    hand.dealtIn = true;
    hand.wonPot = true;
    hand.potChips = INT64_MAX;
    hand.net = INT64_MAX;
    hand.miniGamePrizes = INT64_MAX;
    hand.miniGames = 1;
    hand.bankrollAfter = INT64_MAX;
    stats.recordHand(0, hand);
    stats.addAllinLuck(0, INT64_MIN);
    stats.addDailyBonus(INT64_MAX);
    FUZZ_CHECK(!stats.writeFailed());
    const PlayerStats again(path);
    FUZZ_CHECK(again.total() == stats.total());
    FUZZ_CHECK(again.row(0) == stats.row(0));
    FUZZ_CHECK(again.bankrollHistory() == stats.bankrollHistory());
    FUZZ_CHECK(again.dailyBonusChips() == stats.dailyBonusChips());
}

void luck(const std::string& path, const Bytes& original) {
    AllinLuckStore store(path);
    const AllinLuckTotals totals = store.totals();
    FUZZ_CHECK(totals.allins >= 0 && std::isfinite(totals.luckChips) && std::isfinite(totals.luckBigBlinds));
    if (!engine::fileExists(path)) {
        FUZZ_CHECK(keptAside(path, original));
        FUZZ_CHECK(totals.allins == 0 && totals.luckChips == 0 && totals.luckBigBlinds == 0);
        return;
    }
    FUZZ_CHECK(store.add(-12.5, -0.25));
    FUZZ_CHECK(store.flush());
    const AllinLuckStore again(path);
    FUZZ_CHECK(again.totals().allins == store.totals().allins);
    FUZZ_CHECK(again.totals().luckChips == store.totals().luckChips);
    FUZZ_CHECK(again.totals().luckBigBlinds == store.totals().luckBigBlinds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    if (size == 0) {
        return 0;
    }
    const fuzzsupport::Scratch& folder = fuzzsupport::Scratch::emptied();
    const bool luckFile = (data[0] & 1) != 0;
    Bytes bytes(data + 1, data + size);
    if ((data[0] & 2) != 0) {
        if (luckFile) {
            seal(bytes, AllinLuckStore::kFileSize - 8);
            bytes.resize(AllinLuckStore::kFileSize);
        } else {
            seal(bytes, bytes.size() < 8 ? 0 : bytes.size() - 8);
        }
    }
    const std::string path = folder.file(luckFile ? kLuckFileName : kStatsFileName);
    FUZZ_CHECK(folder.write(luckFile ? kLuckFileName : kStatsFileName, bytes.data(), bytes.size()));
    if (luckFile) {
        luck(path, bytes);
    } else {
        statistics(path, bytes);
    }
    return 0;
}
