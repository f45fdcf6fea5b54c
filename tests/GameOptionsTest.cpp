#include <gtest/gtest.h>

#include "GameOptions.h"
#include "shell/ScreenRegistry.h"

namespace {

GameOptions parsed(const std::vector<std::string>& args) {
    GameOptions options;
    std::string error;
    EXPECT_TRUE(parseGameOptions(args, options, error)) << error;
    return options;
}

}  // namespace

TEST(GameOptions, ReadsGameSimulationAndEngineOptionsFromOneLine) {
    const GameOptions o =
        parsed({"--data-dir", "/tmp/d",     "--scene", "table5", "--stake-row", "29",       "--hand-history",
                "h.txt",      "--simulate", "--seats", "5",      "--hands",     "7",        "--bankroll",
                "123",        "--report",   "r.json",  "--seed", "4294967295",  "--frames", "3"});
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "table5");
    EXPECT_EQ(o.stakeRow, 29);
    EXPECT_TRUE(o.simulate);
    EXPECT_TRUE(o.engine.headless);  // a simulation always runs headless
    EXPECT_EQ(o.simulation.seats, 5);
    EXPECT_EQ(o.simulation.hands, 7);
    ASSERT_TRUE(o.simulation.bankroll.has_value());
    EXPECT_EQ(*o.simulation.bankroll, 123);
    EXPECT_EQ(o.simulation.reportFile, "r.json");
    EXPECT_EQ(o.simulation.stakeRow, 29);
    EXPECT_EQ(o.simulation.historyFile, "h.txt");
    // The simulated table runs at 1x unless told otherwise.
    EXPECT_EQ(o.simulation.speed, 1.0);
    EXPECT_EQ(parsed({"--simulate", "--speed", "1.5"}).simulation.speed, 1.5);
    EXPECT_EQ(parsed({"--simulate", "--speed", "3"}).simulation.speed, 3.0);
    EXPECT_FALSE(o.simulation.allAids);
    EXPECT_TRUE(parsed({"--simulate", "--aids", "all"}).simulation.allAids);
    // A seed past 2^31 - 1 seeds the simulated player as well as the engine.
    ASSERT_TRUE(o.engine.seed.has_value());
    EXPECT_EQ(*o.engine.seed, 4294967295u);
    EXPECT_EQ(o.simulation.seed, 4294967295u);
    // Without --seed a simulation still seeds the engine, so that every run plays the same hands.
    const GameOptions plain = parsed({"--simulate"});
    ASSERT_TRUE(plain.engine.seed.has_value());
    EXPECT_EQ(*plain.engine.seed, plain.simulation.seed);
    EXPECT_FALSE(parsed({}).engine.seed.has_value());
    EXPECT_EQ(o.engine.frames, 3);
    EXPECT_FALSE(parsed({}).simulation.bankroll.has_value());
    EXPECT_EQ(parsed({"--scene", "lobby"}).scene, "lobby");
    EXPECT_EQ(parsed({"--scene", "bonus"}).scene, "bonus");
    EXPECT_EQ(parsed({"--scene", "allin"}).scene, "allin");
    // Every screen the router can open first is a scene the command line takes, and --help names it.
    for (const DirectScreen& screen : directScreens()) {
        EXPECT_EQ(parsed({"--scene", screen.name}).scene, screen.name);
        EXPECT_NE(gameOptionsHelp().find(screen.name), std::string::npos) << screen.name;
    }
}

