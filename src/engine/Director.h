#pragma once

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

// Runs the game: one scene at a time, the frame loop's timers, actions and input, and the draw
// list of each frame. step(dt) is the only way time enters the game.
//
// Within step(dt): main-thread tasks, then queued input, then the scheduler, then actions, then
// a pending scene replacement, then the destruction of removed nodes. Drawing is separate
// (buildDrawList), so a headless run draws only when a screenshot is asked for.
//
// Replacing a scene: the request is carried out at the end of the step that made it, after the
// callback that asked for it has returned. The old scene leaves (onExit), is cleaned up and is
// destroyed first; only then is the new scene built (when given as a factory) and entered.
class Director {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The Director of the running game (the most recently made one that still exists).
    [[nodiscard]] static Director* current();

    // Starts the first scene at once.
    void runScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene at the end of the current step (or of the next step, when called
    // between steps). A later request in the same step wins.
    void replaceScene(std::unique_ptr<Scene> scene);
    void replaceScene(SceneFactory factory);
    [[nodiscard]] Scene* runningScene() const { return m_running.get(); }
    [[nodiscard]] bool hasPendingScene() const { return m_pendingScene || m_pendingFactory; }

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
    void applyPendingScene();
    void drainReleased();
    void deliver(const InputEvent& event);

    Scheduler m_scheduler;
    ActionManager m_actions;
    EventDispatcher m_events;
    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_pendingScene;
    SceneFactory m_pendingFactory;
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
};

}  // namespace engine
