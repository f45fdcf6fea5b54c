#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "EndlessInput.h"
#include "TempDir.h"
#include "engine/AppIdentity.h"
#include "engine/FileSystem.h"

namespace {

using testsupport::TempDir;

std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

TEST(FileSystem, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.path() + "/money.dat";
    ASSERT_TRUE(engine::writeFileAtomically(path, bytes({1, 2, 3, 4, 5, 6, 7, 8})));
    ASSERT_TRUE(engine::writeFileAtomically(path, bytes({9, 9})));
    EXPECT_EQ(engine::readWholeFile(path), bytes({9, 9}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"money.dat"});
}

// A disk that fills up mid-write: the file-size limit makes write() fail part way, as a full disk
// would, and works the same for root.
TEST(FileSystem, WriteThatFailsPartWayKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.path() + "/money.dat";
    ASSERT_TRUE(engine::writeFileAtomically(path, bytes({1, 2, 3})));

    const std::vector<std::uint8_t> large(64 * 1024, 0x55);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // write() return an error that the code under test can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard one again. The 64 KiB of data goes past 1024 bytes, so the write starts and then fails.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = engine::writeFileAtomically(path, large);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // Checked only after the limit and the handler are restored, so that a failing check leaves
    // neither behind.
    EXPECT_FALSE(written);
    EXPECT_EQ(engine::readWholeFile(path), bytes({1, 2, 3}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"money.dat"});
}

TEST(FileSystem, WriteIntoMissingFolderOrOntoAFolderFails) {
    TempDir dir;
    EXPECT_FALSE(engine::writeFileAtomically(dir.path() + "/missing/file.dat", bytes({1})));
    ASSERT_EQ(::mkdir((dir.path() + "/folder").c_str(), 0755), 0);
    EXPECT_FALSE(engine::writeFileAtomically(dir.path() + "/folder", bytes({1})));
    // A path that ends in a slash names no file.
    EXPECT_FALSE(engine::writeFileAtomically(dir.path() + "/", bytes({1})));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder"});
}

// The temporaries' names come from one seeded source: the same seed names the same temporary,
// every write moves it on, and a name something already holds is passed over, not fatal.
TEST(FileSystem, TemporaryNamesComeFromOneSeededSourceAndATakenOneIsPassedOver) {
    TempDir dir;
    const std::string path = dir.path() + "/stack.dat";
    engine::seedTemporaryNames(42);
    const std::string first = engine::nextTemporaryName(path);
    EXPECT_EQ(engine::nextTemporaryName(path), first) << "asking takes no name";
    const std::string prefix = path + ".tmp-" + std::to_string(::getpid()) + "-";
    ASSERT_EQ(first.substr(0, prefix.size()), prefix);
    EXPECT_EQ(first.size(), prefix.size() + 8);

    // A killed run that had this process's id left the first name behind.
    ASSERT_TRUE(engine::writeFileAtomically(first, bytes({7})));
    engine::seedTemporaryNames(42);
    ASSERT_TRUE(engine::writeFileAtomically(path, bytes({1, 2})));
    EXPECT_EQ(engine::readWholeFile(path), bytes({1, 2}));
    EXPECT_EQ(engine::readWholeFile(first), bytes({7})) << "the file under the taken name is left alone";
    EXPECT_NE(engine::nextTemporaryName(path), first);
    engine::seedTemporaryNames(42);
    EXPECT_EQ(engine::nextTemporaryName(path), first);
}

// The data folder is made once a run; one removed while the game runs is made again by the next
// save into it, while a folder the game never made stays missing and the write fails.
TEST(FileSystem, AKnownFolderRemovedWhileTheGameRunsIsMadeAgainByTheNextSave) {
    TempDir dir;
    const std::string folder = dir.path() + "/data/";
    ASSERT_TRUE(engine::makeDirectoriesOnce(folder));
    ASSERT_TRUE(engine::makeDirectoriesOnce(folder));
    ASSERT_EQ(::rmdir(folder.c_str()), 0);
    EXPECT_TRUE(engine::makeDirectoriesOnce(folder)) << "known: not asked again";
    ASSERT_TRUE(engine::writeFileAtomically(folder + "money.dat", bytes({5})));
    EXPECT_EQ(engine::readWholeFile(folder + "money.dat"), bytes({5}));
    EXPECT_FALSE(engine::writeFileAtomically(dir.path() + "/other/money.dat", bytes({5})));
    EXPECT_FALSE(engine::fileExists(dir.path() + "/other/money.dat"));
}

TEST(FileSystem, ReadsMissingFileAsNothingAndCapsLength) {
    TempDir dir;
    EXPECT_FALSE(engine::readWholeFile(dir.path() + "/none").has_value());
    ASSERT_TRUE(engine::writeFileAtomically(dir.path() + "/f", bytes({1, 2, 3, 4})));
    // The file holds four bytes; a cap of 2 shortens the result rather than making the read fail.
    EXPECT_EQ(engine::readWholeFile(dir.path() + "/f", 2), bytes({1, 2}));
    EXPECT_TRUE(engine::fileExists(dir.path() + "/f"));
    EXPECT_FALSE(engine::fileExists(dir.path()));
}

// Outside input larger than its cap, however it comes, is refused without being held: a huge sparse
// file is not read at all, and an endless stream only to one byte past the cap.
TEST(FileSystem, OutsideInputIsReadOnlyUpToItsCap) {
    TempDir dir;
    ASSERT_TRUE(engine::writeFileAtomically(dir.file("four"), bytes({1, 2, 3, 4})));
    testsupport::plantFile(dir.file("sparse"), {});
    ASSERT_EQ(::truncate(dir.file("sparse").c_str(), off_t{64} << 30), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    const testsupport::EndlessFifo fifo(dir.file("fifo"), "endless\n");
    using engine::BoundedReadStatus;
    const struct {
        std::string path;
        std::size_t cap;
        BoundedReadStatus status;
        std::size_t size;
    } cases[] = {
        {dir.file("four"), 4, BoundedReadStatus::Read, 4},
        {dir.file("four"), 3, BoundedReadStatus::TooLarge, 0},
        {dir.file("sparse"), std::size_t{1} << 20, BoundedReadStatus::TooLarge, 0},
        {"/dev/zero", std::size_t{1} << 20, BoundedReadStatus::TooLarge, 0},
        {fifo.path(), std::size_t{1} << 20, BoundedReadStatus::TooLarge, 0},
        {dir.file("none"), 4, BoundedReadStatus::Unreadable, 0},
        {dir.file("folder"), 4, BoundedReadStatus::Unreadable, 0},
    };
    for (const auto& c : cases) {
        const engine::BoundedRead read = engine::readFileUpTo(c.path, c.cap);
        EXPECT_EQ(read.status, c.status) << c.path << " " << c.cap;
        EXPECT_EQ(read.bytes.size(), c.size) << c.path << " " << c.cap;
    }
    EXPECT_EQ(engine::byteCountText(std::size_t{1} << 20), "1 MiB");
    EXPECT_EQ(engine::byteCountText(256 * 1024), "256 KiB");
    EXPECT_EQ(engine::byteCountText(1000), "1000 bytes");
}

TEST(FileSystem, RenameWithoutReplacingLeavesATakenNameAlone) {
    TempDir dir;
    ASSERT_TRUE(engine::writeFileAtomically(dir.file("from"), bytes({1})));
    ASSERT_TRUE(engine::writeFileAtomically(dir.file("taken"), bytes({2})));
    // Cleared so that an EEXIST left over from an earlier call cannot pass the check.
    errno = 0;
    EXPECT_FALSE(engine::renameWithoutReplacing(dir.file("from"), dir.file("taken")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(engine::readWholeFile(dir.file("taken")), bytes({2}));
    EXPECT_EQ(engine::readWholeFile(dir.file("from")), bytes({1}));
    EXPECT_TRUE(engine::renameWithoutReplacing(dir.file("from"), dir.file("free")));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"free", "taken"}));
    EXPECT_FALSE(engine::renameWithoutReplacing(dir.file("missing"), dir.file("other")));
}

TEST(FileSystem, AKeptAsideCopyTakesTheFirstFreeNameAndReplacesNone) {
    TempDir dir;
    const std::string path = dir.file("zentavoStats.dat");
    ASSERT_TRUE(engine::writeFileAtomically(path + ".bad", bytes({1})));
    ASSERT_TRUE(engine::writeFileAtomically(path + ".bad2", bytes({2})));
    ASSERT_TRUE(engine::writeFileAtomically(path, bytes({3})));
    EXPECT_EQ(engine::keepAside(path), path + ".bad3");
    EXPECT_EQ(engine::readWholeFile(path + ".bad"), bytes({1}));
    EXPECT_EQ(engine::readWholeFile(path + ".bad2"), bytes({2}));
    EXPECT_EQ(engine::readWholeFile(path + ".bad3"), bytes({3}));
    errno = 0;
    EXPECT_EQ(engine::keepAside(path), std::nullopt) << "nothing left to move";
    EXPECT_EQ(errno, ENOENT);
}

TEST(FileSystem, TheChecksumIsFnv1a64) {
    const std::pair<std::string, std::uint64_t> cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const auto& [text, hash] : cases) {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
        EXPECT_EQ(engine::fnv1a64(std::span(begin, text.size())), hash) << text;
    }
}

