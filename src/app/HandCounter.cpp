/*
 * Hands out numbers from memory while the file stays ahead of them, for two series that share one
 * 16-byte file. The constructor loads both starting points, take reserves a block when its series
 * has caught up with the stored value, and save writes the exact positions back. Each write
 * carries both series, so each must pass a value that is right for the other one too.
 */
#include "app/HandCounter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "app/SaveFile.h"
#include "app/SaveReaders.h"
#include "app/SaveTrouble.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

HandCounter::HandCounter(std::string path) : m_path(std::move(path)) {
    const SaveFileContents file = readSaveFile(m_path, kSmallSaveFileLimit);
    if (file.status == SaveFileStatus::Unreadable) {
        m_readOnly = true;
        engine::logf("%s cannot be read; it is left as it is, and hand numbers this run come from memory",
                     m_path.c_str());
        return;
    }
    if (file.status != SaveFileStatus::Read) {
        return;
    }
    HandNumbers numbers;
    const SaveReading reading = readHandsFile(file.bytes, &numbers);
    if (!reading.taken) {
        // The numbers start again at 1; the damaged file stays beside them for whoever looks.
        (void)keepRefusedFile(m_path, reading.detail);
        return;
    }
    // Equal next and stored mean an empty reservation, so the first take writes before it hands
    // out a number.
    m_hands.next = m_hands.stored = numbers.hands;
    m_tables.next = m_tables.stored = numbers.tables;
}

std::int64_t HandCounter::takeHandNumber() { return take(m_hands); }

std::int64_t HandCounter::takeTableNumber() { return take(m_tables); }

std::int64_t HandCounter::take(Series& series) {
    if (series.next >= series.stored && !m_readOnly) {
        const bool isHands = &series == &m_hands;
        // With 301 on the file, the first hand take stores 401 and numbers 301 to 400 follow
        // without a write. The min keeps the sum from overflowing near INT64_MAX.
        const std::int64_t reserved = std::min(series.next, INT64_MAX - series.block) + series.block;
        Series& other = isHands ? m_tables : m_hands;
        // The other series keeps its reservation, or, after a failed write, covers what it handed out.
        const std::int64_t otherValue = std::max(other.next, other.stored);
        if (write(isHands ? reserved : otherValue, isHands ? otherValue : reserved)) {
            series.stored = reserved;
            other.stored = otherValue;
        }
    }
    if (series.next == INT64_MAX) {
        return INT64_MAX;  // out of numbers: out of reach of any real player, but never wraps
    }
    return series.next++;
}

bool HandCounter::save() {
    if (m_readOnly || !write(m_hands.next, m_tables.next)) {
        return false;
    }
    m_hands.stored = m_hands.next;
    m_tables.stored = m_tables.next;
    return true;
}

bool HandCounter::write(std::int64_t hands, std::int64_t tables) {
    std::array<std::uint8_t, 16> bytes{};
    storeLittleEndian(bytes.data(), hands);
    storeLittleEndian(bytes.data() + 8, tables);
    if (!m_path.empty() && engine::writeFileAtomically(m_path, bytes)) {
        return true;
    }
    if (!m_writeFailed) {
        m_writeFailed = true;
        engine::logf("%s cannot be written; hand numbers after a restart may repeat until it can",
                     m_path.c_str());
    }
    // Reached on each failed write, unlike the log line above, which appears once per counter.
    reportSaveFailure();
    return false;
}
