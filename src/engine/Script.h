#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Director.h"

namespace engine {

// One line of a --script file. Coordinates are design units from the top-left of the visible
// area, as a person reads them off a screenshot.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Key, Shot, Tree, Quit };
    Kind kind = Kind::Wait;
    KeyCode key = KeyCode::Unknown;  // key: pressed and released in one frame
    double seconds = 0.0;            // wait, drag
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string path;  // shot, tree
    int line = 0;
};

// A wait or a drag lasts at most a day of game time (5,184,000 frames); a longer one is a typo.
inline constexpr double kMaxScriptSeconds = 86400.0;
// Taps and drags stay within this many design units of the origin, far off screen but still
// exactly representable as a float.
inline constexpr double kMaxScriptCoordinate = 100000.0;

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0 when the whole script is good
    std::string error;
    [[nodiscard]] bool ok() const { return errorLine == 0; }
};

// A key by its script name ("back", "enter", "space", "menu", "up", "down", "left", "right", or
// one of the letters a, c, f, h, r); none for any other word.
[[nodiscard]] std::optional<KeyCode> keyCodeNamed(std::string_view name);

// Reads a whole script; the first bad line stops the reading and is reported with its number.
[[nodiscard]] ScriptParseResult parseScript(std::string_view text);

// The longest script file --script reads: far more than any test's, far less than a stray file.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

// Plays a parsed script one frame at a time for the frame loop. A tap lays out its two frames
// ahead; a wait and the moves of a drag are counted down a frame at a time, so a long wait holds
// no memory. Each frame: first take the between-frame commands (shot, tree, quit) that are due,
// then the frame's input.
class ScriptPlayer {
public:
    // frameInterval: seconds per frame (1/60 unless the Director was told otherwise).
    ScriptPlayer(std::vector<ScriptCommand> commands, double frameInterval);

    // The shot, tree or quit due before the next frame, taken off the script; null when the next
    // thing is a frame (or the script is over).
    [[nodiscard]] const ScriptCommand* takeBetweenFrames();
    // The input of the next frame into out (cleared first; a wait frame has none). False when the
    // script has no frame left.
    bool nextFrame(std::vector<InputEvent>& out);
    [[nodiscard]] bool done() const;

    // Frames laid out in memory ahead of time: at most a tap's two, whatever the waits.
    [[nodiscard]] std::size_t queuedSteps() const { return m_queued.size(); }
    // Frames of the wait being counted out that are still to come: frames with no input (0 when
    // the next frame may have some, the largest count once the script is over). The window's
    // loop may step them without drawing.
    [[nodiscard]] std::uint64_t quietFrames() const;
    // Frames the rest of the script will run.
    [[nodiscard]] std::uint64_t framesLeft() const;

private:
    [[nodiscard]] std::uint64_t framesOf(const ScriptCommand& command) const;
    [[nodiscard]] std::uint64_t framesFor(double seconds) const;
    // Starts the next command that runs frames, unless a between-frame command comes first.
    void startNextCommand();

    std::vector<ScriptCommand> m_commands;
    double m_interval;
    std::size_t m_next = 0;  // the next command not yet started
    std::deque<std::vector<InputEvent>> m_queued;
    // The wait or drag being counted out: its command and its frames done and in all.
    const ScriptCommand* m_counting = nullptr;
    std::uint64_t m_countDone = 0;
    std::uint64_t m_countTotal = 0;
};

}  // namespace engine
