#include "engine/Director.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"

namespace engine {
namespace {
Director* g_current = nullptr;
}  // namespace

Director::Director() : SceneStack(eventDispatcher(), *this), m_previous(g_current) { g_current = this; }

Director::~Director() {
    // The scenes go while this Director is still current, so their nodes can unregister.
    destroyAllScenes();
    drainReleased();
    if (g_current == this) g_current = m_previous;
}

Director* Director::current() { return g_current; }

void Director::step(double dt) {
    if (m_inStep) return;
    m_inStep = true;
    const std::uint64_t frame = countFrame();
    m_scheduler.beginFrame(frame);
    m_actions.beginFrame(frame);

    mainThreadTasks().runPending();
    deliverQueued();

    if (!isPaused()) {
        passTime(dt);
        m_scheduler.update(dt, frame);
        m_actions.update(dt, frame);
    }
    applySceneSwitches();
    drainReleased();
    m_inStep = false;
}

void Director::buildDrawList(DrawList& list) const {
    list.clear();
    if (Scene* running = runningScene()) running->visit(list, Transform{}, 255);
}

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (!node) return;
    if (!m_inStep) return;  // between frames nothing can still be using it: destroyed right here
    keepReleased(std::move(node));
}

}  // namespace engine
