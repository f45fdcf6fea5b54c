#include <gtest/gtest.h>

#include "engine/Script.h"

using engine::parseScript;
using engine::ScriptCommand;

TEST(Script, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const auto r = parseScript(
        "# the lobby\n"
        "wait 1.5\n"
        "\n"
        "tap 360 640   # play\n"
        "drag 100 900 100 500 0.5\n"
        "key back\n"
        "shot out/lobby.png\n"
        "tree lobby.json\n"
        "quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 7u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(r.commands[0].seconds, 1.5);
    EXPECT_EQ(r.commands[1].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(r.commands[1].x1, 360.0f);
    EXPECT_EQ(r.commands[1].y1, 640.0f);
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_EQ(r.commands[2].kind, ScriptCommand::Kind::Drag);
    EXPECT_EQ(r.commands[2].y2, 500.0f);
    EXPECT_DOUBLE_EQ(r.commands[2].seconds, 0.5);
    EXPECT_EQ(r.commands[3].kind, ScriptCommand::Kind::KeyBack);
    EXPECT_EQ(r.commands[4].path, "out/lobby.png");
    EXPECT_EQ(r.commands[5].kind, ScriptCommand::Kind::Tree);
    EXPECT_EQ(r.commands[6].kind, ScriptCommand::Kind::Quit);
}

TEST(Script, FirstBadLineIsReportedWithItsNumberAndNothingRuns) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command 'jump'"},
        {"wait\n", 1, "wait"},
        {"wait -1\n", 1, "wait"},
        {"wait 1s\n", 1, "wait"},
        {"# ok\n\ntap 10\n", 3, "tap"},
        {"tap 10 20 30\n", 1, "tap"},
        {"tap ten 20\n", 1, "tap"},
        {"drag 1 2 3 4\n", 1, "drag"},
        {"key home\n", 1, "key back"},
        {"shot demo.jpg\n", 1, ".png"},
        {"tree\n", 1, "tree"},
        {"wait 1\nquit now\nbogus\n", 2, "quit"},
        {"tap nan 3\n", 1, "tap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = parseScript(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        EXPECT_TRUE(r.commands.empty());
    }
}
