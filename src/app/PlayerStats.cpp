#include "app/PlayerStats.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "app/Chips.h"
#include "app/SaveFile.h"
#include "app/SaveTrouble.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

// The file, every number little-endian signed 64-bit unless said:
//   "ZSTA", version (32-bit, 1), F = the numbers per block,
//   the total's block then the blocks of rows 0..29 (F numbers each, in kFields order),
//   daily bonuses, their chips, N = bankroll points (0..500), the N points oldest first,
//   FNV-1a 64 of every byte before it.
// A later version may add numbers at the end of a block: F says how many to read, and one that
// reads fewer than it knows leaves the rest at 0.

namespace {

constexpr char kMagic[4] = {'Z', 'S', 'T', 'A'};
constexpr std::uint32_t kVersion = 1;
constexpr std::int64_t kMaxFieldsRead = 64;  // a block wider than this is taken for a damaged file
constexpr std::size_t kMaxFileBytes = 64 * 1024;

constexpr std::int64_t StatsFigures::*kFields[] = {
    &StatsFigures::hands,
    &StatsFigures::handsWon,
    &StatsFigures::net,
    &StatsFigures::voluntaryPreflop,
    &StatsFigures::raisedPreflop,
    &StatsFigures::betsAndRaises,
    &StatsFigures::calls,
    &StatsFigures::sawFlop,
    &StatsFigures::showdowns,
    &StatsFigures::showdownsWon,
    &StatsFigures::biggestPot,
    &StatsFigures::longestRun,
    &StatsFigures::currentRun,
    &StatsFigures::allinLuck,
    &StatsFigures::allinHands,
    &StatsFigures::miniGames,
    &StatsFigures::miniGamePrizes,
};
constexpr std::int64_t kFieldCount = static_cast<std::int64_t>(std::size(kFields));

void put(std::vector<std::uint8_t>& out, std::int64_t value) {
    std::uint8_t bytes[8];
    storeLittleEndian(bytes, value);
    out.insert(out.end(), bytes, bytes + 8);
}

// Reads the numbers of a file in order; once past the end every read fails.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : m_bytes(bytes), m_end(end) {}
    bool next(std::int64_t& value) {
        if (m_at + 8 > m_end) {
            return false;
        }
        value = loadLittleEndian(m_bytes.data() + m_at);
        m_at += 8;
        return true;
    }
    [[nodiscard]] bool atEnd() const { return m_at == m_end; }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_end;
    std::size_t m_at = 8;  // after the magic and the version
};

// A count stops at the top of the range as the chips do: a file may hold any number.
void countUp(std::int64_t& count, std::int64_t by) { count = addChips(count, by); }

void addHand(StatsFigures& figures, const PlayerHand& hand) {
    countUp(figures.hands, 1);
    countUp(figures.handsWon, hand.wonPot ? 1 : 0);
    figures.net = addChips(figures.net, hand.net);
    countUp(figures.voluntaryPreflop, hand.voluntaryPreflop ? 1 : 0);
    countUp(figures.raisedPreflop, hand.raisedPreflop ? 1 : 0);
    countUp(figures.betsAndRaises, hand.betsAndRaises);
    countUp(figures.calls, hand.calls);
    countUp(figures.sawFlop, hand.sawFlop ? 1 : 0);
    countUp(figures.showdowns, hand.wentToShowdown ? 1 : 0);
    countUp(figures.showdownsWon, hand.wentToShowdown && hand.wonPot ? 1 : 0);
    if (hand.wonPot) {
        figures.biggestPot = std::max(figures.biggestPot, hand.potChips);
        countUp(figures.currentRun, 1);
        figures.longestRun = std::max(figures.longestRun, figures.currentRun);
    } else {
        figures.currentRun = 0;
    }
}

const StatsFigures kNoFigures{};

}  // namespace

PlayerStats::PlayerStats(std::string path) : m_path(std::move(path)) { load(); }

PlayerStats::~PlayerStats() {
    // The companion may be gone already (the game's instances end at exit): this file only.
    if (m_unsaved) {
        writeFile();
    }
}

const StatsFigures& PlayerStats::row(int stakeRow) const {
    return stakeRow >= 0 && stakeRow < kStakeRows ? m_rows[static_cast<std::size_t>(stakeRow)] : kNoFigures;
}

std::vector<int> PlayerStats::playedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < kStakeRows; ++r) {
        if (m_rows[static_cast<std::size_t>(r)].hands > 0) {
            rows.push_back(r);
        }
    }
    return rows;
}

void PlayerStats::recordHand(int stakeRow, const PlayerHand& hand) {
    const bool onRow = stakeRow >= 0 && stakeRow < kStakeRows;
    StatsFigures* rowFigures = onRow ? &m_rows[static_cast<std::size_t>(stakeRow)] : nullptr;
    for (StatsFigures* figures : {&m_total, rowFigures}) {
        if (figures == nullptr) {
            continue;
        }
        // A prize of the machine is paid between hands too: it counts whether or not he played.
        countUp(figures->miniGames, hand.miniGames);
        figures->miniGamePrizes = addChips(figures->miniGamePrizes, hand.miniGamePrizes);
        if (hand.dealtIn) {
            addHand(*figures, hand);
        }
    }
    if (hand.dealtIn) {
        m_bankroll.push_back(hand.bankrollAfter);
        while (m_bankroll.size() > kBankrollPoints) {
            m_bankroll.pop_front();
        }
    }
    if (hand.dealtIn || hand.miniGames > 0) {
        m_unsaved = true;
        // A write that failed is tried again at every hand until one lands.
        if (++m_handsUnsaved >= kHandsPerSave) {
            save();
        }
    }
}

