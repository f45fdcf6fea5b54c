// The end of a run in mid-hand: the script's quit, SIGTERM or SIGINT, headless or in a window (on
// SDL's dummy drivers). Whatever ends it, the game shuts down as a closed window does: the hand in
// play is ended in the history as one left unfinished, so every hand of the file is whole and the
// export takes the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "TextChecks.h"

extern char** environ;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using testsupport::countLinesStartingWith;

// Every hand begun in the history has its end: a summary, or the line of a hand left unfinished
// with its deck and salt.
void expectEveryHandWhole(const std::string& history) {
    const int begun = countLinesStartingWith(history, "Zentavo Hand #");
    ASSERT_GT(begun, 0) << "a hand was played";
    EXPECT_EQ(countLinesStartingWith(history, "*** SUMMARY ***") +
                  countLinesStartingWith(history, "*** HAND LEFT UNFINISHED ***"),
              begun);
    EXPECT_EQ(countLinesStartingWith(history, "Salt: "), begun);
}

int exportStatus(const testsupport::TempDir& dir, const std::string& history) {
    const std::string command = std::string("'") + ZENTAVO_GAME_PATH + "' --export-history pokerstars '" +
                                history + "' > '" + dir.file("export.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunEnd, AScriptsQuitInMidHandEndsTheHandInTheHistory) {
    testsupport::TempDir dir;
    // Thirty seconds into a table the first hand is in play.
    const testsupport::GameRun run =
        testsupport::runGame(dir, "wait 30\nquit\n", "--scene table9 --hand-history hands.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string history = readText(dir.file("hands.txt"));
    expectEveryHandWhole(history);
    EXPECT_EQ(countLinesStartingWith(history, "*** HAND LEFT UNFINISHED ***"), 1) << history;
    EXPECT_EQ(exportStatus(dir, dir.file("hands.txt")), 0) << readText(dir.file("export.txt"));
}

struct SignalCase {
    const char* name;
    int signal;
    bool window;
};

class RunEndBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(RunEndBySignal, EndsTheRunAsAClosedWindowDoes) {
    testsupport::TempDir dir;
    const std::string history = dir.file("hands.txt");
    {
        std::ofstream script(dir.file("script.txt"));
        script << "wait 3600\n";
    }
    std::vector<std::string> args = {ZENTAVO_GAME_PATH,
                                     "--scene",
                                     "table9",
                                     "--seed",
                                     "1",
                                     "--data-dir",
                                     dir.file("data"),
                                     "--assets",
                                     ZENTAVO_TEST_ASSET_ROOT,
                                     "--script",
                                     dir.file("script.txt"),
                                     "--hand-history",
                                     history};
    if (!GetParam().window) {
        args.emplace_back("--headless");
    }
    std::vector<std::string> env = {"LC_ALL=C", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, dir.file("out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, dir.file("err.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Once the first hand's commitment is on disk, the hand is in play: the signal comes then.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (readText(history).find("Deck commitment") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(::kill(pid, GetParam().signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << readText(dir.file("err.txt"));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readText(dir.file("err.txt"));
    expectEveryHandWhole(readText(history));
    EXPECT_EQ(exportStatus(dir, history), 0) << readText(dir.file("export.txt"));
    EXPECT_FALSE(testsupport::fileBytes(dir.file("data/zentavoStack.dat")).empty())
        << "the stack at the table is kept for the next start";
}

const SignalCase kSignals[] = {
    {"TermHeadless", SIGTERM, false},
    {"InterruptHeadless", SIGINT, false},
    {"TermInAWindow", SIGTERM, true},
    {"InterruptInAWindow", SIGINT, true},
};

INSTANTIATE_TEST_SUITE_P(Signals, RunEndBySignal, ::testing::ValuesIn(kSignals),
                         [](const ::testing::TestParamInfo<SignalCase>& param) { return param.param.name; });

}  // namespace
