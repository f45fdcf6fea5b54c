#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EndlessInput.h"
#include "GameRun.h"
#include "TempDir.h"

namespace {

using testsupport::TempDir;

// The real game started with these arguments in the folder, its standard error alone in err.txt.
testsupport::GameRun runWith(const TempDir& dir, const std::string& arguments,
                             const std::string& environment = "LC_ALL=C") {
    const std::string command = "cd '" + dir.path() + "' && exec env " + environment + " '" +
                                ZENTAVO_GAME_PATH + "' " + arguments + " > out.txt 2> err.txt";
    testsupport::GameStart start;
    start.outputFile = "err.txt";
    return testsupport::finishedRun(dir, start, std::system(command.c_str()));
}

// A file given on the command line that is larger than its cap, however it comes, ends the run at
// once with status 2 and one line naming the file and the cap: nothing holds the file whole.
TEST(BoundedRun, AnOversizedFileOfTheCommandLineEndsTheRunWithOneLine) {
    TempDir dir;
    testsupport::plantFile(dir.file("huge"), {});
    ASSERT_EQ(::truncate(dir.file("huge").c_str(), off_t{64} << 30), 0);
    const testsupport::EndlessFifo endless(dir.file("endless"), "wait 1\n");
    const std::string game =
        "--headless --data-dir data --assets '" + std::string(ZENTAVO_TEST_ASSET_ROOT) + "' ";
    const struct {
        std::string arguments;
        std::string line;
    } cases[] = {
        {game + "--script /dev/zero", "zentavo: script /dev/zero is larger than 1 MiB\n"},
        {game + "--script huge", "zentavo: script huge is larger than 1 MiB\n"},
        {game + "--script endless", "zentavo: script endless is larger than 1 MiB\n"},
        {"--sum-reports /dev/zero", "zentavo: /dev/zero: larger than 1 MiB, no report\n"},
        {"--check-save data --chips-log /dev/zero",
         "zentavo: the chips log /dev/zero is larger than 64 MiB\n"},
    };
    for (const auto& c : cases) {
        const testsupport::GameRun run = runWith(dir, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output, c.line) << c.arguments;
    }
}

// Whatever escapes a command or the game (memory running out above all) ends the run with one
// line and status 2, never an abort; the fault is injected as each run starts.
TEST(BoundedRun, AFailureThatReachesMainIsOneLineAndStatusTwo) {
    TempDir dir;
    testsupport::plantFile(dir.file("script.txt"), {});
    const std::string game = "--headless --data-dir data --script script.txt --assets '" +
                             std::string(ZENTAVO_TEST_ASSET_ROOT) + "' ";
    const struct {
        std::string arguments;
        std::string fault;
        std::string line;
    } cases[] = {
        {"--sum-reports r.json", "out-of-memory", "zentavo: out of memory while summing the reports\n"},
        {"--check-save data", "error",
         "zentavo: checking the save folder failed: an injected failure (error)\n"},
        {game, "out-of-memory", "zentavo: out of memory while running the game\n"},
        {game + "--simulate --hands 5", "error",
         "zentavo: running the simulation failed: an injected failure (error)\n"},
    };
    for (const auto& c : cases) {
        const testsupport::GameRun run =
            runWith(dir, c.arguments, "LC_ALL=C ZENTAVO_INJECT_FAULT=" + c.fault);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output, c.line) << c.arguments;
    }
}

}  // namespace
