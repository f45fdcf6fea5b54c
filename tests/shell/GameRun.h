#pragma once

#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

// The real game run headless by a script in a folder of its own, its save files in data/.
struct GameRun {
    int status = -1;
    std::string output;
};

// How the real game is started in a folder of its own: by a script, its standard output and error
// going to one file, its save files in data/ (relative, as a player may name it). environment goes
// before the command: by default the C locale, which names no country, so no privacy question
// comes first whatever the machine's own locale. The random sources start from a fixed seed unless
// the options give one, so that a run plays the same hands every time. Runs that share the folder
// at once have script and output files of their own.
struct GameStart {
    std::string script;
    std::string options;
    std::string environment = "LC_ALL=C";
    bool headless = true;  // else a window: SDL's drivers come from the environment
    std::string scriptFile = "script.txt";
    std::string outputFile = "out.txt";
};

// Writes the script and gives the shell command that runs the game as the shell's last step.
inline std::string gameCommand(const TempDir& dir, const GameStart& start) {
    {
        std::ofstream out(dir.file(start.scriptFile));
        out << start.script;
    }
    return std::string("cd '") + dir.path() + "' && exec env " + start.environment + " '" +
           ZENTAVO_GAME_PATH + "' " + (start.headless ? "--headless " : "") + "--script '" +
           start.scriptFile + "' --data-dir data --assets '" + ZENTAVO_TEST_ASSET_ROOT + "' " +
           (start.options.find("--seed") == std::string::npos ? "--seed 1 " : "") + start.options + " > '" +
           start.outputFile + "' 2>&1";
}

inline GameRun finishedRun(const TempDir& dir, const GameStart& start, int status) {
    GameRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir.file(start.outputFile));
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

inline GameRun runGame(const TempDir& dir, const GameStart& start) {
    return finishedRun(dir, start, std::system(gameCommand(dir, start).c_str()));
}

inline GameRun runGame(const TempDir& dir, const std::string& script, const std::string& options = "",
                       const std::string& environment = "LC_ALL=C") {
    GameStart start;
    start.script = script;
    start.options = options;
    start.environment = environment;
    return runGame(dir, start);
}

// The game started as runGame starts it, without waiting for it: the game's own process id, for
// signals and waitForGame.
inline pid_t startGame(const TempDir& dir, const GameStart& start) {
    const std::string command = gameCommand(dir, start);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

inline GameRun waitForGame(const TempDir& dir, const GameStart& start, pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return finishedRun(dir, start, status);
}

inline Json::Value tree(const TempDir& dir, const std::string& name) {
    std::ifstream in(dir.file(name));
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << name << ": " << errors;
    return root;
}

// Whether a node of that type is on screen (it and all its parents visible).
inline bool shows(const Json::Value& node, const std::string& type) {
    if (!node.get("visible", true).asBool()) {
        return false;
    }
    if (node.get("type", "").asString() == type) {
        return true;
    }
    for (const Json::Value& child : node["children"]) {
        if (shows(child, type)) {
            return true;
        }
    }
    return false;
}

// The texts of the labels on screen.
inline void shownTexts(const Json::Value& node, std::vector<std::string>& out) {
    if (!node.get("visible", true).asBool()) {
        return;
    }
    if (node.isMember("text")) {
        out.push_back(node["text"].asString());
    }
    for (const Json::Value& child : node["children"]) {
        shownTexts(child, out);
    }
}

inline std::int64_t number(const std::vector<unsigned char>& bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8 && i < bytes.size(); ++i) {
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace testsupport
