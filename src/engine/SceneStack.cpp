#include "engine/SceneStack.h"

#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/ReleaseQueue.h"
#include "engine/Scene.h"

namespace engine {

SceneStack::SceneStack(EventDispatcher& events, ReleaseQueue& released)
    : m_events(events), m_released(released) {}

SceneStack::~SceneStack() = default;

void SceneStack::destroyAllScenes() {
    m_switches.clear();
    while (!m_stack.empty()) {
        Scene* top = m_stack.back().get();
        if (top->isRunning()) top->onExit();
        top->cleanup();
        m_stack.pop_back();
    }
}

void SceneStack::runScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (!m_stack.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    enterScene(std::move(scene));
}

void SceneStack::request(SceneSwitch next) {
    using Kind = SceneSwitch::Kind;
    if (next.kind == Kind::Replace && !m_switches.empty() && m_switches.back().kind == Kind::Replace) {
        m_switches.back() = std::move(next);
        return;
    }
    m_switches.push_back(std::move(next));
}

void SceneStack::replaceScene(std::unique_ptr<Scene> scene) {
    if (scene) request({SceneSwitch::Kind::Replace, std::move(scene), nullptr});
}

void SceneStack::replaceScene(SceneFactory factory) {
    if (factory) request({SceneSwitch::Kind::Replace, nullptr, std::move(factory)});
}

void SceneStack::pushScene(std::unique_ptr<Scene> scene) {
    if (scene) request({SceneSwitch::Kind::Push, std::move(scene), nullptr});
}

void SceneStack::pushScene(SceneFactory factory) {
    if (factory) request({SceneSwitch::Kind::Push, nullptr, std::move(factory)});
}

void SceneStack::popScene() { request({SceneSwitch::Kind::Pop, nullptr, nullptr}); }

void SceneStack::requestQuit() { request({SceneSwitch::Kind::Quit, nullptr, nullptr}); }

bool SceneStack::hasPendingScene() const {
    for (const SceneSwitch& s : m_switches)
        if (s.kind != SceneSwitch::Kind::Quit) return true;
    return false;
}

void SceneStack::destroyRunningScene() {
    if (m_stack.empty()) return;
    Scene* top = m_stack.back().get();
    if (top->isRunning()) top->onExit();
    top->cleanup();
    m_events.setScene(nullptr);
    m_stack.pop_back();
    m_released.drainReleased();
}

void SceneStack::enterScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    m_stack.push_back(std::move(scene));
    m_events.setScene(m_stack.back().get());
    m_stack.back()->onEnter();
}

void SceneStack::applySceneSwitches() {
    if (m_switches.empty()) return;
    // Taken out first: what a scene asks for while it is built or entered waits for the next step.
    std::vector<SceneSwitch> batch;
    batch.swap(m_switches);
    for (SceneSwitch& s : batch) {
        if (m_quit) break;
        switch (s.kind) {
            case SceneSwitch::Kind::Replace: {
                destroyRunningScene();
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
                Scene* below = runningScene();
                if (below && below->isRunning()) below->onExit();
                std::unique_ptr<Scene> next = s.factory ? s.factory() : std::move(s.scene);
                if (next) {
                    enterScene(std::move(next));
                } else if (below) {
                    below->onEnter();
                }
                break;
            }
            case SceneSwitch::Kind::Pop:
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

}  // namespace engine
