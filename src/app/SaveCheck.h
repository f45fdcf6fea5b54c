#pragma once

// What a folder of save files holds, file by file, read with the game's own readers: for the kill
// trials (zentavo --check-save) and for anyone asking whether a player's files are sound.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

enum class SaveVerdict {
    Absent,   // no file of that name: a player who never had it written
    Valid,    // whole, and every value one the game writes
    Corrupt,  // cut short, too long, a value the game never writes, or not a readable file
};

[[nodiscard]] const char* verdictName(SaveVerdict verdict);  // "absent", "valid", "corrupt"

struct SaveFileCheck {
    std::string name;
    SaveVerdict verdict = SaveVerdict::Absent;
    std::string detail;  // what a valid file holds that matters, or what is wrong with a corrupt one
};

struct SaveFolderCheck {
    std::vector<SaveFileCheck> files;      // every file the game writes, in a fixed order
    std::vector<std::string> temporaries;  // temporaries of atomic writes left in the folder
    // The bankroll the next start gives the player: the money file's, or what the stack record
    // says; a file the start refuses counts as absent, as it is kept aside. None when neither is
    // there (nothing saved yet) or either cannot be read at all.
    std::optional<std::int64_t> bankroll;

    [[nodiscard]] bool anyCorrupt() const;
};

[[nodiscard]] SaveFolderCheck checkSaveFolder(const std::string& folder);

// What the check needs of a chips log (TableSimulation's --chips-log): one whole number a line,
// each the chips of a save as it began, a line "failed" right after the value of a save that
// failed. Only the saves that did not fail count; a last line without its line end (cut short by
// the stop) is left out. The log can be as long as the run, so it is read line by line and only
// this is kept.
struct ChipsLogSummary {
    std::size_t saves = 0;
    std::optional<std::int64_t> last;
    std::optional<std::int64_t> beforeLast;
    bool holdsBankroll = false;  // the bankroll asked about was one of the saves

    void add(std::int64_t value, const std::optional<std::int64_t>& bankroll);
};

// The longest chips log --check-save reads: some million saves, more than the longest soak logs.
inline constexpr std::size_t kMaxChipsLogBytes = std::size_t{64} << 20;

enum class ChipsLogRead { Read, Unreadable, TooLarge };
// Reads the log at path into summary, asking about bankroll.
[[nodiscard]] ChipsLogRead readChipsLog(const std::string& path, const std::optional<std::int64_t>& bankroll,
                                        ChipsLogSummary& summary);

// Where the bankroll on disk stands among the saves a run logged, each just before it wrote. A
// stop can only cut the last save short, so the disk holds that save's value or the one before.
enum class LoggedPlace {
    LastSave,        // the last save's value: it landed
    SaveBeforeLast,  // the one before: the last save was cut short
    NothingSaved,    // no bankroll on disk, and at most one save begun
    Stale,           // an older save's value: a later save that landed did not keep it
    NotLogged,       // never held by the run
    Lost,            // no bankroll on disk after saves that landed
};
// log: summed up asking about the same bankroll.
[[nodiscard]] LoggedPlace placeInLog(const std::optional<std::int64_t>& bankroll, const ChipsLogSummary& log);
[[nodiscard]] const char* placeName(LoggedPlace place);  // "last-save", ..., "NOT-LOGGED", "LOST"

// zentavo --check-save DIR [--chips-log FILE]: one line a file ("NAME VERDICT [detail]"), then
// "temporaries N" and "bankroll N|none" (with the log, its place and the saves logged). Exit 0
// when no file is corrupt and, with a log, the bankroll is the last save's or the one before it
// (or none before a second save); 1 otherwise; 2 for a bad command.
int runSaveCheck(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
