#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameFiles.h"

// The player's running all-in luck, kept in a file of its own ("zentavoLuck.dat"): how many
// all-in showdowns the player had, and the sum of received - expected over them, in chips and in
// big blinds of each hand. Main thread only.
//
// The file is 40 bytes, little-endian:
//   0..3   "ZLCK"
//   4..7   format 1 (unsigned 32-bit)
//   8..15  all-in showdowns (signed 64-bit)
//   16..23 luck in chips (IEEE-754 double, its bits)
//   24..31 luck in big blinds (double)
//   32..39 FNV-1a 64 of bytes 0..31
// The totals go to the file with the statistics' (the game's store follows playerStats(): see
// PlayerStats::saveAlongside), at flush(), and when the store goes, each write replacing the whole
// file atomically; a kill loses the all-ins of the same hands as the statistics. A missing file
// starts at zero; a short,
// foreign or damaged one is moved aside (to "<name>.bad", or the first free "<name>.badN", N = 2,
// 3, ...; the "<name>.bad-N" copies of earlier versions stay as they are), logged in one line, and
// the totals start at zero. A file that is there but cannot be read is left alone and the totals
// live in memory for the run (logged once).

struct AllinLuckTotals {
    std::int64_t allins = 0;
    double luckChips = 0;
    double luckBigBlinds = 0;
};

class AllinLuckStore {
public:
    static constexpr std::size_t kFileSize = 40;

    explicit AllinLuckStore(std::string path);
    // Writes totals not on the file yet.
    ~AllinLuckStore();
    AllinLuckStore(const AllinLuckStore&) = delete;
    AllinLuckStore& operator=(const AllinLuckStore&) = delete;

    [[nodiscard]] const AllinLuckTotals& totals() const { return m_totals; }

    // Counts one all-in showdown, for the next flush; false when the file cannot keep it (it could
    // not be read: the totals live in memory for the run). A write that fails is tried again at
    // the next flush, with everything counted by then.
    bool add(double luckChips, double luckBigBlinds);
    // Writes the totals if the file is behind them; false when that write failed.
    bool flush();

    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    bool write();

    std::string m_path;
    AllinLuckTotals m_totals;
    bool m_readOnly = false;     // the file could not be read: never written
    bool m_writeFailed = false;  // logged once
    bool m_unsaved = false;      // the totals in memory are ahead of the file
};

// The player's store, in the save folder, opened on first use.
[[nodiscard]] AllinLuckStore& allinLuckStore();
// Forgets the player's store, so the next allinLuckStore() reads the file again (tests, a new
// save folder).
void resetAllinLuckStore();
