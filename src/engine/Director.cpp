/*
 * Owns the scene stack and runs each frame in a fixed order. Scene switches, input and removed
 * nodes each collect in a vector that is swapped out before it is worked through, so callbacks may
 * add to it without disturbing the loop. m_inStep ties this together: it blocks nested steps and
 * decides whether a removed node is kept until the end of the step or destroyed at once.
 */
#include "engine/Director.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"

namespace engine {
namespace {
Director* g_current = nullptr;
}  // namespace

// Remembers the Director that was current, so that a nested one can put it back when it is
// destroyed.
Director::Director() : m_previous(g_current) { g_current = this; }

Director::~Director() {
    // The scenes go while this Director is still current, so their nodes can unregister; the
    // running one first, then the ones under it.
    m_switches.clear();
    while (!m_stack.empty()) {
        Scene* top = m_stack.back().get();
        // Scenes further down already had their onExit when another was pushed over them, so they
        // only get cleanup.
        if (top->isRunning()) top->onExit();
        top->cleanup();
        m_stack.pop_back();
    }
    m_released.clear();
    if (g_current == this) g_current = m_previous;
}

Director* Director::current() { return g_current; }

void Director::runScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Only the first scene is entered directly, which makes runningScene() valid before the first
    // step.
    if (!m_stack.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    enterScene(std::move(scene));
}

void Director::request(SceneSwitch next) {
    using Kind = SceneSwitch::Kind;
    // Replace A then Replace B leaves only B. Replace A, Push B, Replace C keeps all three, since
    // the last entry before C is a push.
    if (next.kind == Kind::Replace && !m_switches.empty() && m_switches.back().kind == Kind::Replace) {
        m_switches.back() = std::move(next);
        return;
    }
    m_switches.push_back(std::move(next));
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (scene) request({SceneSwitch::Kind::Replace, std::move(scene), nullptr});
}

void Director::replaceScene(SceneFactory factory) {
    if (factory) request({SceneSwitch::Kind::Replace, nullptr, std::move(factory)});
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
    if (scene) request({SceneSwitch::Kind::Push, std::move(scene), nullptr});
}

void Director::pushScene(SceneFactory factory) {
    if (factory) request({SceneSwitch::Kind::Push, nullptr, std::move(factory)});
}

void Director::popScene() { request({SceneSwitch::Kind::Pop, nullptr, nullptr}); }

void Director::requestQuit() { request({SceneSwitch::Kind::Quit, nullptr, nullptr}); }

bool Director::hasPendingScene() const {
    // A waiting quit does not count, as it brings no other scene.
    for (const SceneSwitch& s : m_switches)
        if (s.kind != SceneSwitch::Kind::Quit) return true;
    return false;
}

void Director::destroyRunningScene() {
    if (m_stack.empty()) return;
    Scene* top = m_stack.back().get();
    if (top->isRunning()) top->onExit();
    top->cleanup();
    // The dispatcher must let go of the scene before pop_back destroys it.
    m_events.setScene(nullptr);
    m_stack.pop_back();
    // Nodes removed earlier in the frame go now too, so they are gone before the next scene is
    // built.
    drainReleased();
}

void Director::enterScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // On the stack before onEnter, so that runningScene() already gives the new scene while it is
    // entered.
    m_stack.push_back(std::move(scene));
    m_events.setScene(m_stack.back().get());
    m_stack.back()->onEnter();
}

