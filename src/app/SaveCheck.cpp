#include "app/SaveCheck.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

#include "app/AllinLuckStore.h"
#include "app/GameFiles.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "app/SaveFile.h"
#include "app/SaveReaders.h"
#include "app/StackRecovery.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"

namespace {

// What one file holds: its detail when the game takes it, or the fault.
using Reading = SaveReading;

Reading fault(std::string why) { return {false, std::move(why)}; }

// Runs one of the game's own readers (the settings store, the statistics, the all-in luck) on a
// copy of the file in a folder of its own, since each puts a file it cannot read aside as
// "<name>.bad..."; the file is damaged when the reader refuses it or put the copy aside. The reader
// may tell what the file holds in detail.
Reading readWithStore(const std::string& path, const std::string& name,
                      const std::function<bool(const std::string& copy, std::string& detail)>& read) {
    const SaveFileContents file = readSaveFile(path, std::size_t{4} << 20);
    if (file.status != SaveFileStatus::Read) {
        return fault("cannot be read");
    }
    char folder[] = "/tmp/zentavo-save-check-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        return fault("no room to check it");
    }
    const std::string copy = std::string(folder) + "/" + name;
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool copied = fd >= 0 && ::write(fd, file.bytes.data(), file.bytes.size()) ==
                                       static_cast<ssize_t>(file.bytes.size());
    if (fd >= 0) {
        ::close(fd);
    }
    std::string detail;
    const bool accepted = copied && read(copy, detail);
    bool putAside = false;
    if (DIR* dir = ::opendir(folder)) {
        std::vector<std::string> entries;
        while (const dirent* entry = ::readdir(dir)) {
            entries.emplace_back(entry->d_name);
        }
        ::closedir(dir);
        for (const std::string& entry : entries) {
            if (entry != "." && entry != "..") {
                putAside = putAside || entry != name;
                (void)::unlink((std::string(folder) + "/" + entry).c_str());
            }
        }
    }
    (void)::rmdir(folder);
    if (!copied) {
        return fault("no room to check it");
    }
    return accepted && !putAside ? Reading{true, detail} : fault("refused by the game's reader");
}

Reading readSettings(const std::string& path) {
    return readWithStore(path, kSettingsFileName, [](const std::string& copy, std::string&) {
        engine::KeyValueStore store;
        return store.loadFrom(copy);
    });
}

Reading readStats(const std::string& path) {
    // The hands it counts, held against the hand history by the kill trials.
    return readWithStore(path, kStatsFileName, [](const std::string& copy, std::string& detail) {
        const PlayerStats stats(copy);
        detail = "hands " + std::to_string(stats.total().hands);
        return true;  // a file it cannot parse is put aside
    });
}

Reading readLuck(const std::string& path) {
    return readWithStore(path, kLuckFileName, [](const std::string& copy, std::string& detail) {
        const AllinLuckStore store(copy);
        detail = "all-ins " + std::to_string(store.totals().allins);
        return true;
    });
}

struct Layout {
    std::function<Reading(const std::vector<std::uint8_t>&)> read;  // none: readWhole reads the file
    std::function<Reading(const std::string& path)> readWhole;
};

// How each of the game's files is read; a file added to the list fails to build until it has one.
Layout layoutOf(GameFile file) {
    switch (file) {
        case GameFile::Info:
            return {readInfoFile, nullptr};
        case GameFile::Time:
            return {readTimeFile, nullptr};
        case GameFile::Money:
            return {[](const std::vector<std::uint8_t>& bytes) { return readMoneyFile(bytes); }, nullptr};
        case GameFile::Uuid:
            return {readUuidFile, nullptr};
        case GameFile::Hands:
            return {[](const std::vector<std::uint8_t>& bytes) { return readHandsFile(bytes); }, nullptr};
        case GameFile::Stack:
            return {[](const std::vector<std::uint8_t>& bytes) { return readStackFile(bytes); }, nullptr};
        case GameFile::Stats:
            return {nullptr, readStats};
        case GameFile::Luck:
            return {nullptr, readLuck};
        case GameFile::Settings:
            return {nullptr, readSettings};
        case GameFile::Lock:
            return {[](const std::vector<std::uint8_t>&) { return Reading{}; }, nullptr};
    }
    return {};
}

}  // namespace

const char* verdictName(SaveVerdict verdict) {
    switch (verdict) {
        case SaveVerdict::Absent:
            return "absent";
        case SaveVerdict::Valid:
            return "valid";
        case SaveVerdict::Corrupt:
            return "corrupt";
    }
    return "?";
}

