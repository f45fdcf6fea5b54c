// The player's save files as the start-up reads them: the settings, time, money, id and hand
// counter files of PlayerState and the stack record of StackRecovery, in the order StartUp reads
// them. Input: for each file in that order, one length byte and that many bytes of content; 255
// leaves the file out, 254 puts a folder in its place (a file that is there but cannot be read).
// Then one byte: bit 0 set = the first run ends cleanly (hand numbers saved), else it is killed.
//
// Two starts run on the same folder, as a crash and the next launch would. Whatever the files
// held, the second start must find the bankroll the first one ended with (a recovered stack is
// never lost nor counted twice), the same player id, and hand and table numbers past every one
// the first run handed out.
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "app/GameFiles.h"
#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"

namespace {

constexpr std::array<const char*, 6> kFiles = {kInfoFileName, kTimeFileName,  kMoneyFileName,
                                               kUuidFileName, kHandsFileName, kStackFileName};
constexpr int kUuid = 3, kHands = 4;
constexpr std::uint8_t kLeftOut = 255, kFolder = 254;

struct Run {
    std::int64_t bankroll = 0;
    std::int64_t recovered = 0;
    std::array<char, sizeof ex_szUuid> id{};
    std::vector<std::int64_t> hands, tables;
};

Run start(bool cleanExit) {
    Run run;
    resetPlayerState();
    loadPlayerState();
    run.recovered = recoverStackInPlay();
    (void)timeInfoRead();
    run.bankroll = ex_lMyMoney;
    std::memcpy(run.id.data(), ex_szUuid, sizeof ex_szUuid);
    for (int i = 0; i < 3; ++i) {
        run.hands.push_back(takeHandNumber());
    }
    run.tables.push_back(takeTableNumber());
    if (cleanExit) {
        (void)saveHandNumbers();
    }
    // Every id, read or made, is terminated where the options screen and the host read it.
    FUZZ_CHECK(ex_szUuid[sizeof ex_szUuid - 1] == 0 && ex_szUuid[sizeof ex_szUuid - 2] == 0);
    return run;
}

// Numbers of one run go up by one from at least 1, or stay at the top of the range.
void checkSeries(const std::vector<std::int64_t>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        FUZZ_CHECK(numbers[i] >= 1);
        if (i > 0) {
            FUZZ_CHECK(numbers[i] == INT64_MAX || numbers[i] - 1 == numbers[i - 1]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    static engine::VirtualClock clock;
    clock.setUnixMicros(1767268800LL * 1000000);  // 2026-01-01 12:00:00 UTC, at every input
    engine::setCurrentClock(&clock);
    const fuzzsupport::Scratch& folder = fuzzsupport::Scratch::emptied();
    engine::setWritablePath(folder.path());

    fuzzsupport::Fields fields(data, size);
    std::array<std::uint8_t, kFiles.size()> kinds{};
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        kinds[i] = fields.byte();
        if (kinds[i] == kFolder) {
            (void)::mkdir(folder.file(kFiles[i]).c_str(), 0700);
        } else if (kinds[i] != kLeftOut) {
            (void)folder.write(kFiles[i], fields.bytes(kinds[i]));
        }
    }
    const bool cleanExit = (fields.byte() & 1) != 0;

    const Run first = start(cleanExit);
    checkSeries(first.hands);
    checkSeries(first.tables);
    clock.advanceSeconds(3600.0);  // a fresh id made by the second start would differ
    const Run second = start(true);

    FUZZ_CHECK(second.bankroll == first.bankroll);
    FUZZ_CHECK(first.recovered >= 0 && second.recovered == 0);
    if (kinds[kUuid] != kFolder) {
        FUZZ_CHECK(second.id == first.id);
    }
    // A hands file that cannot be read is never written: its numbers then come from memory.
    if (kinds[kHands] != kFolder) {
        FUZZ_CHECK(second.hands.front() > first.hands.back() || first.hands.back() == INT64_MAX);
        FUZZ_CHECK(second.tables.front() > first.tables.back() || first.tables.back() == INT64_MAX);
    }

    resetPlayerState();
    engine::setWritablePath("");
    engine::setCurrentClock(nullptr);
    return 0;
}
