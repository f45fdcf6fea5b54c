#include "engine/FrameTiming.h"

#include <utility>

namespace engine {

FrameTiming::FrameTiming() = default;

FrameTiming::~FrameTiming() = default;

void FrameTiming::enterBackground() {
    if (m_background) return;
    m_background = true;
    pause();
    if (m_toBackground) m_toBackground();
}

void FrameTiming::enterForeground() {
    if (!m_background) return;
    m_background = false;
    resume();
    if (m_toForeground) m_toForeground();
}

void FrameTiming::setBackgroundHandlers(std::function<void()> toBackground,
                                        std::function<void()> toForeground) {
    m_toBackground = std::move(toBackground);
    m_toForeground = std::move(toForeground);
}

}  // namespace engine
