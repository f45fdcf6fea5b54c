#include "app/SaveCheck.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>

#include "app/AllinLuckStore.h"
#include "app/GameFiles.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "app/SaveFile.h"
#include "app/SaveReaders.h"
#include "app/StackRecovery.h"
#include "engine/KeyValueStore.h"

namespace {

// What one file holds: its detail when the game takes it, or the fault.
using Reading = SaveReading;

Reading fault(std::string why) { return {false, std::move(why)}; }

// Runs one of the game's own readers (the settings store, the statistics, the all-in luck) on a
// copy of the file in a folder of its own, since each puts a file it cannot read aside as
// "<name>.bad..."; the file is damaged when the reader refuses it or put the copy aside.
Reading readWithStore(const std::string& path, const std::string& name,
                      const std::function<bool(const std::string& copy)>& read) {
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
    const bool accepted = copied && read(copy);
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
    return accepted && !putAside ? Reading{} : fault("refused by the game's reader");
}

Reading readSettings(const std::string& path) {
    return readWithStore(path, kSettingsFileName, [](const std::string& copy) {
        engine::KeyValueStore store;
        return store.loadFrom(copy);
    });
}

Reading readStats(const std::string& path) {
    return readWithStore(path, kStatsFileName, [](const std::string& copy) {
        const PlayerStats stats(copy);
        return true;  // a file it cannot parse is put aside
    });
}

Reading readLuck(const std::string& path) {
    return readWithStore(path, kLuckFileName, [](const std::string& copy) {
        const AllinLuckStore store(copy);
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

bool readChipsLog(const std::string& path, std::vector<std::int64_t>& values) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line == "failed") {
            if (!values.empty()) {
                values.pop_back();  // that save never reached the disk
            }
            continue;
        }
        char* stop = nullptr;
        const long long value = std::strtoll(line.c_str(), &stop, 10);
        if (!line.empty() && stop != nullptr && *stop == '\0') {
            values.push_back(value);
        }
    }
    return true;
}

LoggedPlace placeInLog(const std::optional<std::int64_t>& bankroll, const std::vector<std::int64_t>& log) {
    const std::size_t n = log.size();
    if (!bankroll) {
        return n <= 1 ? LoggedPlace::NothingSaved : LoggedPlace::Lost;
    }
    if (n >= 1 && log[n - 1] == *bankroll) {
        return LoggedPlace::LastSave;
    }
    if (n >= 2 && log[n - 2] == *bankroll) {
        return LoggedPlace::SaveBeforeLast;
    }
    return std::find(log.begin(), log.end(), *bankroll) != log.end() ? LoggedPlace::Stale
                                                                     : LoggedPlace::NotLogged;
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
    std::vector<std::int64_t> logged;
    if (!log.empty() && !readChipsLog(log, logged)) {
        std::fprintf(err, "zentavo: cannot read the chips log %s\n", log.c_str());
        return 2;
    }
    const SaveFolderCheck check = checkSaveFolder(folder);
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
                     logged.size());
    }
    return check.anyCorrupt() || !held ? 1 : 0;
}
