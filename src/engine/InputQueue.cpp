#include "engine/InputQueue.h"

namespace engine {

InputQueue::InputQueue() = default;

InputQueue::~InputQueue() = default;

void InputQueue::deliverQueued() {
    m_inputSpare.swap(m_input);
    m_input.clear();
    for (const InputEvent& event : m_inputSpare) deliver(event);
    m_inputSpare.clear();
}

void InputQueue::deliver(const InputEvent& event) {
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

}  // namespace engine
