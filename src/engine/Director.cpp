#include "engine/Director.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"

namespace engine {
namespace {
Director* g_current = nullptr;
}  // namespace

Director::Director() : m_previous(g_current) { g_current = this; }

Director::~Director() {
    // The scenes go while this Director is still current, so their nodes can unregister.
    if (m_running) {
        if (m_running->isRunning()) m_running->onExit();
        m_running->cleanup();
    }
    m_running.reset();
    m_pendingScene.reset();
    m_pendingFactory = nullptr;
    m_released.clear();
    if (g_current == this) g_current = m_previous;
}

Director* Director::current() { return g_current; }

void Director::runScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    m_running = std::move(scene);
    m_events.setScene(m_running.get());
    m_running->onEnter();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    m_pendingFactory = nullptr;
    m_pendingScene = std::move(scene);
}

void Director::replaceScene(SceneFactory factory) {
    if (!factory) return;
    m_pendingScene.reset();
    m_pendingFactory = std::move(factory);
}

void Director::applyPendingScene() {
    if (!m_pendingScene && !m_pendingFactory) return;
    std::unique_ptr<Scene> next = std::move(m_pendingScene);
    SceneFactory factory = std::move(m_pendingFactory);
    m_pendingFactory = nullptr;
    if (m_running) {
        if (m_running->isRunning()) m_running->onExit();
        m_running->cleanup();
        m_events.setScene(nullptr);
        m_running.reset();
    }
    drainReleased();
    if (factory) next = factory();
    if (!next) return;
    m_running = std::move(next);
    m_events.setScene(m_running.get());
    m_running->onEnter();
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

    if (!m_paused) {
        m_totalTime += dt;
        m_scheduler.update(dt, m_frame);
        m_actions.update(dt, m_frame);
    }
    applyPendingScene();
    drainReleased();
    m_inStep = false;
}

void Director::enterBackground() {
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
    if (m_running) m_running->visit(list, Transform{}, 255);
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