TEST(GameOptions, BadLinesSayWhatIsWrongAndChangeNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--data-dir"}, "option --data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir takes the path of a folder, not ''"},
        {{"--hand-history"}, "option --hand-history needs a value"},
        {{"--report"}, "option --report needs a value"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--assets"}, "option --assets needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--scene", "wheel"}, "unknown scene 'wheel' (lobby, bonus, allin, stats, table5 or table9)"},
        {{"--stake-row", "30"}, "--stake-row takes a row from 0 to 29, not '30'"},
        {{"--seats", "6"}, "--seats takes 5 or 9, not '6'"},
        {{"--speed", "4"}, "--speed takes 1, 1.5, 2 or 3, not '4'"},
        {{"--aids", "some"}, "--aids takes all, not 'some'"},
        {{"--speed", "2.0"}, "--speed takes 1, 1.5, 2 or 3, not '2.0'"},
        {{"--hands", "0"}, "--hands takes a number of hands from 1 to 100000000, not '0'"},
        {{"--bankroll", "-5"}, "--bankroll takes a number of chips from 0, not '-5'"},
        {{"--seed", "4294967296"}, "--seed wants a number from 0 to 4294967295, not '4294967296'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> line = {"--simulate", "--data-dir", "x"};
        line.insert(line.end(), c.args.begin(), c.args.end());
        GameOptions o;
        std::string error;
        EXPECT_FALSE(parseGameOptions(line, o, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(o.simulate);
        EXPECT_TRUE(o.dataDir.empty());
    }
}

TEST(GameOptions, HelpListsEveryOptionOnce) {
    const std::string help = gameOptionsHelp();
    for (const char* option :
         {"--version",           "--help",        "--data-dir DIR", "--scene NAME",      "--stake-row R",
          "--hand-history FILE", "--simulate",    "--seats 5|9",    "--speed 1|1.5|2|3", "--hands N",
          "--bankroll N",        "--report FILE", "--aids all",     "--headless",        "--window WxH",
          "--script FILE",       "--frames N",    "--seed N",       "--assets DIR",      "--clock"}) {
        const std::string line = std::string("  ") + option + " ";
        const auto first = help.find(line);
        EXPECT_NE(first, std::string::npos) << option;
        EXPECT_EQ(help.find(line, first + 1), std::string::npos) << option;
    }
}

TEST(GameOptions, LanguageAndCountryForTheHostToReport) {
    const GameOptions o = parsed({"--lang", "zh-TW", "--country", "tw"});
    EXPECT_EQ(o.language, "zh-TW");
    EXPECT_EQ(o.country, "tw");
    EXPECT_TRUE(parsed({}).language.empty());
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--lang"}, "option --lang needs a value"},
        {{"--lang", "de-DE-1234567890"},
         "--lang takes a language tag of 1 to 15 characters, not 'de-DE-1234567890'"},
        {{"--country", "DEUT"}, "--country takes 1 to 3 letters, not 'DEUT'"},
        {{"--country", "../"}, "--country takes 1 to 3 letters, not '../'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        GameOptions bad;
        std::string error;
        EXPECT_FALSE(parseGameOptions(c.args, bad, error));
        EXPECT_EQ(error, c.error);
    }
    const std::string help = gameOptionsHelp();
    EXPECT_NE(help.find("  --lang TAG "), std::string::npos);
    EXPECT_NE(help.find("  --country CC "), std::string::npos);
}

TEST(GameOptions, TheSandboxStoreOnlyWhenAsked) {
    EXPECT_FALSE(parsed({}).sandboxStore) << "the edition sells no chips";
    EXPECT_TRUE(parsed({"--store", "sandbox"}).sandboxStore);
    EXPECT_FALSE(parsed({"--store", "sandbox", "--store", "none"}).sandboxStore);
    GameOptions bad;
    std::string error;
    EXPECT_FALSE(parseGameOptions({"--store", "free"}, bad, error));
    EXPECT_EQ(error, "--store takes sandbox or none, not 'free'");
    EXPECT_NE(gameOptionsHelp().find("  --store sandbox|none "), std::string::npos);
}

TEST(GameOptions, TheFeedsComeFromTheirOptionsAndAHeadlessRunFetchesNothingUnasked) {
    struct Case {
        std::vector<std::string> args;
        std::string feed;
    };
    const Case cases[] = {
        {{}, kDefaultMoreFeed},
        {{"--headless"}, ""},
        {{"--simulate"}, ""},
        {{"--more-feed", "off"}, ""},
        {{"--headless", "--more-feed", "http://127.0.0.1:8000/feed.json"}, "http://127.0.0.1:8000/feed.json"},
        {{"--more-feed", "https://cdn.example/f.json"}, "https://cdn.example/f.json"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moreFeedAddress(parsed(c.args)), c.feed);
    }
    const GameOptions files = parsed({"--installed", "i.txt", "--cross-list", "c.json"});
    EXPECT_EQ(files.installedFile, "i.txt");
    EXPECT_EQ(files.crossList, "c.json");

    GameOptions options;
    std::string error;
    EXPECT_FALSE(parseGameOptions({"--more-feed", "file:///etc/passwd"}, options, error));
    EXPECT_NE(error.find("--more-feed"), std::string::npos);
    EXPECT_FALSE(options.moreFeed.has_value());
}
