#include "engine/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

bool finite(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](std::string message) {
        result.errorLine = lineNumber;
        result.error = std::move(message);
        result.commands.clear();
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNumber;
        const std::string& verb = w[0];
        auto numbers = [&](std::size_t count, const char* usage, std::vector<double>& out) {
            if (w.size() != count + 1) return false;
            for (std::size_t i = 1; i <= count; ++i) {
                double v = 0;
                if (!finite(w[i], v)) return false;
                out.push_back(v);
            }
            (void)usage;
            return true;
        };
        std::vector<double> n;
        if (verb == "wait") {
            if (!numbers(1, "", n) || n[0] < 0)
                return fail("wait wants one number of seconds, like 'wait 1.5'");
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = n[0];
        } else if (verb == "tap") {
            if (!numbers(2, "", n)) return fail("tap wants X and Y, like 'tap 360 640'");
            c.kind = ScriptCommand::Kind::Tap;
            c.x1 = static_cast<float>(n[0]);
            c.y1 = static_cast<float>(n[1]);
        } else if (verb == "drag") {
            if (!numbers(5, "", n) || n[4] < 0)
                return fail("drag wants X1 Y1 X2 Y2 SECONDS, like 'drag 100 900 100 500 0.5'");
            c.kind = ScriptCommand::Kind::Drag;
            c.x1 = static_cast<float>(n[0]);
            c.y1 = static_cast<float>(n[1]);
            c.x2 = static_cast<float>(n[2]);
            c.y2 = static_cast<float>(n[3]);
            c.seconds = n[4];
        } else if (verb == "key") {
            if (w.size() != 2 || w[1] != "back") return fail("key knows only 'key back'");
            c.kind = ScriptCommand::Kind::KeyBack;
        } else if (verb == "shot") {
            if (w.size() != 2 || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png")
                return fail("shot wants one file name ending in .png");
            c.kind = ScriptCommand::Kind::Shot;
            c.path = w[1];
        } else if (verb == "tree") {
            if (w.size() != 2) return fail("tree wants one file name, like 'tree lobby.json'");
            c.kind = ScriptCommand::Kind::Tree;
            c.path = w[1];
        } else if (verb == "quit") {
            if (w.size() != 1) return fail("quit takes nothing after it");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb +
                        "' (known: wait, tap, drag, key back, shot, tree, quit)");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace engine
