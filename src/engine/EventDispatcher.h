#pragma once

#include <memory>
#include <vector>

#include "engine/TouchListener.h"

namespace engine {

class Node;

// Delivers touches and keys to the listeners of the running scene. Listeners belong to a node:
// they hear only while it is in the running scene and not paused, and leave with its clean-up.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    TouchListener* addTouchListener(Node* owner, std::unique_ptr<TouchListener> listener);
    KeyListener* addKeyListener(Node* owner, std::unique_ptr<KeyListener> listener);
    void removeListener(const void* listener);
    void removeListenersFor(Node* owner);

    void setScene(Node* scene) { m_scene = scene; }

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // Cancels, for each touch in progress, the listeners that claimed it and no longer listen
    // (their scene was covered or left, or a modal layer now holds them), so a button pressed
    // before a popup opened cannot fire when the finger lifts over the popup.
    void cancelTouchesOfIdleListeners();

    // Touches that have begun and not ended.
    [[nodiscard]] int activeTouchCount() const { return static_cast<int>(m_active.size()); }

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchListener*> claimedBy;  // in the order they claimed
    };
    enum class Phase { Moved, Ended, Cancelled };
    void finishTouch(int id, Vec2 location, Phase phase);
    void deliverKey(KeyCode key, bool pressed);
    // Where a listener's node stands in the running scene's drawing order: the steps from the
    // scene down to it, appended to m_keys. False (nothing appended) when it is not in the scene.
    bool appendDrawKey(const Node* node);
    // Fills m_offer with the listeners that hear now, topmost first.
    template <class Listeners, class Hears>
    void offerInDrawOrder(const Listeners& listeners, Hears hears);
    [[nodiscard]] bool listening(const Node* owner) const;
    void compact();

    Node* m_scene = nullptr;
    std::vector<std::unique_ptr<TouchListener>> m_touchListeners;
    std::vector<std::unique_ptr<KeyListener>> m_keyListeners;
    std::vector<ActiveTouch> m_active;
    struct Offer {
        std::size_t key = 0;  // its draw key's start in m_keys
        std::size_t keyLength = 0;
        std::size_t listener = 0;  // index into the listeners offered to
    };
    std::vector<int> m_keys;     // scratch: the offered listeners' draw keys, end to end
    std::vector<Offer> m_offer;  // scratch: the listeners that hear, topmost first
    int m_dispatchDepth = 0;
    bool m_needsCompact = false;
};

}  // namespace engine
