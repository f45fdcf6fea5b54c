#include "engine/backend/headless/HeadlessPlatform.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(std::int64_t startUnixMicros, RendererFactory offscreen)
    : m_clock(startUnixMicros),
      m_factory(std::move(offscreen)),
      m_startMicros(startUnixMicros),
      m_previousClock(&currentClock()) {
    setCurrentClock(&m_clock);
    setAudio(&m_audio);
}

HeadlessPlatform::~HeadlessPlatform() {
    setAudio(nullptr);
    setCurrentClock(m_previousClock);
}

double HeadlessPlatform::nextFrame(double interval) {
    // Frames are counted in exact seconds and turned into microseconds once, so sixty frames of
    // 1/60 s are exactly one second on the clock.
    m_elapsed += interval;
    m_clock.setUnixMicros(m_startMicros + std::llround(m_elapsed * 1e6));
    return interval;
}

std::optional<Image> HeadlessPlatform::screenshot(const DrawList& list, Color4B clear) {
    if (!m_offscreen && m_factory) m_offscreen = m_factory();
    if (!m_offscreen) {
        logLine("screenshot: no offscreen renderer");
        return std::nullopt;
    }
    m_offscreen->render(list, clear);
    return m_offscreen->readPixels();
}

}  // namespace engine
