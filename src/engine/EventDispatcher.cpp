#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

TouchListener* EventDispatcher::addTouchListener(Node* owner, std::unique_ptr<TouchListener> listener) {
    if (!owner || !listener) return nullptr;
    listener->m_owner = owner;
    ++owner->m_listenerCount;
    m_touchListeners.push_back(std::move(listener));
    return m_touchListeners.back().get();
}

KeyListener* EventDispatcher::addKeyListener(Node* owner, std::unique_ptr<KeyListener> listener) {
    if (!owner || !listener) return nullptr;
    listener->m_owner = owner;
    ++owner->m_listenerCount;
    m_keyListeners.push_back(std::move(listener));
    return m_keyListeners.back().get();
}

void EventDispatcher::removeListener(const void* listener) {
    if (!listener) return;
    for (auto& l : m_touchListeners)
        if (l.get() == listener && l->m_owner) {
            --l->m_owner->m_listenerCount;
            l->m_owner = nullptr;
            m_needsCompact = true;
        }
    for (auto& l : m_keyListeners)
        if (l.get() == listener && l->m_owner) {
            --l->m_owner->m_listenerCount;
            l->m_owner = nullptr;
            m_needsCompact = true;
        }
    if (m_dispatchDepth == 0) compact();
}

void EventDispatcher::removeListenersFor(Node* owner) {
    if (!owner || owner->m_listenerCount == 0) return;
    for (auto& l : m_touchListeners)
        if (l->m_owner == owner) {
            l->m_owner = nullptr;
            m_needsCompact = true;
        }
    for (auto& l : m_keyListeners)
        if (l->m_owner == owner) {
            l->m_owner = nullptr;
            m_needsCompact = true;
        }
    owner->m_listenerCount = 0;
    if (m_dispatchDepth == 0) compact();
}

void EventDispatcher::compact() {
    if (!m_needsCompact) return;
    for (ActiveTouch& t : m_active)
        t.claimedBy.erase(std::remove_if(t.claimedBy.begin(), t.claimedBy.end(),
                                         [](const TouchListener* l) { return !l->m_owner; }),
                          t.claimedBy.end());
    m_touchListeners.erase(std::remove_if(m_touchListeners.begin(), m_touchListeners.end(),
                                          [](const auto& l) { return !l->m_owner; }),
                           m_touchListeners.end());
    m_keyListeners.erase(std::remove_if(m_keyListeners.begin(), m_keyListeners.end(),
                                        [](const auto& l) { return !l->m_owner; }),
                         m_keyListeners.end());
    m_needsCompact = false;
}

bool EventDispatcher::listening(const Node* owner) const { return owner && owner->isActive(); }

void EventDispatcher::numberScene() {
    m_drawOrder.clear();
    if (!m_scene) return;
    int counter = 0;
    // Drawing order: children below zero, the node, then the rest. Every node takes a number, but
    // only nodes with listeners are kept: the others are never looked up, and a table scene has
    // thousands of them to sort at every touch.
    auto walk = [&](auto&& self, const Node* node) -> void {
        const auto& kids = node->children();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) self(self, kids[i].get());
        if (node->m_listenerCount > 0) m_drawOrder.emplace_back(node, counter);
        ++counter;
        for (; i < kids.size(); ++i) self(self, kids[i].get());
    };
    walk(walk, m_scene);
    std::sort(m_drawOrder.begin(), m_drawOrder.end());
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (std::any_of(m_active.begin(), m_active.end(), [&](const ActiveTouch& t) { return t.touch.id == id; }))
        touchCancelled(id, location);
    numberScene();
    m_offer.clear();
    for (std::size_t i = 0; i < m_touchListeners.size(); ++i) {
        const TouchListener& l = *m_touchListeners[i];
        if (!l.m_owner || !l.m_enabled || !l.onBegan || !listening(l.m_owner)) continue;
        const auto it = std::lower_bound(m_drawOrder.begin(), m_drawOrder.end(),
                                         std::make_pair(static_cast<const Node*>(l.m_owner), -1));
        if (it == m_drawOrder.end() || it->first != l.m_owner) continue;  // not in the running scene
        m_offer.emplace_back(it->second, i);
    }
    // Topmost first; listeners of the same node in the order they were added.
    std::stable_sort(m_offer.begin(), m_offer.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    ActiveTouch active;
    active.touch = {id, location, location, location};
    ++m_dispatchDepth;
    for (const auto& [order, index] : m_offer) {
        TouchListener* l = m_touchListeners[index].get();
        if (!l->m_owner || !l->m_enabled) continue;  // removed or disabled by an earlier listener
        if (!l->onBegan(active.touch)) continue;
        if (!l->m_owner) continue;
        active.claimedBy.push_back(l);
        if (l->m_swallow) break;
    }
    --m_dispatchDepth;
    if (!active.claimedBy.empty()) m_active.push_back(std::move(active));
    if (m_dispatchDepth == 0) compact();
}

