// Runs the built zentavo-handeval on a small input and checks every output line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolCase {
    const char* input;
    const char* output;  // nullptr: the line prints nothing
};

const ToolCase kLines[] = {
    {"0 12 11 10 9", "9 0 12 11 10 9"},
    {"9 10 11 12 0 14 27", "9 0 12 11 10 9"},
    {"13 14 15 16 17 25", "8 17 16 15 14 13"},
    {"8 21 34 47 1", "7 8 21 34 47 1"},
    {"8 21 34 47", "7 8 21 34 47"},
    {"6 19", "1 6 19"},
    {"2 25", "0 25 2"},
    {"", nullptr},
    {"   \t ", nullptr},
    {"  0   13\t26  ", "3 0 13 26"},
    {"1 15 29 43 5 | 0 14 28 42 4", "4 4 0"},
    {"1 2 3 4 5 | 0 1 2 3 4", "8 8 0"},
    {"0 13 1 2 3 | 26 39 27 28 29", "1 1 2"},
    {"7 20 | 7 20 33", "1 3 1"},
    {"0 52", "error: card code 52 is outside 0-51"},
    {"-1 4", "error: card code -1 is outside 0-51"},
    {"99999999999999999999", "error: card code 99999999999999999999 is outside 0-51"},
    {"5 18 5", "error: card 5 is given twice"},
    {"0 1 2 3 4 5 6 7", "error: more than 7 cards"},
    {"Ah 3", "error: 'Ah' is not a card code"},
    {"4 5x", "error: '5x' is not a card code"},
    {"| 1 2", "error: left hand: no cards"},
    {"1 2 |", "error: right hand: no cards"},
    {"1 | 2 | 3", "error: more than one '|'"},
    {"1 2 | 3 60", "error: right hand: card code 60 is outside 0-51"},
    {"1 2 3 4 5 6 7", "8 7 6 5 4 3"},
};

TEST(HandevalTool, AnswersEachLineAndGoesOnAfterErrors) {
    char pattern[] = "/tmp/zentavo-handeval-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    {
        std::ofstream input(dir / "in.txt");
        for (const auto& c : kLines) input << c.input << '\n';
        input << "0 1";  // a last line without its line break still counts
    }
    const std::string command = std::string("\"") + ZENTAVO_HANDEVAL_PATH + "\" < \"" +
                                (dir / "in.txt").string() + "\" > \"" + (dir / "out.txt").string() + "\"";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0);

    std::vector<std::string> expected;
    for (const auto& c : kLines) {
        if (c.output) expected.emplace_back(c.output);
    }
    expected.emplace_back("0 0 1");
    std::ifstream output(dir / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(output, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);
    std::filesystem::remove_all(dir);
}

TEST(HandevalTool, FailsWhenItsAnswersCannotBeWritten) {
    const std::string command =
        std::string("echo '0 1 2 3 4' | \"") + ZENTAVO_HANDEVAL_PATH + "\" > /dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
