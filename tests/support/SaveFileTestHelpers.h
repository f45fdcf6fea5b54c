#pragma once

// Damaged and odd save files for the tests of the save-file readers: things in a file's place that
// cannot be read, a full disk, and a short account of what is at a path.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

// Things in a save file's place that exist but cannot be read as a file.
enum class Blocker {
    NoPermission,  // a file with mode 000 (still readable to root: such tests skip)
    Folder,        // a folder holding one file
    Pipe,          // a FIFO nobody writes to: a plain open would wait for ever
};

inline std::string blockerTestName(const ::testing::TestParamInfo<Blocker>& param) {
    switch (param.param) {
        case Blocker::NoPermission:
            return "NoPermission";
        case Blocker::Folder:
            return "Folder";
        case Blocker::Pipe:
            return "Pipe";
    }
    return "Unknown";
}

// Puts the blocker at path. False when it would not block this process (root reads mode 000).
[[nodiscard]] inline bool plantBlocker(const std::string& path, Blocker kind) {
    switch (kind) {
        case Blocker::NoPermission: {
            plantFile(path, {0x40, 0x4B, 0x4C, 0, 0, 0, 0, 0});  // 5,000,000 chips
            EXPECT_EQ(::chmod(path.c_str(), 0), 0);
            const int fd = ::open(path.c_str(), O_RDONLY);
            if (fd >= 0) {
                ::close(fd);
                return false;
            }
            return true;
        }
        case Blocker::Folder:
            EXPECT_EQ(::mkdir(path.c_str(), 0755), 0);
            plantFile(path + "/keep", {1, 2, 3});
            return true;
        case Blocker::Pipe:
            EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
            return true;
    }
    return false;
}

// What is at path, bytes and all: "missing", "file 644: 0a ff", "folder [ a: ... ]", "pipe", "other".
inline std::string describePath(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return "missing";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "pipe";
    }
    if (S_ISDIR(info.st_mode)) {
        std::string text = "folder [";
        for (const std::string& name : folderEntries(path)) {
            text += " " + name + ": " + describePath(path + "/" + name);
        }
        return text + " ]";
    }
    if (!S_ISREG(info.st_mode)) {
        return "other";
    }
    // A file without read permission is opened for a moment with it, then put back as it was.
    ::chmod(path.c_str(), 0600);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 07777));
    std::string text = std::string("file ") + mode + ":";
    for (const unsigned char byte : fileBytes(path)) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", byte);
        text += hex;
    }
    ::chmod(path.c_str(), info.st_mode & 07777);
    return text;
}

// Runs a write while the process may not grow any file past a few bytes (or past room): the write
// fails part way, as on a full disk.
template <typename Write>
auto writeOnFullDisk(Write write, rlim_t room = 4) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const auto result = write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return result;
}

}  // namespace testsupport