void Director::applySceneSwitches() {
    if (m_switches.empty()) return;
    // Taken out first: what a scene asks for while it is built or entered waits for the next step.
    std::vector<SceneSwitch> batch;
    batch.swap(m_switches);
    for (SceneSwitch& s : batch) {
        // Nothing sets m_quit back, so requests in later steps are dropped as well.
        if (m_quit) break;
        switch (s.kind) {
            case SceneSwitch::Kind::Replace: {
                destroyRunningScene();
                // The factory runs only after the old scene is destroyed, so the two do not exist
                // together. A scene handed over ready-made was built earlier, while the old one
                // was still there.
                std::unique_ptr<Scene> next = s.factory ? s.factory() : std::move(s.scene);
                if (next) {
                    enterScene(std::move(next));
                } else if (!m_stack.empty()) {
                    // Nothing came of the factory: the scene below runs again rather than none.
                    m_events.setScene(m_stack.back().get());
                    m_stack.back()->onEnter();
                }
                break;
            }
            case SceneSwitch::Kind::Push: {
                // Stays valid after the push: the vector may move its unique_ptrs, but the scene
                // itself stays where it is.
                Scene* below = runningScene();
                if (below && below->isRunning()) below->onExit();
                std::unique_ptr<Scene> next = s.factory ? s.factory() : std::move(s.scene);
                if (next) {
                    enterScene(std::move(next));
                } else if (below) {
                    // The dispatcher still has this scene, since nothing was entered in between,
                    // so onEnter is enough.
                    below->onEnter();
                }
                break;
            }
            case SceneSwitch::Kind::Pop:
                // With two scenes a pop leaves one; with one it would leave nothing to run.
                if (m_stack.size() < 2) {
                    logLine("popScene: no scene below the running one; use requestQuit to end");
                    break;
                }
                destroyRunningScene();
                m_events.setScene(m_stack.back().get());
                m_stack.back()->onEnter();
                break;
            case SceneSwitch::Kind::Quit:
                m_quit = true;
                break;
        }
    }
    m_events.cancelTouchesOfIdleListeners();
}

void Director::queueInput(const InputEvent& event) { m_input.push_back(event); }

void Director::deliver(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::TouchBegan:
            m_events.touchBegan(event.touchId, event.location);
            break;
        case InputEvent::Type::TouchMoved:
            m_events.touchMoved(event.touchId, event.location);
            break;
        case InputEvent::Type::TouchEnded:
            m_events.touchEnded(event.touchId, event.location);
            break;
        case InputEvent::Type::TouchCancelled:
            m_events.touchCancelled(event.touchId, event.location);
            break;
        case InputEvent::Type::KeyPressed:
            m_events.keyPressed(event.key);
            break;
        case InputEvent::Type::KeyReleased:
            m_events.keyReleased(event.key);
            break;
    }
}

void Director::step(double dt) {
    // A step called from inside a handler, timer or action does nothing.
    if (m_inStep) return;
    m_inStep = true;
    ++m_frame;
    m_scheduler.beginFrame(m_frame);
    m_actions.beginFrame(m_frame);

    mainThreadTasks().runPending();

    // Swapped out first: a handler may queue more input, which then waits for the next frame.
    m_inputSpare.swap(m_input);
    m_input.clear();
    for (const InputEvent& event : m_inputSpare) deliver(event);
    m_inputSpare.clear();

    // Checked after tasks and input, so a handler that pauses stops the timers and actions of this
    // same frame.
    if (!m_paused) {
        m_totalTime += dt;
        m_scheduler.update(dt, m_frame);
        m_actions.update(dt, m_frame);
    }
    applySceneSwitches();
    // Comes after the switches and while m_inStep is still true: nodes released by destructors
    // here join the queue, and the loop picks them up.
    drainReleased();
    m_inStep = false;
}

void Director::enterBackground() {
    // A repeated call is ignored, so the handler runs once for each change.
    if (m_background) return;
    m_background = true;
    pause();
    if (m_toBackground) m_toBackground();
}

void Director::enterForeground() {
    if (!m_background) return;
    m_background = false;
    resume();
    if (m_toForeground) m_toForeground();
}

void Director::setBackgroundHandlers(std::function<void()> toBackground, std::function<void()> toForeground) {
    m_toBackground = std::move(toBackground);
    m_toForeground = std::move(toForeground);
}

void Director::buildDrawList(DrawList& list) const {
    list.clear();
    // With no scene on the stack the list stays empty.
    if (Scene* running = runningScene()) running->visit(list, Transform{}, 255);
}

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (!node) return;
    if (!m_inStep) return;  // between frames nothing can still be using it: destroyed right here
    m_released.push_back(std::move(node));
}

void Director::drainReleased() {
    // Destroying a node may release more (its children are already owned by it), so loop.
    while (!m_released.empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(m_released);
        batch.clear();
    }
}

}  // namespace engine
