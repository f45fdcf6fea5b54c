#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/FrameTiming.h"
#include "engine/Geometry.h"
#include "engine/InputQueue.h"
#include "engine/ReleaseQueue.h"
#include "engine/SceneStack.h"
#include "engine/Scheduler.h"
#include "engine/ScreenArea.h"

namespace engine {

class Node;
class Renderer;
class Scene;

// Runs the game: the frame step, with the timers and actions of the running scene, over parts that
// each keep their own state: InputQueue (the input queued for the next step and its dispatcher),
// ReleaseQueue (the nodes removed during a step), SceneStack (the screens and the switches asked
// for), FrameTiming (frames, game time, pause and background) and ScreenArea (the design area, the
// window's size, the clear colour). step(dt) is the only way time enters the game.
//
// Within step(dt): main-thread tasks, then queued input, then the scheduler, then actions, then
// the screen switches asked for, then the destruction of removed nodes. Drawing is separate
// (buildDrawList), so a headless run draws only when a screenshot is asked for.
class Director : public InputQueue,
                 private ReleaseQueue,
                 public SceneStack,
                 public FrameTiming,
                 public ScreenArea {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The Director of the running game (the most recently made one that still exists).
    [[nodiscard]] static Director* current();

    void step(double dt);

    // How many of the coming steps change nothing on screen: no input or task waiting, no action
    // moving and no timer firing in them (at most a second's). The window's loop steps them
    // without drawing and wakes for the one after.
    [[nodiscard]] std::uint64_t quietFrames() const;

    // Fills the draw list for the running scene.
    void buildDrawList(DrawList& list) const;

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actions; }

    // Removed nodes wait until the end of the step; between steps nothing can still be using one,
    // so it is destroyed right here.
    void releaseLater(std::unique_ptr<Node> node);

private:
    Scheduler m_scheduler;
    ActionManager m_actions;
    Director* m_previous = nullptr;
    bool m_inStep = false;
};

}  // namespace engine