TEST(FileSystem, WritablePathIsCreatedAndEndsWithSlash) {
    TempDir dir;
    engine::setWritablePath(dir.path() + "/a/b");
    EXPECT_EQ(engine::writablePath(), dir.path() + "/a/b/");
    struct stat info {};
    EXPECT_EQ(::stat((dir.path() + "/a/b").c_str(), &info), 0);
    engine::setWritablePath("");
}

// A relative folder is joined to the working folder at once, so that a picture cached in it is
// opened by its full path and never looked for among the assets.
TEST(FileSystem, RelativeWritablePathsAreMadeAbsoluteAgainstTheWorkingFolder) {
    TempDir dir;
    char saved[4096];
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    const std::string cwd = here;
    const struct {
        std::string given;
        std::string absolute;
        std::string writable;
    } cases[] = {
        {"data", cwd + "/data", cwd + "/data/"},
        {"./zentavo-data/", cwd + "/zentavo-data/", cwd + "/zentavo-data/"},
        {"a/./b//c", cwd + "/a/b/c", cwd + "/a/b/c/"},
        {"sub/../up", cwd + "/sub/../up", cwd + "/sub/../up/"},
        {".", cwd, cwd + "/"},
        {cwd + "/elsewhere", cwd + "/elsewhere", cwd + "/elsewhere/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Every folder is made inside the test's own one.
        EXPECT_EQ(engine::absolutePath(c.given), c.absolute);
        engine::setWritablePath(c.given);
        ASSERT_EQ(::chdir("/"), 0);  // fixed when it was set, whatever the working folder does later
        EXPECT_EQ(engine::writablePath(), c.writable);
        ASSERT_EQ(::chdir(here), 0);
    }
    EXPECT_EQ(engine::absolutePath(""), "");
    engine::setWritablePath("");
    ASSERT_EQ(::chdir(saved), 0);
}

TEST(FileSystem, DefaultWritablePathFollowsXdgThenHome) {
    // The folder is named by the game's identity, as the game sets it at start-up.
    const engine::AppIdentity savedIdentity = engine::appIdentity();
    engine::AppIdentity identity;
    identity.name = "zentavo";
    engine::setAppIdentity(identity);
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv calls below may overwrite the text that getenv points to. savedXdg
    // then serves only to tell a variable that was set from one that was not.
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(engine::defaultWritablePath(), "/data/home/zentavo/");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(engine::defaultWritablePath(), std::string(std::getenv("HOME")) + "/.local/share/zentavo/");
    const std::string home = std::getenv("HOME");
    ::unsetenv("HOME");
    // With HOME gone and XDG_DATA_HOME still relative, neither gives a usable base, so a folder
    // under the current directory is expected.
    EXPECT_EQ(engine::defaultWritablePath(), "./zentavo-data/");
    ::setenv("HOME", home.c_str(), 1);
    engine::setAppIdentity(savedIdentity);
    if (savedXdg) {
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
