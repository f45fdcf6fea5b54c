#include "app/AllinLuckStore.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "app/SaveFile.h"
#include "app/SaveTrouble.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

constexpr std::uint32_t kFormat = 1;
constexpr char kMagic[4] = {'Z', 'L', 'C', 'K'};

double loadDouble(const std::uint8_t* in) { return std::bit_cast<double>(loadLittleEndian(in)); }
void storeDouble(std::uint8_t* out, double value) {
    storeLittleEndian(out, std::bit_cast<std::int64_t>(value));
}

// The totals of a whole, well-formed file; nothing for anything else.
std::optional<AllinLuckTotals> parse(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != AllinLuckStore::kFileSize || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t format =
        static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
        static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    if (format != kFormat || static_cast<std::uint64_t>(loadLittleEndian(bytes.data() + 32)) !=
                                 engine::fnv1a64(std::span(bytes).first(32))) {
        return std::nullopt;
    }
    AllinLuckTotals totals{loadLittleEndian(bytes.data() + 8), loadDouble(bytes.data() + 16),
                           loadDouble(bytes.data() + 24)};
    if (totals.allins < 0 || !std::isfinite(totals.luckChips) || !std::isfinite(totals.luckBigBlinds)) {
        return std::nullopt;
    }
    return totals;
}

std::optional<AllinLuckStore> g_store;

}  // namespace

AllinLuckStore::AllinLuckStore(std::string path) : m_path(std::move(path)) {
    // One byte more than a good file, so a longer one is seen as damaged, not cut to size.
    const SaveFileContents file = readSaveFile(m_path, kFileSize + 1);
    if (file.status == SaveFileStatus::Missing) {
        return;
    }
    if (file.status == SaveFileStatus::Unreadable) {
        m_readOnly = true;
        engine::logf("%s cannot be read; it is left as it is, and all-in luck this run is kept in memory",
                     m_path.c_str());
        return;
    }
    if (const std::optional<AllinLuckTotals> totals = parse(file.bytes)) {
        m_totals = *totals;
        return;
    }
    const std::optional<std::string> aside = engine::keepAside(m_path);
    engine::logf("%s is damaged (%zu bytes); all-in luck starts again at zero%s%s", m_path.c_str(),
                 file.bytes.size(), aside ? ", the old file kept as " : "", aside ? aside->c_str() : "");
}

namespace {
// A sum kept finite: a file holding infinity would be refused at the next start and lose the rest.
double finiteSum(double total, double more) {
    const double sum = total + more;
    if (std::isfinite(sum)) {
        return sum;
    }
    return sum > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
}
}  // namespace

bool AllinLuckStore::add(double luckChips, double luckBigBlinds) {
    // The totals stop at the ends of their range, as a file at the edge may already hold them.
    if (m_totals.allins < std::numeric_limits<std::int64_t>::max()) {
        ++m_totals.allins;
    }
    if (std::isfinite(luckChips)) {
        m_totals.luckChips = finiteSum(m_totals.luckChips, luckChips);
    }
    if (std::isfinite(luckBigBlinds)) {
        m_totals.luckBigBlinds = finiteSum(m_totals.luckBigBlinds, luckBigBlinds);
    }
    m_unsaved = !m_readOnly;
    return !m_readOnly;
}

AllinLuckStore::~AllinLuckStore() { (void)flush(); }

bool AllinLuckStore::flush() { return !m_unsaved || write(); }

bool AllinLuckStore::write() {
    if (m_readOnly) {
        return false;
    }
    std::array<std::uint8_t, kFileSize> bytes{};
    std::memcpy(bytes.data(), kMagic, 4);
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(kFormat >> (8 * i));
    }
    storeLittleEndian(bytes.data() + 8, m_totals.allins);
    storeDouble(bytes.data() + 16, m_totals.luckChips);
    storeDouble(bytes.data() + 24, m_totals.luckBigBlinds);
    storeLittleEndian(bytes.data() + 32,
                      static_cast<std::int64_t>(engine::fnv1a64(std::span(bytes).first(32))));
    if (!m_path.empty() && engine::writeFileAtomically(m_path, bytes)) {
        m_unsaved = false;
        return true;
    }
    if (!m_writeFailed) {
        m_writeFailed = true;
        engine::logf("%s cannot be written; all-in luck is kept in memory until it can", m_path.c_str());
    }
    reportSaveFailure();
    return false;
}

AllinLuckStore& allinLuckStore() {
    if (!g_store) {
        g_store.emplace(engine::writablePath() + kLuckFileName);
    }
    return *g_store;
}

void resetAllinLuckStore() { g_store.reset(); }
