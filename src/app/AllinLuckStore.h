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
// Every change replaces the whole file atomically. A missing file starts at zero; a short,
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

    [[nodiscard]] const AllinLuckTotals& totals() const { return m_totals; }

    // Counts one all-in showdown and writes the file; false when the file could not be written
    // (the totals in memory still count it, and the next add writes them all).
    bool add(double luckChips, double luckBigBlinds);

    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    bool write();

    std::string m_path;
    AllinLuckTotals m_totals;
    bool m_readOnly = false;     // the file could not be read: never written
    bool m_writeFailed = false;  // logged once
};

// The player's store, in the save folder, opened on first use.
[[nodiscard]] AllinLuckStore& allinLuckStore();
// Forgets the player's store, so the next allinLuckStore() reads the file again (tests, a new
// save folder).
void resetAllinLuckStore();
