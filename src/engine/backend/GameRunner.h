#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/RunOptions.h"
#include "engine/WindowPlace.h"

namespace engine {

class Platform;

// What the game hands the frame loop.
struct GameHooks {
    // Runs once the platform is up (clock, audio, asset root installed), before the first scene.
    std::function<void()> startUp;
    // Builds the first scene.
    Director::SceneFactory firstScene;
    // Runs after the last frame, while the scene still exists: also when the window is closed.
    std::function<void()> shutDown;
    // Runs when the game goes to the background (on the desktop: the window is minimised or hidden), after
    // the frame loop and the music were paused; the run may end there without another word.
    std::function<void()> toBackground;
    // Pictures (asset names) worth decoding on worker threads while the window opens: the first
    // screen's.
    std::function<std::vector<std::string>()> picturesToPrefetch;
    // The window's place from the last run, and where to keep it as the run ends (a window's run
    // only; --window and --fullscreen come before what was kept).
    std::function<WindowPlace()> savedWindow;
    std::function<void(const WindowPlace&)> keepWindow;
    // The colour of the bars beside the picture where the window is not of its shape.
    Color4B barColor{0, 0, 0, 255};
    // When set, the game runs until it returns true (checked before every frame), instead of
    // ending a headless run after its script or first frame.
    std::function<bool()> finished;
};

// Runs the game to its end and returns the process exit status: 0 for a normal end, 1 when the
// window cannot open, 2 for a bad script (its line number and the problem go to standard error).
// Headless runs end with their script, or after --frames frames, or else after the first frame;
// a window stays open after its script until it is closed (or --frames runs out).
[[nodiscard]] int runGame(const RunOptions& options, const GameHooks& hooks);

// Opens a web link through the platform of the running game; false when none runs or it cannot.
[[nodiscard]] bool openUrl(const std::string& url);

}  // namespace engine
