#pragma once

#include <cstdint>
#include <string>

// Hands out hand and table numbers that never repeat, across tables and runs, so every hand in the
// history can be told apart. Owned by the player's state (takeHandNumber, takeTableNumber); tests
// make their own on a file of their choosing. Main thread only.
//
// The file holds the next hand number and the next table number, little-endian signed 64-bit,
// 16 bytes. Numbers are reserved a block at a time: the file is written ahead, past every number
// handed out, and the block is handed out from memory, so a hand costs no disk write. After a
// crash the rest of a block is skipped, never handed out again.
class HandCounter {
public:
    static constexpr std::int64_t kHandBlock = 100;  // about an hour of play between writes
    static constexpr std::int64_t kTableBlock = 10;

    // Reads the file at path. A missing, short or damaged file starts from 1 (a part that is still
    // good is kept). A file that is there but cannot be read is left alone: the numbers then come
    // from memory only and the file is not written for the life of this counter (logged once).
    explicit HandCounter(std::string path);

    // The next number, starting at 1. Reserves a new block on the file when the last one is used up;
    // when that write fails the number is still handed out, and the write is tried again next time.
    [[nodiscard]] std::int64_t takeHandNumber();
    [[nodiscard]] std::int64_t takeTableNumber();

    // Stores the exact next numbers, giving back the unused rest of both blocks: for a clean exit.
    [[nodiscard]] bool save();

private:
    struct Series {
        std::int64_t next = 1;    // what the next take returns
        std::int64_t stored = 1;  // the value on the file: every number below it may have been used
        std::int64_t block = 1;   // how far ahead a reservation writes
    };

    std::int64_t take(Series& series);
    bool write(std::int64_t hands, std::int64_t tables);

    std::string m_path;
    bool m_readOnly = false;     // the file could not be read: never written
    bool m_writeFailed = false;  // a reservation could not be stored (logged once)
    Series m_hands{1, 1, kHandBlock};
    Series m_tables{1, 1, kTableBlock};
};
