#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"

namespace engine {

class Node;
class Renderer;
class Scene;

// Input as the platform delivers it, already in scene coordinates.
struct InputEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Type type = Type::TouchBegan;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::Unknown;
};

// Runs the game: a stack of screens of which the top one runs, the frame loop's timers, actions
// and input, and the draw list of each frame. step(dt) is the only way time enters the game.
//
// Within step(dt): main-thread tasks, then queued input, then the scheduler, then actions, then
// the screen switches asked for, then the destruction of removed nodes. Drawing is separate
// (buildDrawList), so a headless run draws only when a screenshot is asked for.
//
// Screen switches (push, pop, replace, quit) are requests. They are carried out together at the
// end of the step that made them, in the order they were made, after every touch handler, timer
// and action of the frame has returned; so a screen may replace or pop itself from inside its own
// callback. A request made between steps waits for the end of the next step; one made while the
// switches are carried out (by a scene's constructor or onEnter) waits for the end of the next step
// too. The leaving scene always goes first: it leaves (onExit), and when it is finished with it is
// cleaned up and destroyed, before the next scene is built (when given as a factory, which is the
// form to use) and entered.
class Director {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The Director of the running game (the most recently made one that still exists).
    [[nodiscard]] static Director* current();

    // Starts the first scene at once; with a scene already running it is a replaceScene.
    void runScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene (the top of the stack). A replacement asked for right after
    // another one, with nothing between them, supersedes it: the first is never built.
    void replaceScene(std::unique_ptr<Scene> scene);
    void replaceScene(SceneFactory factory);
    // Puts a scene on top of the running one, which leaves (onExit) but keeps its nodes, timers
    // and actions, standing still, until the scene above it is popped.
    void pushScene(std::unique_ptr<Scene> scene);
    void pushScene(SceneFactory factory);
    // Destroys the running scene and enters the one below it again. The last scene is never
    // popped (one log line): quit ends the game instead.
    void popScene();
    // Ends the game loop after this step: quitRequested() turns true and runGame returns. Requests
    // after it in the same step are dropped.
    void requestQuit();
    [[nodiscard]] bool quitRequested() const { return m_quit; }

    [[nodiscard]] Scene* runningScene() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
    // Scenes on the stack, the running one included.
    [[nodiscard]] std::size_t sceneCount() const { return m_stack.size(); }
    // Whether a push, pop or replacement waits for the end of the step.
    [[nodiscard]] bool hasPendingScene() const;

    void step(double dt);
    void queueInput(const InputEvent& event);

    // Paused: frames still run tasks and input and still draw, but timers and actions stand still.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    // Going to the background pauses the frame loop (and the music); returning resumes both.
    void enterBackground();
    void enterForeground();
    [[nodiscard]] bool inBackground() const { return m_background; }

    // Seconds between frames (1/60 unless changed).
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    [[nodiscard]] double animationInterval() const { return m_interval; }
    [[nodiscard]] std::uint64_t frameCount() const { return m_frame; }
    // Game time passed in steps that were not paused, in seconds.
    [[nodiscard]] double totalTime() const { return m_totalTime; }

    // The design area: always 720 x 1280 with its origin at (0, 0), because the picture is
    // stretched to the window.
    [[nodiscard]] Size visibleSize() const { return kDesignSize; }
    [[nodiscard]] Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }
    [[nodiscard]] Size winSize() const { return kDesignSize; }
    // The window's size in pixels (the design size when headless); resizing reapplies the fit.
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    [[nodiscard]] Size frameSize() const { return m_frameSize; }

    // Fills the draw list for the running scene.
    void buildDrawList(DrawList& list) const;
    // Background colour of every frame.
    void setClearColor(Color4B color) { m_clearColor = color; }
    [[nodiscard]] Color4B clearColor() const { return m_clearColor; }

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actions; }
    EventDispatcher& eventDispatcher() { return m_events; }

    // Removed nodes wait here until the end of the step.
    void releaseLater(std::unique_ptr<Node> node);
    // Hooks for the audio of the platform: called on background / foreground.
    void setBackgroundHandlers(std::function<void()> toBackground, std::function<void()> toForeground);

private:
    struct SceneSwitch {
        enum class Kind { Push, Pop, Replace, Quit };
        Kind kind = Kind::Replace;
        std::unique_ptr<Scene> scene;
        SceneFactory factory;  // used when scene is null
    };
    void request(SceneSwitch request);
    void applySceneSwitches();
    // Takes the running scene off the stack: onExit, clean-up, destruction of it and of what was
    // removed during the frame.
    void destroyRunningScene();
    // Makes the scene the running one; null leaves the stack as it is.
    void enterScene(std::unique_ptr<Scene> scene);
    void drainReleased();
    void deliver(const InputEvent& event);

    Scheduler m_scheduler;
    ActionManager m_actions;
    EventDispatcher m_events;
    std::vector<std::unique_ptr<Scene>> m_stack;  // the running scene last
    std::vector<SceneSwitch> m_switches;          // asked for, not yet carried out
    std::vector<InputEvent> m_input;
    std::vector<InputEvent> m_inputSpare;
    std::vector<std::unique_ptr<Node>> m_released;
    std::function<void()> m_toBackground;
    std::function<void()> m_toForeground;
    Director* m_previous = nullptr;
    double m_interval = 1.0 / 60.0;
    double m_totalTime = 0.0;
    std::uint64_t m_frame = 0;
    Size m_frameSize = kDesignSize;
    Color4B m_clearColor{0, 0, 0, 255};
    bool m_paused = false;
    bool m_background = false;
    bool m_inStep = false;
    bool m_quit = false;
};

}  // namespace engine
