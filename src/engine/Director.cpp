#include "engine/Director.h"

#include <algorithm>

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

std::uint64_t Director::quietFrames() const {
    if (hasQueuedInput() || hasPendingScene() || quitRequested() || mainThreadTasks().pendingCount() > 0)
        return 0;
    const double quiet = isPaused() ? kQuietForever : std::min(m_scheduler.quietFor(), m_actions.quietFor());
    // A hair less, so that a timer due exactly at a frame's end counts that frame as busy.
    const double seconds = std::clamp(quiet - 1e-6, 0.0, 1.0);
    return static_cast<std::uint64_t>(seconds / animationInterval());
}

void Director::buildDrawList(DrawList& list) const {
    list.clear();
    // With no scene on the stack the list stays empty.
    if (Scene* running = runningScene()) running->visit(list, Transform{}, 255);
}

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (!node) return;
    if (!m_inStep) return;  // between frames nothing can still be using it: destroyed right here
    keepReleased(std::move(node));
}

}  // namespace engine
