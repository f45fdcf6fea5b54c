#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "SaveFileTestHelpers.h"
#include "TempDir.h"
#include "app/SaveFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Blocker;
using testsupport::describePath;
using testsupport::plantFile;
using testsupport::TempDir;

TEST(ReadSaveFile, TellsMissingFromReadAndCapsTheLength) {
    TempDir dir;
    plantFile(dir.file("empty"), {});
    plantFile(dir.file("three"), {1, 2, 3});
    plantFile(dir.file("long"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(::symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);

    struct Case {
        const char* name;
        SaveFileStatus status;
        Bytes bytes;
    };
    const Case cases[] = {
        {"absent", SaveFileStatus::Missing, {}},
        {"dangling", SaveFileStatus::Missing, {}},
        {"empty", SaveFileStatus::Read, {}},
        {"three", SaveFileStatus::Read, {1, 2, 3}},
        {"long", SaveFileStatus::Read, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveFileContents file = readSaveFile(dir.file(c.name), 8);
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.bytes, c.bytes);
    }
}

class ReadSaveFileBlocked : public ::testing::TestWithParam<Blocker> {};

TEST_P(ReadSaveFileBlocked, IsUnreadableAndLeftAsItWas) {
    TempDir dir;
    const std::string path = dir.file("zentavoMoney.dat");
    if (!testsupport::plantBlocker(path, GetParam())) {
        GTEST_SKIP() << "this user can read a file without read permission";
    }
    const std::string before = describePath(path);

    const SaveFileContents file = readSaveFile(path, 8);
    EXPECT_EQ(file.status, SaveFileStatus::Unreadable);
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_EQ(describePath(path), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadSaveFileBlocked,
                         ::testing::Values(Blocker::NoPermission, Blocker::Folder, Blocker::Pipe),
                         testsupport::blockerTestName);

TEST(RemoveWriteLeftovers, RemovesOnlyTheAtomicWritesOwnTemporariesOfTheNamedFiles) {
    TempDir dir;
    const std::string self = std::to_string(::getpid());
    const std::string alive = std::to_string(::getppid());
    // No system lets a process id grow this large, so no process runs under it.
    const std::string dead = "99999999";

    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"zentavoMoney.dat.tmp-" + dead + "-0123abcd", true},
        {"zentavoMoney.dat.tmp-" + self + "-ffffffff", true},  // an earlier run with our process id
        {"zentavo.dat.tmp-" + dead + "-00000000", true},
        {"settings.json.tmp-" + dead + "-9abcdef0", true},
        {"zentavoMoney.dat", false},
        {"zentavoMoney.dat.bad2", false},                        // a damaged file kept aside
        {"zentavoMoney.dat.bad-2", false},                       // ... as earlier versions named it
        {"zentavoMoney.dat.tmp-" + alive + "-0123abcd", false},  // that process may rename it yet
        {"zentavoMoney.dat.tmp-" + dead + "-0123ABCD", false},   // the write names in lower case
        {"zentavoMoney.dat.tmp-" + dead + "-0123abc", false},
        {"zentavoMoney.dat.tmp-" + dead + "-0123abcde", false},
        {"zentavoMoney.dat.tmp-" + dead + "-0123abcd.bak", false},
        {"zentavoMoney.dat.tmp--0123abcd", false},
        {"zentavoMoney.dat.tmp-0-0123abcd", false},
        {"zentavoMoney.dat.tmp-12x4-0123abcd", false},
        {"zentavoMoney.dat.tmp-backup", false},
        {"zentavoMoney.dat.tmp-", false},
        {"zentavoMoney.dat-tmp-" + dead + "-0123abcd", false},
        {"xzentavoMoney.dat.tmp-" + dead + "-0123abcd", false},
        {"zentavoMoney.datx.tmp-" + dead + "-0123abcd", false},
        {"notes.txt.tmp-" + dead + "-0123abcd", false},  // a file the game does not write
    };
    std::vector<std::string> planted;
    for (const Case& c : cases) {
        plantFile(dir.file(c.name), {7});
        planted.push_back(describePath(dir.file(c.name)));
    }
    // Only files are ours; a folder of that name was made by someone else.
    const std::string folderName = "zentavoUuid.dat.tmp-" + dead + "-0123abcd";
    ASSERT_EQ(::mkdir(dir.file(folderName).c_str(), 0755), 0);

    constexpr std::string_view kNames[] = {"zentavo.dat", "zentavoMoney.dat", "zentavoUuid.dat",
                                           "settings.json"};
    int expectedRemovals = 0;
    for (const Case& c : cases) {
        expectedRemovals += c.removed ? 1 : 0;
    }
    EXPECT_EQ(removeWriteLeftovers(dir.path(), kNames), expectedRemovals);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(describePath(dir.file(cases[i].name)), cases[i].removed ? "missing" : planted[i]);
    }
    EXPECT_EQ(describePath(dir.file(folderName)), "folder [ ]");
    EXPECT_EQ(removeWriteLeftovers(dir.path(), kNames), 0) << "nothing is left to remove";
}

// A killed run's process id soon belongs to another process on a busy machine. What that process
// never wrote is removed: it started after the temporary was last written.
TEST(RemoveWriteLeftovers, AProcessThatOnlyHasTheWritersIdAgainKeepsNothing) {
    TempDir dir;
    const std::string alive = std::to_string(::getppid());
    struct Case {
        std::string name;
        std::time_t writtenAgo;  // seconds before now the temporary was last written
        bool removed;
    };
    const Case cases[] = {
        {"zentavoMoney.dat.tmp-" + alive + "-0123abcd", 0, false},  // written now: that process may have
        {"zentavoStack.dat.tmp-" + alive + "-0123abcd", 20 * 365 * 86400, true},  // ... not 20 years ago
    };
    constexpr std::string_view kNames[] = {"zentavoMoney.dat", "zentavoStack.dat"};
    for (const Case& c : cases) {
        plantFile(dir.file(c.name), {7});
        if (c.writtenAgo > 0) {
            const std::time_t when = std::time(nullptr) - c.writtenAgo;
            const timespec times[2] = {{when, 0}, {when, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(c.name).c_str(), times, 0), 0);
        }
    }
    EXPECT_EQ(removeWriteLeftovers(dir.path(), kNames), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describePath(dir.file(c.name)) == "missing", c.removed);
    }
}

}  // namespace
