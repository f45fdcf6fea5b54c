#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/FileSystem.h"
#include "engine/FolderLock.h"

namespace {

using engine::FolderLock;
using State = FolderLock::State;

TEST(FolderLock, OneHolderAtATimeAndTheFileKeepsItsBytes) {
    testsupport::TempDir dir;
    const std::string file = dir.file("game.lock");
    testsupport::plantFile(file, {'k', 'e', 'e', 'p'});
    {
        const FolderLock first(file);
        EXPECT_EQ(first.state(), State::Held);
        const FolderLock second(file);  // another open of the file: refused at once, never waited for
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_EQ(second.error(), 0);
    }
    const FolderLock again(file);
    EXPECT_EQ(again.state(), State::Held) << "the first holder's end frees it";
    EXPECT_EQ(testsupport::fileBytes(file), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));

    const FolderLock fresh(dir.file("new.lock"));
    EXPECT_EQ(fresh.state(), State::Held);
    EXPECT_TRUE(engine::fileExists(dir.file("new.lock")));
    const FolderLock nowhere(dir.file("missing/game.lock"));
    EXPECT_EQ(nowhere.state(), State::Unavailable);
    EXPECT_EQ(nowhere.error(), ENOENT);
}

// The game opens links in a browser that may outlive it; the browser must not keep the folder
// locked, or the next start would find the game already running.
TEST(FolderLock, AProgramStartedWhileItIsHeldDoesNotKeepIt) {
    testsupport::TempDir dir;
    const std::string file = dir.file("game.lock");
    pid_t child = -1;
    {
        const FolderLock held(file);
        ASSERT_EQ(held.state(), State::Held);
        // The pipe's end closes in the child when it runs the program, so its read ends then.
        int started[2];
        ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(started[1]);
        char byte = 0;
        while (::read(started[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::close(started[0]);
    }
    const FolderLock next(file);
    EXPECT_EQ(next.state(), State::Held);
    ::kill(child, SIGKILL);
    int status = 0;
    (void)::waitpid(child, &status, 0);
}

}  // namespace
