#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line of a --script file. Coordinates are design units from the top-left of the visible
// area, as a person reads them off a screenshot.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, KeyBack, Shot, Tree, Quit };
    Kind kind = Kind::Wait;
    double seconds = 0.0;  // wait, drag
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string path;  // shot, tree
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0 when the whole script is good
    std::string error;
    [[nodiscard]] bool ok() const { return errorLine == 0; }
};

// Reads a whole script; the first bad line stops the reading and is reported with its number.
[[nodiscard]] ScriptParseResult parseScript(std::string_view text);

}  // namespace engine
