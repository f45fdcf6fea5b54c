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

bool EventDispatcher::appendDrawKey(const Node* node) {
    // Drawing order: children below zero, the node, then the rest. Each step down to a child is
    // 2 * its index + 2 and the node itself ends its key with 2 * (children below zero) + 1, so
    // comparing two keys step by step gives their drawing order, an ancestor's included. Only the
    // listeners' branches are looked at: a table scene has thousands of nodes and a few listeners.
    const std::size_t start = m_keys.size();
    const auto& own = node->children();
    const auto below =
        std::partition_point(own.begin(), own.end(), [](const auto& c) { return c->localZOrder() < 0; });
    m_keys.push_back(2 * static_cast<int>(below - own.begin()) + 1);
    const Node* n = node;
    for (; n->parent(); n = n->parent()) {
        const auto& siblings = n->parent()->children();
        const auto it =
            std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; });
        m_keys.push_back(2 * static_cast<int>(it - siblings.begin()) + 2);
    }
    if (n != m_scene) {
        m_keys.resize(start);
        return false;
    }
    std::reverse(m_keys.begin() + static_cast<std::ptrdiff_t>(start), m_keys.end());
    return true;
}

template <class Listeners, class Hears>
void EventDispatcher::offerInDrawOrder(const Listeners& listeners, Hears hears) {
    m_keys.clear();
    m_offer.clear();
    if (!m_scene) return;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const auto& l = *listeners[i];
        if (!l.m_owner || !l.m_enabled || !hears(l) || !listening(l.m_owner)) continue;
        const std::size_t key = m_keys.size();
        if (!appendDrawKey(l.m_owner)) continue;  // not in the running scene
        m_offer.push_back({key, m_keys.size() - key, i});
    }
    // Topmost first; listeners of the same node in the order they were added.
    const auto keyOf = [this](const Offer& o) { return m_keys.begin() + static_cast<std::ptrdiff_t>(o.key); };
    std::stable_sort(m_offer.begin(), m_offer.end(), [&](const Offer& a, const Offer& b) {
        return std::lexicographical_compare(keyOf(b), keyOf(b) + static_cast<std::ptrdiff_t>(b.keyLength),
                                            keyOf(a), keyOf(a) + static_cast<std::ptrdiff_t>(a.keyLength));
    });
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (std::any_of(m_active.begin(), m_active.end(), [&](const ActiveTouch& t) { return t.touch.id == id; }))
        touchCancelled(id, location);
    offerInDrawOrder(m_touchListeners, [](const TouchListener& l) { return static_cast<bool>(l.onBegan); });

    ActiveTouch active;
    active.touch = {id, location, location, location};
    ++m_dispatchDepth;
    for (const Offer& offer : m_offer) {
        TouchListener* l = m_touchListeners[offer.listener].get();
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
    offerInDrawOrder(m_keyListeners, [](const KeyListener&) { return true; });
    ++m_dispatchDepth;
    // By index into the list fixed above: a listener may add others while we deliver.
    for (std::size_t k = 0; k < m_offer.size(); ++k) {
        KeyListener* l = m_keyListeners[m_offer[k].listener].get();
        if (!l->m_owner || !l->m_enabled) continue;
        const KeyCode seen = key == KeyCode::Backspace && !l->takesBackspace ? KeyCode::Back : key;
        if (pressed && l->onPressed) l->onPressed(seen);
        if (!pressed && l->onReleased) l->onReleased(seen);
    }
    --m_dispatchDepth;
    if (m_dispatchDepth == 0) compact();
}

}  // namespace engine
