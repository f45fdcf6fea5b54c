#include <gtest/gtest.h>

#include "engine/RunOptions.h"

using engine::RunOptions;

TEST(RunOptions, ReadsTheEngineOptions) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(o.parse(
        {"--headless", "--window", "600x900", "--fullscreen", "--script", "s.txt", "--frames", "1", "--seed",
         "42", "--assets", "/tmp/a", "--clock", "2026-03-04 05:06:07", "--report-first-frame"},
        error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.windowWidth, 600);
    EXPECT_EQ(o.windowHeight, 900);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.frames, 1);
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.assetRoot, "/tmp/a");
    EXPECT_EQ(o.clockStart, "2026-03-04 05:06:07");
    EXPECT_TRUE(o.reportFirstFrame);
}

TEST(RunOptions, BadOptionsSayWhatIsWrongAndChangeNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "450"},      {"--window", "0x800"},    {"--frames", "-1"}, {"--frames", "many"},
        {"--seed", "4294967296"}, {"--clock", "yesterday"}, {"--script"},       {"--fast"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        // --headless comes first and is good, yet a failed parse must not keep it.
        std::vector<std::string> line = {"--headless"};
        line.insert(line.end(), args.begin(), args.end());
        RunOptions o;
        std::string error;
        EXPECT_FALSE(o.parse(line, error));
        EXPECT_NE(error.find(args.front()), std::string::npos) << error;
        EXPECT_FALSE(o.headless);
        EXPECT_EQ(o.windowWidth, RunOptions{}.windowWidth);
        EXPECT_EQ(o.frames, -1);
    }
}