bool SaveFolderCheck::anyCorrupt() const {
    return std::any_of(files.begin(), files.end(),
                       [](const SaveFileCheck& file) { return file.verdict == SaveVerdict::Corrupt; });
}

SaveFolderCheck checkSaveFolder(const std::string& folder) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    SaveFolderCheck check;
    std::optional<std::int64_t> money;
    std::optional<StackRecord> record;
    bool chipsUnreadable = false;
    bool moneyRefused = false;
    for (const GameFileEntry& listed : kGameFiles) {
        const Layout layout = layoutOf(listed.file);
        SaveFileCheck result;
        result.name = std::string(listed.name);
        const std::string path = prefix + result.name;
        const SaveFileContents file = readSaveFile(path, kSmallSaveFileLimit);
        Reading reading;
        if (file.status == SaveFileStatus::Missing) {
            result.verdict = SaveVerdict::Absent;
        } else {
            reading = file.status != SaveFileStatus::Read ? fault("cannot be read")
                      : layout.read                       ? layout.read(file.bytes)
                                                          : layout.readWhole(path);
            result.verdict = reading.taken ? SaveVerdict::Valid : SaveVerdict::Corrupt;
            result.detail = reading.detail;
        }
        // A refused file is kept aside by the start, which then goes on without it; one it cannot
        // read at all leaves the bankroll unknown to it.
        const bool unreadable = file.status != SaveFileStatus::Read && file.status != SaveFileStatus::Missing;
        if (listed.file == GameFile::Money) {
            chipsUnreadable = unreadable;
            moneyRefused = !unreadable && result.verdict == SaveVerdict::Corrupt;
            std::int64_t bankroll = 0;
            if (result.verdict == SaveVerdict::Valid && readMoneyFile(file.bytes, &bankroll).taken) {
                money = bankroll;
            }
        } else if (listed.file == GameFile::Stack) {
            chipsUnreadable = chipsUnreadable || unreadable;
            StackRecord kept;
            if (result.verdict == SaveVerdict::Valid && readStackFile(file.bytes, &kept).taken) {
                record = kept;
            }
        }
        check.files.push_back(std::move(result));
    }
    if (!chipsUnreadable && (money || record || moneyRefused)) {
        // A start without a money file it takes writes a new player's before it reads the record.
        const std::int64_t base = money.value_or(kNewPlayerBankroll);
        check.bankroll = record ? bankrollAfterRecovery(base, record->stack, record->bankroll) : base;
    }
    for (const std::string& entry : [&folder] {
             std::vector<std::string> names;
             if (DIR* dir = ::opendir(folder.c_str())) {
                 while (const dirent* e = ::readdir(dir)) {
                     names.emplace_back(e->d_name);
                 }
                 ::closedir(dir);
             }
             std::sort(names.begin(), names.end());
             return names;
         }()) {
        if (isGameFileTemporary(entry)) {
            check.temporaries.push_back(entry);
        }
    }
    return check;
}

void ChipsLogSummary::add(std::int64_t value, const std::optional<std::int64_t>& bankroll) {
    ++saves;
    beforeLast = last;
    last = value;
    holdsBankroll = holdsBankroll || value == bankroll;
}

namespace {

// The longest line that can hold a logged value ("-9223372036854775808" and some room).
constexpr std::size_t kMaxChipsLineBytes = 32;

// Takes the log's lines one by one: a value is counted once the next line shows its save did not
// fail.
class ChipsLogLines {
public:
    ChipsLogLines(const std::optional<std::int64_t>& bankroll, ChipsLogSummary& summary)
        : m_bankroll(bankroll), m_summary(summary) {}
    ~ChipsLogLines() { countPending(); }
    ChipsLogLines(const ChipsLogLines&) = delete;
    ChipsLogLines& operator=(const ChipsLogLines&) = delete;

    void take(const char* bytes, std::size_t count) {
        const char* const end = bytes + count;
        while (bytes < end) {
            const auto* newline =
                static_cast<const char*>(std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes)));
            const char* const lineEnd = newline != nullptr ? newline : end;
            const auto length = static_cast<std::size_t>(lineEnd - bytes);
            if (m_line.size() + length > kMaxChipsLineBytes) {
                m_tooLong = true;
            } else {
                m_line.append(bytes, length);
            }
            if (newline == nullptr) {
                return;
            }
            if (!m_tooLong) {
                endLine();
            }
            m_line.clear();
            m_tooLong = false;
            bytes = newline + 1;
        }
    }

