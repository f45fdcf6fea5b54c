#pragma once

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine {

// Input as the platform delivers it, already in scene coordinates.
struct InputEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Type type = Type::TouchBegan;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::Unknown;
};

// The input side of the Director: what the platform (or a script, or a test) queued for the next
// step, and the dispatcher that hands it to the listeners of the running scene. A base of Director,
// which delivers the queue once a step, after the main-thread tasks.
class InputQueue {
public:
    void queueInput(const InputEvent& event) { m_input.push_back(event); }
    [[nodiscard]] bool hasQueuedInput() const { return !m_input.empty(); }
    EventDispatcher& eventDispatcher() { return m_events; }

protected:
    InputQueue();
    ~InputQueue();
    // Delivers what was queued before this step. A handler may queue more, which waits for the next.
    void deliverQueued();

private:
    void deliver(const InputEvent& event);

    EventDispatcher m_events;
    std::vector<InputEvent> m_input;
    std::vector<InputEvent> m_inputSpare;  // the step's batch, swapped out of m_input
};

}  // namespace engine
