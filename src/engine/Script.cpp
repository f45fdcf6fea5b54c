#include "engine/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <utility>

namespace engine {
namespace {

bool finite(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool onTheBoard(double coordinate) { return std::fabs(coordinate) <= kMaxScriptCoordinate; }

Vec2 fromTopLeft(float x, float y) { return {x, kDesignSize.height - y}; }

InputEvent touchEvent(InputEvent::Type type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.touchId = 0;
    e.location = at;
    return e;
}

bool runsBetweenFrames(ScriptCommand::Kind kind) {
    return kind == ScriptCommand::Kind::Shot || kind == ScriptCommand::Kind::Tree ||
           kind == ScriptCommand::Kind::Quit;
}

}  // namespace

std::optional<KeyCode> keyCodeNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> kNames[] = {
        {"back", KeyCode::Back},   {"enter", KeyCode::Enter},
        {"space", KeyCode::Space}, {"menu", KeyCode::Menu},
        {"up", KeyCode::Up},       {"down", KeyCode::Down},
        {"left", KeyCode::Left},   {"right", KeyCode::Right},
        {"a", KeyCode::A},         {"c", KeyCode::C},
        {"f", KeyCode::F},         {"h", KeyCode::H},
        {"r", KeyCode::R},         {"backspace", KeyCode::Backspace},
    };
    for (const auto& [known, key] : kNames) {
        if (name == known) return key;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (name[0] - '0'));
    }
    return std::nullopt;
}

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
    const std::string tooLong = " lasts at most " + std::to_string(static_cast<int>(kMaxScriptSeconds)) +
                                " seconds (a day of game time)";
    const std::string offTheBoard =
        " coordinates lie within +-" + std::to_string(static_cast<int>(kMaxScriptCoordinate));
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
        auto numbers = [&](std::size_t count, std::vector<double>& out) {
            if (w.size() != count + 1) return false;
            for (std::size_t i = 1; i <= count; ++i) {
                double v = 0;
                if (!finite(w[i], v)) return false;
                out.push_back(v);
            }
            return true;
        };
        std::vector<double> n;
        if (verb == "wait") {
            if (!numbers(1, n) || n[0] < 0) return fail("wait wants one number of seconds, like 'wait 1.5'");
            if (n[0] > kMaxScriptSeconds) return fail("wait" + tooLong);
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = n[0];
        } else if (verb == "tap") {
            if (!numbers(2, n)) return fail("tap wants X and Y, like 'tap 360 640'");
            if (!onTheBoard(n[0]) || !onTheBoard(n[1])) return fail("tap" + offTheBoard);
            c.kind = ScriptCommand::Kind::Tap;
            c.x1 = static_cast<float>(n[0]);
            c.y1 = static_cast<float>(n[1]);
        } else if (verb == "drag") {
            if (!numbers(5, n) || n[4] < 0)
                return fail("drag wants X1 Y1 X2 Y2 SECONDS, like 'drag 100 900 100 500 0.5'");
            if (!std::all_of(n.begin(), n.begin() + 4, onTheBoard)) return fail("drag" + offTheBoard);
            if (n[4] > kMaxScriptSeconds) return fail("drag" + tooLong);
            c.kind = ScriptCommand::Kind::Drag;
            c.x1 = static_cast<float>(n[0]);
            c.y1 = static_cast<float>(n[1]);
            c.x2 = static_cast<float>(n[2]);
            c.y2 = static_cast<float>(n[3]);
            c.seconds = n[4];
        } else if (verb == "key") {
            const std::optional<KeyCode> key = w.size() == 2 ? keyCodeNamed(w[1]) : std::nullopt;
            if (!key)
                return fail(
                    "key wants one key: back, enter, space, menu, up, down, left, right, or a letter a c f h "
                    "r");
            c.kind = ScriptCommand::Kind::Key;
            c.key = *key;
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
            return fail("unknown command '" + verb + "' (known: wait, tap, drag, key, shot, tree, quit)");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, double frameInterval)
    : m_commands(std::move(commands)), m_interval(frameInterval > 0.0 ? frameInterval : 1.0 / 60.0) {}

std::uint64_t ScriptPlayer::framesFor(double seconds) const {
    // Parsing bounds the seconds, so the count fits easily.
    return static_cast<std::uint64_t>(std::llround(std::clamp(seconds, 0.0, kMaxScriptSeconds) / m_interval));
}

