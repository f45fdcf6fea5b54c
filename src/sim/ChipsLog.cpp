#include "sim/ChipsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "app/StackRecovery.h"

namespace {

// The open file, for the life of the simulation; the watcher is a plain function, so it lives here.
int g_chipsLog = -1;

// One line a value with a single write, so a kill can cut the file only after a whole line.
void logHeldChips(std::int64_t held) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(held));
    if (g_chipsLog >= 0 && length > 0) {
        (void)!::write(g_chipsLog, line, static_cast<std::size_t>(length));
    }
}

// A save just logged that did not land: the checker takes its value back out.
void logFailedSave() {
    if (g_chipsLog >= 0) {
        (void)!::write(g_chipsLog, "failed\n", 7);
    }
}

}  // namespace

bool openChipsLog(const std::string& path) {
    g_chipsLog = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_chipsLog < 0) {
        std::fprintf(stderr, "zentavo: cannot write the chips log %s\n", path.c_str());
        return false;
    }
    setHeldChipsWatcher(&logHeldChips, &logFailedSave);
    return true;
}

void closeChipsLog() {
    if (g_chipsLog >= 0) {
        setHeldChipsWatcher(nullptr);
        ::close(g_chipsLog);
        g_chipsLog = -1;
    }
}
