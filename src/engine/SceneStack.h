#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class EventDispatcher;
class ReleaseQueue;
class Scene;

// The screens of the game: a stack of scenes of which the top one runs, and the switches asked for
// (push, pop, replace, quit). A base of Director, which carries out the switches once a step; the
// Director's input side follows the running scene, and what a leaving scene removed is destroyed
// with it.
//
// Switches are requests. They are carried out together at the end of the step that made them, in
// the order they were made, after every touch handler, timer and action of the frame has returned;
// so a screen may replace or pop itself from inside its own callback. A request made between steps
// waits for the end of the next step; one made while the switches are carried out (by a scene's
// constructor or onEnter) waits for the end of the next step too. The leaving scene always goes
// first: it leaves (onExit), and when it is finished with it is cleaned up and destroyed, before the
// next scene is built (when given as a factory, which is the form to use) and entered.
class SceneStack {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;

    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;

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

protected:
    // Both must outlive the stack: the dispatcher hears which scene runs, the queue is drained when
    // a scene is destroyed.
    SceneStack(EventDispatcher& events, ReleaseQueue& released);
    ~SceneStack();

    // Carries out the switches asked for so far, at the end of a step.
    void applySceneSwitches();
    // Every scene goes, the running one first, then the ones under it; requests are dropped.
    void destroyAllScenes();

private:
    struct SceneSwitch {
        enum class Kind { Push, Pop, Replace, Quit };
        Kind kind = Kind::Replace;
        std::unique_ptr<Scene> scene;
        SceneFactory factory;  // used when scene is null
    };
    void request(SceneSwitch request);
    // Takes the running scene off the stack: onExit, clean-up, destruction of it and of what was
    // removed during the frame.
    void destroyRunningScene();
    // Makes the scene the running one; null leaves the stack as it is.
    void enterScene(std::unique_ptr<Scene> scene);

    EventDispatcher& m_events;
    ReleaseQueue& m_released;
    std::vector<std::unique_ptr<Scene>> m_stack;  // the running scene last
    std::vector<SceneSwitch> m_switches;          // asked for, not yet carried out
    bool m_quit = false;
};

}  // namespace engine
