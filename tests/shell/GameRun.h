#pragma once

#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/wait.h>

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

// environment goes before the command: by default the C locale, which names no country, so no
// privacy question comes first whatever the machine's own locale. The random sources start from a
// fixed seed unless the options give one, so that a run plays the same hands every time.
inline GameRun runGame(const TempDir& dir, const std::string& script, const std::string& options = "",
                       const std::string& environment = "LC_ALL=C") {
    {
        std::ofstream out(dir.file("script.txt"));
        out << script;
    }
    const std::string command =
        std::string("cd '") + dir.path() + "' && env " + environment + " '" + ZENTAVO_GAME_PATH +
        "' --headless --script script.txt --data-dir data --assets '" + ZENTAVO_TEST_ASSET_ROOT + "' " +
        (options.find("--seed") == std::string::npos ? "--seed 1 " : "") + options + " > out.txt 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir.file("out.txt"));
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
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