private:
    void endLine() {
        if (m_line == "failed") {
            m_pending.reset();  // that save never reached the disk
            return;
        }
        char* stop = nullptr;
        const long long value = std::strtoll(m_line.c_str(), &stop, 10);
        if (!m_line.empty() && stop != nullptr && *stop == '\0') {
            countPending();
            m_pending = value;
        }
    }
    void countPending() {
        if (m_pending) {
            m_summary.add(*m_pending, m_bankroll);
            m_pending.reset();
        }
    }

    const std::optional<std::int64_t>& m_bankroll;
    ChipsLogSummary& m_summary;
    std::optional<std::int64_t> m_pending;
    std::string m_line;
    bool m_tooLong = false;  // no value: the rest of the line is skipped
};

}  // namespace

ChipsLogRead readChipsLog(const std::string& path, const std::optional<std::int64_t>& bankroll,
                          ChipsLogSummary& summary) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ChipsLogRead::Unreadable;
    }
    struct stat info {};
    ChipsLogRead read = ::fstat(fd, &info) == 0 ? ChipsLogRead::Read : ChipsLogRead::Unreadable;
    if (read == ChipsLogRead::Read && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > kMaxChipsLogBytes) {
        read = ChipsLogRead::TooLarge;
    }
    {
        ChipsLogLines lines(bankroll, summary);
        char chunk[65536];
        std::size_t total = 0;
        while (read == ChipsLogRead::Read) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                read = n == 0 ? ChipsLogRead::Read : ChipsLogRead::Unreadable;
                break;
            }
            total += static_cast<std::size_t>(n);
            if (total > kMaxChipsLogBytes) {
                read = ChipsLogRead::TooLarge;
                break;
            }
            lines.take(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return read;
}

LoggedPlace placeInLog(const std::optional<std::int64_t>& bankroll, const ChipsLogSummary& log) {
    const std::size_t n = log.saves;
    if (!bankroll) {
        return n <= 1 ? LoggedPlace::NothingSaved : LoggedPlace::Lost;
    }
    if (log.last == bankroll) {
        return LoggedPlace::LastSave;
    }
    if (log.beforeLast == bankroll) {
        return LoggedPlace::SaveBeforeLast;
    }
    return log.holdsBankroll ? LoggedPlace::Stale : LoggedPlace::NotLogged;
}

const char* placeName(LoggedPlace place) {
    switch (place) {
        case LoggedPlace::LastSave:
            return "last-save";
        case LoggedPlace::SaveBeforeLast:
            return "save-before-last";
        case LoggedPlace::NothingSaved:
            return "nothing-saved";
        case LoggedPlace::Stale:
            return "STALE";
        case LoggedPlace::NotLogged:
            return "NOT-LOGGED";
        case LoggedPlace::Lost:
            return "LOST";
    }
    return "?";
}

int runSaveCheck(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    std::string folder;
    std::string log;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--chips-log" && i + 1 < args.size()) {
            log = args[++i];
        } else if (folder.empty() && !args[i].starts_with("--")) {
            folder = args[i];
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::fputs("usage: zentavo --check-save DIR [--chips-log FILE]\n", err);
        return 2;
    }
    const SaveFolderCheck check = checkSaveFolder(folder);
    ChipsLogSummary logged;
    if (const ChipsLogRead read =
            log.empty() ? ChipsLogRead::Read : readChipsLog(log, check.bankroll, logged);
        read != ChipsLogRead::Read) {
        if (read == ChipsLogRead::TooLarge) {
            std::fprintf(err, "zentavo: the chips log %s is larger than %s\n", log.c_str(),
                         engine::byteCountText(kMaxChipsLogBytes).c_str());
        } else {
            std::fprintf(err, "zentavo: cannot read the chips log %s\n", log.c_str());
        }
        return 2;
    }
    for (const SaveFileCheck& file : check.files) {
        std::fprintf(out, "%s %s%s%s\n", file.name.c_str(), verdictName(file.verdict),
                     file.detail.empty() ? "" : " ", file.detail.c_str());
    }
    std::fprintf(out, "temporaries %zu\n", check.temporaries.size());
    const std::string bankroll = check.bankroll ? std::to_string(*check.bankroll) : "none";
    bool held = true;
    if (log.empty()) {
        std::fprintf(out, "bankroll %s\n", bankroll.c_str());
    } else {
        const LoggedPlace place = placeInLog(check.bankroll, logged);
        held = place == LoggedPlace::LastSave || place == LoggedPlace::SaveBeforeLast ||
               place == LoggedPlace::NothingSaved;
        std::fprintf(out, "bankroll %s %s (%zu saves logged)\n", bankroll.c_str(), placeName(place),
                     logged.saves);
    }
    return check.anyCorrupt() || !held ? 1 : 0;
}