void PlayerStats::addAllinLuck(int stakeRow, std::int64_t chips) {
    for (StatsFigures* figures :
         {&m_total,
          stakeRow >= 0 && stakeRow < kStakeRows ? &m_rows[static_cast<std::size_t>(stakeRow)] : nullptr}) {
        if (figures != nullptr) {
            figures->allinLuck = addChips(figures->allinLuck, chips);
            countUp(figures->allinHands, 1);
        }
    }
    m_unsaved = true;  // with its hand's block
}

void PlayerStats::addDailyBonus(std::int64_t chips) {
    countUp(m_dailyBonuses, 1);
    m_dailyBonusChips = addChips(m_dailyBonusChips, chips);
    save();
}

void PlayerStats::reset() {
    m_total = StatsFigures{};
    m_rows.fill(StatsFigures{});
    m_dailyBonuses = 0;
    m_dailyBonusChips = 0;
    m_bankroll.clear();
    save();
}

std::vector<std::uint8_t> PlayerStats::serialise() const {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(kVersion >> (8 * i)));
    }
    put(out, kFieldCount);
    auto block = [&out](const StatsFigures& figures) {
        for (const auto field : kFields) {
            put(out, figures.*field);
        }
    };
    block(m_total);
    for (const StatsFigures& figures : m_rows) {
        block(figures);
    }
    put(out, m_dailyBonuses);
    put(out, m_dailyBonusChips);
    put(out, static_cast<std::int64_t>(m_bankroll.size()));
    for (const std::int64_t point : m_bankroll) {
        put(out, point);
    }
    put(out, static_cast<std::int64_t>(engine::fnv1a64(out)));
    return out;
}

bool PlayerStats::parse(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 16 + 8 || std::memcmp(bytes.data(), kMagic, 4) != 0 || (bytes.size() % 8) != 0) {
        return false;
    }
    const std::size_t body = bytes.size() - 8;
    if (static_cast<std::uint64_t>(loadLittleEndian(bytes.data() + body)) !=
        engine::fnv1a64(std::span(bytes).first(body))) {
        return false;
    }
    Reader in(bytes, body);
    std::int64_t fields = 0;
    if (!in.next(fields) || fields < 1 || fields > kMaxFieldsRead) {
        return false;
    }
    auto block = [&](StatsFigures& figures) {
        figures = StatsFigures{};
        for (std::int64_t i = 0; i < fields; ++i) {
            std::int64_t value = 0;
            if (!in.next(value)) {
                return false;
            }
            if (i < kFieldCount) {
                figures.*kFields[i] = value;
            }
        }
        return true;
    };
    StatsFigures total;
    std::array<StatsFigures, kStakeRows> rows{};
    if (!block(total)) {
        return false;
    }
    for (StatsFigures& figures : rows) {
        if (!block(figures)) {
            return false;
        }
    }
    std::int64_t bonuses = 0;
    std::int64_t bonusChips = 0;
    std::int64_t points = 0;
    if (!in.next(bonuses) || !in.next(bonusChips) || !in.next(points) || points < 0 ||
        points > static_cast<std::int64_t>(kBankrollPoints)) {
        return false;
    }
    std::deque<std::int64_t> bankroll;
    for (std::int64_t i = 0; i < points; ++i) {
        std::int64_t value = 0;
        if (!in.next(value)) {
            return false;
        }
        bankroll.push_back(value);
    }
    if (!in.atEnd()) {
        return false;
    }
    m_total = total;
    m_rows = rows;
    m_dailyBonuses = bonuses;
    m_dailyBonusChips = bonusChips;
    m_bankroll = std::move(bankroll);
    return true;
}

void PlayerStats::load() {
    const SaveFileContents file = readSaveFile(m_path, kMaxFileBytes + 1);
    switch (file.status) {
        case SaveFileStatus::Missing:
            return;  // a new player: the first hands write the file
        case SaveFileStatus::Unreadable:
            m_readOnly = true;
            engine::logf(
                "statistics: %s cannot be read; it is left as it is, and this run's figures are not kept",
                m_path.c_str());
            return;
        case SaveFileStatus::Read:
            break;
    }
    if (file.bytes.size() > kMaxFileBytes) {
        keepAside("is larger than a statistics file can be");
    } else if (!parse(file.bytes)) {
        keepAside(file.bytes.size() < 24 ? "is cut short" : "is damaged");
    }
}

void PlayerStats::keepAside(const char* why) {
    if (const std::optional<std::string> aside = engine::keepAside(m_path)) {
        engine::logf("statistics: %s %s; kept as %s, starting with empty statistics", m_path.c_str(), why,
                     aside->c_str());
    } else {
        // Writing over it would lose it: leave it and keep this run's figures in memory.
        m_readOnly = true;
        engine::logf(
            "statistics: %s %s and cannot be renamed; it is left as it is, and this run's figures "
            "are not kept",
            m_path.c_str(), why);
    }
}

void PlayerStats::flush() {
    if (m_unsaved) {
        writeFile();
    }
    if (m_alongside) {
        m_alongside();
    }
}

void PlayerStats::save() {
    writeFile();
    if (m_alongside) {
        m_alongside();
    }
}

void PlayerStats::writeFile() {
    if (m_readOnly || m_path.empty()) {
        m_unsaved = false;  // nothing of this run is kept: no write is due
        m_handsUnsaved = 0;
        return;
    }
    if (engine::writeFileAtomically(m_path, serialise())) {
        m_writeFailed = false;
        m_unsaved = false;
        m_handsUnsaved = 0;
        return;
    }
    if (!m_writeFailed) {
        engine::logf("statistics: %s cannot be written; the figures are kept until it can", m_path.c_str());
    }
    m_writeFailed = true;
    reportSaveFailure();
}
