#include "app/HandCounter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "app/SaveFile.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

// The stored value at offset, or 1 when the file is too short for it or it is not a number we
// could have handed out.
std::int64_t storedValue(const std::vector<std::uint8_t>& bytes, std::size_t offset, bool& damaged) {
    if (bytes.size() < offset + 8) {
        return 1;
    }
    const std::int64_t value = loadLittleEndian(bytes.data() + offset);
    if (value < 1) {
        damaged = true;
        return 1;
    }
    return value;
}

}  // namespace

HandCounter::HandCounter(std::string path) : m_path(std::move(path)) {
    const SaveFileContents file = readSaveFile(m_path, 16);
    if (file.status == SaveFileStatus::Unreadable) {
        m_readOnly = true;
        engine::logf("%s cannot be read; it is left as it is, and hand numbers this run come from memory",
                     m_path.c_str());
        return;
    }
    bool damaged = false;
    m_hands.next = m_hands.stored = storedValue(file.bytes, 0, damaged);
    m_tables.next = m_tables.stored = storedValue(file.bytes, 8, damaged);
    if (damaged) {
        engine::logf("%s holds a number below 1; that count starts again at 1", m_path.c_str());
    }
}

std::int64_t HandCounter::takeHandNumber() { return take(m_hands); }

std::int64_t HandCounter::takeTableNumber() { return take(m_tables); }

std::int64_t HandCounter::take(Series& series) {
    if (series.next >= series.stored && !m_readOnly) {
        const bool isHands = &series == &m_hands;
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
    return false;
}
