#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The player's part in one settled hand, as the table saw it; the words are those the hand
// history writes for each action ("calls", "bets", "raises"), decided by the same amounts.
struct PlayerHand {
    bool dealtIn = false;             // the player held cards in this hand; nothing else counts otherwise
    bool voluntaryPreflop = false;    // called, bet or raised before the flop (blinds do not count)
    bool raisedPreflop = false;       // bet or raised before the flop
    int betsAndRaises = 0;            // on every street
    int calls = 0;                    // on every street
    bool sawFlop = false;             // still in the hand when the flop was dealt
    bool wentToShowdown = false;      // showed his cards at the showdown
    bool wonPot = false;              // collected from a pot (chips handed back uncalled apart)
    std::int64_t potChips = 0;        // what he collected from pots, after the fee
    std::int64_t net = 0;             // everything collected less everything put in (prizes apart)
    std::int64_t miniGamePrizes = 0;  // mini-game prizes since the last settled hand
    int miniGames = 0;                // ... and how many mini-games
    std::int64_t bankrollAfter = 0;   // bankroll plus table stack once the pot is paid
};

// The figures of one stakes row, or of all of them together. Counts are of hands the player was
// dealt into. The rates are derived: see the functions below.
struct StatsFigures {
    std::int64_t hands = 0;
    std::int64_t handsWon = 0;
    std::int64_t net = 0;
    std::int64_t voluntaryPreflop = 0;
    std::int64_t raisedPreflop = 0;
    std::int64_t betsAndRaises = 0;
    std::int64_t calls = 0;
    std::int64_t sawFlop = 0;
    std::int64_t showdowns = 0;
    std::int64_t showdownsWon = 0;
    std::int64_t biggestPot = 0;  // the most chips collected from pots in one hand
    std::int64_t longestRun = 0;  // the most hands won in a row
    std::int64_t currentRun = 0;  // hands won in a row up to the last one
    std::int64_t allinLuck = 0;   // chips won above (or below, negative) the all-in equity
    std::int64_t allinHands = 0;  // all-ins that luck was counted for
    std::int64_t miniGames = 0;
    std::int64_t miniGamePrizes = 0;

    bool operator==(const StatsFigures&) const = default;

    // Percentages 0..100 (0 with no hands): VPIP, PFR; WTSD of the flops seen, W$SD of the
    // showdowns gone to.
    [[nodiscard]] double vpipPercent() const { return percent(voluntaryPreflop, hands); }
    [[nodiscard]] double pfrPercent() const { return percent(raisedPreflop, hands); }
    [[nodiscard]] double wtsdPercent() const { return percent(showdowns, sawFlop); }
    [[nodiscard]] double wonAtShowdownPercent() const { return percent(showdownsWon, showdowns); }
    // (bets + raises) / calls; with no calls, the bets and raises themselves.
    [[nodiscard]] double aggressionFactor() const {
        return calls > 0 ? static_cast<double>(betsAndRaises) / static_cast<double>(calls)
                         : static_cast<double>(betsAndRaises);
    }

private:
    static double percent(std::int64_t part, std::int64_t whole) {
        return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    }
};

// Mini-game prizes paid after a table's last hand, as the figures take them: no hand dealt in.
[[nodiscard]] inline PlayerHand machinePrizesOnly(int miniGames, std::int64_t prizes) {
    PlayerHand hand;
    hand.dealtIn = false;
    hand.miniGames = miniGames;
    hand.miniGamePrizes = prizes;
    return hand;
}

// The player's statistics: the figures of every stakes row and of all rows together, the daily
// bonus game's pay-outs and the bankroll after each of the last hands (the statistics screen's
// plot). Kept in a file of its own beside the save files, rewritten atomically. The hands go to
// the file a block at a time, not each on its own: every kHandsPerSave hands recorded, at flush()
// (a table ends, the run ends or goes to the background) and when the object goes; a daily bonus
// and a reset are written at once. A kill therefore loses the figures of at most the last
// kHandsPerSave hands, and never a chip: the chips have their own files. The game's one instance
// is playerStats() (PlayerState.h); tests make their own on a file of their choosing. Main thread
// only.
//
// The file: "ZSTA", format version, a checksum-guarded body of little-endian signed 64-bit
// numbers (see PlayerStats.cpp). A short or damaged file is renamed aside (".bad", ".bad2" ...),
// never overwritten, and the statistics start empty; one that cannot be read at all is left
// alone and not written for the life of this object. Each is logged once.
class PlayerStats {
public:
    static constexpr int kStakeRows = 30;
    static constexpr std::size_t kBankrollPoints = 500;
    // About two minutes of play at the table between writes.
    static constexpr int kHandsPerSave = 20;

    explicit PlayerStats(std::string path);
    // Writes what is not on the file yet.
    ~PlayerStats();
    PlayerStats(const PlayerStats&) = delete;
    PlayerStats& operator=(const PlayerStats&) = delete;

    // A settled hand at a stakes row (0..29; outside it, only the total counts it). A hand the
    // player was not dealt into changes nothing but the mini-game figures.
    void recordHand(int stakeRow, const PlayerHand& hand);
    // The all-in luck of one all-in: the chips won less the chips the equity at the all-in was
    // worth. Reported by the table once the all-in's hand is settled.
    void addAllinLuck(int stakeRow, std::int64_t chips);
    // The bonus game paid chips into the bankroll (the day's bonus or the lobby's chance).
    void addDailyBonus(std::int64_t chips);
    // Everything back to nothing, written at once.
    void reset();
    // Writes the figures not on the file yet, if any (and the companion's, see saveAlongside).
    void flush();
    // Another file whose figures follow the hands (the all-in luck): written each time this one
    // is, so that a kill takes the same hands from both.
    void saveAlongside(std::function<void()> save) { m_alongside = std::move(save); }

    [[nodiscard]] const StatsFigures& total() const { return m_total; }
    // The figures of a row; empty ones for a row outside 0..29.
    [[nodiscard]] const StatsFigures& row(int stakeRow) const;
    // The rows with at least one hand, lowest first.
    [[nodiscard]] std::vector<int> playedRows() const;
    [[nodiscard]] std::int64_t dailyBonuses() const { return m_dailyBonuses; }
    [[nodiscard]] std::int64_t dailyBonusChips() const { return m_dailyBonusChips; }
    // Oldest first, at most kBankrollPoints.
    [[nodiscard]] const std::deque<std::int64_t>& bankrollHistory() const { return m_bankroll; }

    // The last write failed (the figures then live in memory until a write succeeds).
    [[nodiscard]] bool writeFailed() const { return m_writeFailed; }
    [[nodiscard]] const std::string& path() const { return m_path; }

    // The file's bytes for these figures, and the figures from a file's bytes (false when they are
    // not a whole, undamaged statistics file; then nothing changes).
    [[nodiscard]] std::vector<std::uint8_t> serialise() const;
    [[nodiscard]] bool parse(const std::vector<std::uint8_t>& bytes);

private:
    void load();
    void save();
    void writeFile();
    void keepAside(const char* why);

    std::string m_path;
    bool m_readOnly = false;     // the file was there but could not be read: never written
    bool m_writeFailed = false;  // the last write failed; logged once until one succeeds
    bool m_unsaved = false;      // the figures in memory are ahead of the file
    int m_handsUnsaved = 0;      // hands recorded since the file was last written
    std::function<void()> m_alongside;
    StatsFigures m_total;
    std::array<StatsFigures, kStakeRows> m_rows{};
    std::int64_t m_dailyBonuses = 0;
    std::int64_t m_dailyBonusChips = 0;
    std::deque<std::int64_t> m_bankroll;
};
