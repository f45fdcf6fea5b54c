#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, std::unique_ptr<Action> action) {
    if (!target || !action) return nullptr;
    Action* raw = action.get();
    action->start(target);
    ++target->m_actionCount;
    Entry e{target, std::move(action), m_frame};
    if (m_inPass)
        m_added.push_back(std::move(e));
    else
        m_entries.push_back(std::move(e));
    return raw;
}

void ActionManager::removeEntry(Entry& e, bool finished) {
    if (!e.target) return;
    --e.target->m_actionCount;
    e.target = nullptr;
    if (!finished) e.action->stop();
    m_needsCompact = true;
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    for (auto* list : {&m_entries, &m_added})
        for (Entry& e : *list)
            if (e.target && e.action.get() == action) removeEntry(e, false);
    if (!m_inPass) compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    if (!target || target->m_actionCount == 0) return;
    // Only the first match, so a gauge tagged twice keeps its second run.
    for (auto* list : {&m_entries, &m_added})
        for (Entry& e : *list)
            if (e.target == target && e.action->tag() == tag) {
                removeEntry(e, false);
                if (!m_inPass) compact();
                return;
            }
}

void ActionManager::removeAll(Node* target) {
    if (!target || target->m_actionCount == 0) return;
    for (auto* list : {&m_entries, &m_added})
        for (Entry& e : *list)
            if (e.target == target) removeEntry(e, false);
    if (!m_inPass) compact();
}

Action* ActionManager::byTag(const Node* target, int tag) const {
    if (!target || target->m_actionCount == 0) return nullptr;
    for (const auto* list : {&m_entries, &m_added})
        for (const Entry& e : *list)
            if (e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

int ActionManager::countFor(const Node* target) const { return target ? target->m_actionCount : 0; }

void ActionManager::compact() {
    if (!m_needsCompact) return;
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.target; }),
        m_entries.end());
    m_added.erase(std::remove_if(m_added.begin(), m_added.end(), [](const Entry& e) { return !e.target; }),
                  m_added.end());
    m_needsCompact = false;
}

void ActionManager::update(double dt, std::uint64_t frame) {
    m_frame = frame;
    m_inPass = true;
    for (Entry& e : m_entries) {
        if (!e.target || e.startFrame >= frame || !e.target->isActive()) continue;
        Action* action = e.action.get();
        const double left = action->step(dt);
        // The step may have stopped the action (from a call-back); it is then already removed.
        if (left >= 0.0 && e.target && !action->isStopped()) removeEntry(e, true);
    }
    m_inPass = false;
    compact();
    if (!m_added.empty()) {
        for (Entry& e : m_added) m_entries.push_back(std::move(e));
        m_added.clear();
    }
}

double ActionManager::quietFor() const {
    if (!m_added.empty()) return 0.0;
    double quiet = kQuietForever;
    for (const Entry& e : m_entries) {
        if (!e.target || !e.target->isActive()) continue;
        quiet = std::min(quiet, e.action->quietFor());
        if (quiet <= 0.0) return 0.0;
    }
    return quiet;
}

}  // namespace engine