std::uint64_t ScriptPlayer::framesOf(const ScriptCommand& c) const {
    switch (c.kind) {
        case ScriptCommand::Kind::Wait:
            return framesFor(c.seconds);
        case ScriptCommand::Kind::Tap:
            return 2;
        case ScriptCommand::Kind::Drag:
            return 2 + std::max<std::uint64_t>(1, framesFor(c.seconds));
        case ScriptCommand::Kind::Key:
            return 1;
        case ScriptCommand::Kind::Shot:
        case ScriptCommand::Kind::Tree:
        case ScriptCommand::Kind::Quit:
            break;
    }
    return 0;
}

void ScriptPlayer::startNextCommand() {
    while (m_queued.empty() && !m_counting && m_next < m_commands.size() &&
           !runsBetweenFrames(m_commands[m_next].kind)) {
        const ScriptCommand& c = m_commands[m_next++];
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                if (framesFor(c.seconds) > 0) {
                    m_counting = &c;
                    m_countDone = 0;
                    m_countTotal = framesFor(c.seconds);
                }
                break;
            case ScriptCommand::Kind::Tap:
                m_queued.push_back({touchEvent(InputEvent::Type::TouchBegan, fromTopLeft(c.x1, c.y1))});
                m_queued.push_back({touchEvent(InputEvent::Type::TouchEnded, fromTopLeft(c.x1, c.y1))});
                break;
            case ScriptCommand::Kind::Drag:
                // The press goes first; the moves are counted out after it, then the lift.
                m_queued.push_back({touchEvent(InputEvent::Type::TouchBegan, fromTopLeft(c.x1, c.y1))});
                m_counting = &c;
                m_countDone = 0;
                m_countTotal = std::max<std::uint64_t>(1, framesFor(c.seconds));
                break;
            case ScriptCommand::Kind::Key: {
                InputEvent down;
                down.type = InputEvent::Type::KeyPressed;
                down.key = c.key;
                InputEvent up = down;
                up.type = InputEvent::Type::KeyReleased;
                m_queued.push_back({down, up});
                break;
            }
            case ScriptCommand::Kind::Shot:
            case ScriptCommand::Kind::Tree:
            case ScriptCommand::Kind::Quit:
                break;
        }
    }
}

const ScriptCommand* ScriptPlayer::takeBetweenFrames() {
    startNextCommand();
    if (!m_queued.empty() || m_counting || m_next >= m_commands.size()) return nullptr;
    return &m_commands[m_next++];  // startNextCommand stopped here, so it runs between frames
}

bool ScriptPlayer::nextFrame(std::vector<InputEvent>& out) {
    out.clear();
    startNextCommand();
    if (!m_queued.empty()) {
        out = std::move(m_queued.front());
        m_queued.pop_front();
        return true;
    }
    if (!m_counting) return false;
    const ScriptCommand& c = *m_counting;
    ++m_countDone;
    if (c.kind == ScriptCommand::Kind::Drag) {
        const Vec2 from = fromTopLeft(c.x1, c.y1), to = fromTopLeft(c.x2, c.y2);
        const float f = static_cast<float>(m_countDone) / static_cast<float>(m_countTotal);
        out.push_back(touchEvent(InputEvent::Type::TouchMoved, from + (to - from) * f));
    }
    if (m_countDone == m_countTotal) {
        m_counting = nullptr;
        if (c.kind == ScriptCommand::Kind::Drag)
            m_queued.push_back({touchEvent(InputEvent::Type::TouchEnded, fromTopLeft(c.x2, c.y2))});
    }
    return true;
}

bool ScriptPlayer::done() const { return m_queued.empty() && !m_counting && m_next >= m_commands.size(); }

std::uint64_t ScriptPlayer::quietFrames() const {
    if (done()) return std::numeric_limits<std::uint64_t>::max();
    if (!m_queued.empty() || !m_counting || m_counting->kind != ScriptCommand::Kind::Wait) return 0;
    return m_countTotal - m_countDone;
}

std::uint64_t ScriptPlayer::framesLeft() const {
    std::uint64_t left = m_queued.size();
    if (m_counting) {
        left += m_countTotal - m_countDone;
        if (m_counting->kind == ScriptCommand::Kind::Drag) ++left;  // the lift
    }
    for (std::size_t i = m_next; i < m_commands.size(); ++i) left += framesOf(m_commands[i]);
    return left;
}

}  // namespace engine
