// Two copies of the real game on one data folder: the second finds the first holding it, ends at
// once with status 3 and one line, and leaves every file of the folder as it was; the first plays
// on as if it were alone. A copy that was killed leaves nothing that blocks the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "app/GameFiles.h"
#include "engine/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameRun;
using testsupport::GameStart;

// Every file under a folder by its path there, with its length and checksum (short to print).
std::map<std::string, std::string> folderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            const std::vector<unsigned char> bytes = testsupport::fileBytes(entry.path());
            contents[fs::relative(entry.path(), folder).string()] =
                std::to_string(bytes.size()) + " bytes, " + std::to_string(engine::fnv1a64(bytes));
        }
    }
    return contents;
}

// The first line of every hand in the day's history file.
std::vector<std::string> handHeaders(const testsupport::TempDir& dir) {
    std::vector<std::string> headers;
    std::ifstream in(dir.file("data/history/zentavo-2026-01-01.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Zentavo Hand #")) {
            headers.push_back(line);
        }
    }
    return headers;
}

// Until the run sits at its table: the stack record is there only while a table is open.
bool waitUntilAtTable(const testsupport::TempDir& dir) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!engine::fileExists(dir.file(std::string("data/") + kStackFileName))) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A first copy at a 9-seat table for far longer than the tests need, in game time, which a
// headless run plays faster than real time.
class OneCopy : public ::testing::Test {
protected:
    OneCopy() {
        first.script = "wait 3000\n";
        first.options = "--scene table9";
        first.scriptFile = "first.txt";
        first.outputFile = "first.out";
    }

    // A test that stops half-way leaves no copy behind.
    ~OneCopy() override {
        if (running > 0) {
            (void)::kill(running, SIGKILL);
            (void)waitForFirst();
        }
    }

    void startFirstAtTable() {
        running = testsupport::startGame(dir, first);
        ASSERT_GT(running, 0);
        ASSERT_TRUE(waitUntilAtTable(dir));
    }
    GameRun waitForFirst() {
        const GameRun run = testsupport::waitForGame(dir, first, running);
        running = -1;
        return run;
    }

    testsupport::TempDir dir;
    GameStart first;
    pid_t running = -1;
};

TEST_F(OneCopy, ASecondCopyEndsAtOnceAndTheFirstPlaysOnAsIfAlone) {
    ASSERT_NO_FATAL_FAILURE(startFirstAtTable());
    // Held still at its table, so that whatever changes in the folder now is the second copy's.
    ASSERT_EQ(::kill(running, SIGSTOP), 0);
    const auto before = folderContents(dir.file("data"));
    ASSERT_TRUE(before.contains(kLockFileName));

    const struct {
        const char* what;
        const char* options;
    } seconds[] = {
        {"a table", "--scene table9"},
        {"the lobby", "--scene lobby"},
        {"a simulation", "--simulate --hands 3"},
    };
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.what);
        const GameRun run = testsupport::runGame(dir, "wait 5\n", second.options);
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_EQ(run.output, "zentavo: another copy of the game is running with the data folder " +
                                  fs::canonical(dir.file("data")).string() + "/\n");
        EXPECT_EQ(folderContents(dir.file("data")), before);
    }

    ASSERT_EQ(::kill(running, SIGCONT), 0);
    const GameRun firstRun = waitForFirst();
    EXPECT_EQ(firstRun.status, 0) << firstRun.output;

    // The same run alone in a folder of its own: the same hands, the same save files.
    testsupport::TempDir alone;
    const GameRun aloneRun = testsupport::runGame(alone, first);
    ASSERT_EQ(aloneRun.status, 0) << aloneRun.output;
    EXPECT_GT(handHeaders(alone).size(), 10u);
    EXPECT_EQ(handHeaders(dir), handHeaders(alone));
    for (const std::string_view file : gameFileNames()) {
        SCOPED_TRACE(file);
        const std::string name(file);
        ASSERT_EQ(engine::fileExists(dir.file("data/" + name)),
                  engine::fileExists(alone.file("data/" + name)));
        if (engine::fileExists(alone.file("data/" + name))) {
            EXPECT_EQ(testsupport::fileBytes(dir.file("data/" + name)),
                      testsupport::fileBytes(alone.file("data/" + name)));
        }
    }
}

// The lock goes with its process: a copy killed at its table holds nothing afterwards, and the
// next start returns its stack to the bankroll as after any crash.
TEST_F(OneCopy, ACopyKilledAtItsTableLeavesTheNextStartFree) {
    ASSERT_NO_FATAL_FAILURE(startFirstAtTable());
    ASSERT_EQ(::kill(running, SIGKILL), 0);
    EXPECT_EQ(waitForFirst().status, -1);
    ASSERT_TRUE(engine::fileExists(dir.file(std::string("data/") + kLockFileName)));

    const GameRun next = testsupport::runGame(dir, "wait 1\ntree lobby.json\n", "--scene lobby");
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(testsupport::tree(dir, "lobby.json")["scene"].asString(), "MainLayer");
    EXPECT_FALSE(engine::fileExists(dir.file(std::string("data/") + kStackFileName)))
        << "the killed copy's stack is back in the bankroll";
}

}  // namespace