void EventDispatcher::finishTouch(int id, Vec2 location, Phase phase) {
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [&](const ActiveTouch& t) { return t.touch.id == id; });
    if (it == m_active.end()) return;
    it->touch.previousLocation = it->touch.location;
    it->touch.location = location;
    const Touch touch = it->touch;
    // Copied: a listener may remove itself or others, or start another touch, while we deliver.
    const std::vector<TouchListener*> claimers = it->claimedBy;
    if (phase != Phase::Moved) m_active.erase(it);
    ++m_dispatchDepth;
    for (TouchListener* l : claimers) {
        if (!l->m_owner) continue;
        switch (phase) {
            case Phase::Moved:
                if (l->onMoved) l->onMoved(touch);
                break;
            case Phase::Ended:
                if (l->onEnded) l->onEnded(touch);
                break;
            case Phase::Cancelled:
                if (l->onCancelled) l->onCancelled(touch);
                break;
        }
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) compact();
}

void EventDispatcher::cancelTouchesOfIdleListeners() {
    std::vector<std::pair<TouchListener*, Touch>> cancelled;
    for (ActiveTouch& t : m_active) {
        auto idle = std::stable_partition(
            t.claimedBy.begin(), t.claimedBy.end(),
            [this](const TouchListener* l) { return !l->m_owner || listening(l->m_owner); });
        for (auto it = idle; it != t.claimedBy.end(); ++it) cancelled.emplace_back(*it, t.touch);
        t.claimedBy.erase(idle, t.claimedBy.end());
    }
    if (cancelled.empty()) return;
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                  [](const ActiveTouch& t) { return t.claimedBy.empty(); }),
                   m_active.end());
    ++m_dispatchDepth;
    for (auto& [listener, touch] : cancelled)
        if (listener->m_owner && listener->onCancelled) listener->onCancelled(touch);
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) compact();
}

void EventDispatcher::touchMoved(int id, Vec2 location) { finishTouch(id, location, Phase::Moved); }
void EventDispatcher::touchEnded(int id, Vec2 location) { finishTouch(id, location, Phase::Ended); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { finishTouch(id, location, Phase::Cancelled); }

void EventDispatcher::keyPressed(KeyCode key) { deliverKey(key, true); }
void EventDispatcher::keyReleased(KeyCode key) { deliverKey(key, false); }

void EventDispatcher::deliverKey(KeyCode key, bool pressed) {
    numberScene();
    m_offer.clear();
    for (std::size_t i = 0; i < m_keyListeners.size(); ++i) {
        const KeyListener& l = *m_keyListeners[i];
        if (!l.m_owner || !l.m_enabled || !listening(l.m_owner)) continue;
        const auto it = std::lower_bound(m_drawOrder.begin(), m_drawOrder.end(),
                                         std::make_pair(static_cast<const Node*>(l.m_owner), -1));
        if (it == m_drawOrder.end() || it->first != l.m_owner) continue;
        m_offer.emplace_back(it->second, i);
    }
    std::stable_sort(m_offer.begin(), m_offer.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    ++m_dispatchDepth;
    // By index into the list fixed above: a listener may add others while we deliver.
    for (std::size_t k = 0; k < m_offer.size(); ++k) {
        KeyListener* l = m_keyListeners[m_offer[k].second].get();
        if (!l->m_owner || !l->m_enabled) continue;
        const KeyCode seen = key == KeyCode::Backspace && !l->takesBackspace ? KeyCode::Back : key;
        if (pressed && l->onPressed) l->onPressed(seen);
        if (!pressed && l->onReleased) l->onReleased(seen);
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) compact();
}

}  // namespace engine
