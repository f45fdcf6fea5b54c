#pragma once

#include <functional>

#include "engine/Touch.h"

namespace engine {

class Node;

// A one-by-one touch listener. Listeners are offered a new touch topmost node first (the order
// in which the scene is drawn, reversed). A listener whose onBegan returns true claims the touch
// and alone among later listeners gets its moves and its end; with swallowing on, listeners below
// it are not offered the touch at all.
class TouchListener {
public:
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    [[nodiscard]] bool swallowTouches() const { return m_swallow; }
    // A disabled listener is not offered new touches; touches it already claimed still end.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] Node* owner() const { return m_owner; }

private:
    friend class EventDispatcher;
    Node* m_owner = nullptr;
    bool m_swallow = false;
    bool m_enabled = true;
};

// Keys pressed and released, offered to every enabled listener, topmost node first.
class KeyListener {
public:
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
    // Backspace reaches this listener as itself rather than as Back.
    bool takesBackspace = false;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] Node* owner() const { return m_owner; }

private:
    friend class EventDispatcher;
    Node* m_owner = nullptr;
    bool m_enabled = true;
};

}  // namespace engine
