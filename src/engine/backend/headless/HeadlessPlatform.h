#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/backend/Platform.h"
#include "engine/backend/headless/HeadlessAudio.h"

namespace engine {

// The platform of --headless runs and tests: no window and no audio device, a virtual clock that
// moves exactly 1/60 s (or the frame interval) per frame, frames as fast as the CPU allows, and
// drawing only for screenshots, through an offscreen renderer made on first use. While it exists,
// its clock is the one the game reads and its recording audio the one the game plays through.
class HeadlessPlatform final : public Platform {
public:
    using RendererFactory = std::function<std::unique_ptr<Renderer>()>;

    // startUnixMicros: the clock's starting reading.
    HeadlessPlatform(std::int64_t startUnixMicros, RendererFactory offscreen);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    [[nodiscard]] bool isHeadless() const override { return true; }
    [[nodiscard]] Clock& clock() override { return m_clock; }
    [[nodiscard]] bool pollEvents(Director&) override { return true; }
    bool drawFrame(const DrawList&, Color4B) override { return false; }
    [[nodiscard]] std::optional<Image> screenshot(const DrawList& list, Color4B clear) override;
    double nextFrame(double interval) override;
    [[nodiscard]] bool openUrl(const std::string&) override { return false; }

    [[nodiscard]] VirtualClock& virtualClock() { return m_clock; }
    [[nodiscard]] HeadlessAudio& recordingAudio() { return m_audio; }

private:
    VirtualClock m_clock;
    HeadlessAudio m_audio;
    RendererFactory m_factory;
    std::unique_ptr<Renderer> m_offscreen;
    std::int64_t m_startMicros = 0;
    double m_elapsed = 0.0;  // seconds of frames run, summed exactly and rounded once per frame
    Clock* m_previousClock = nullptr;
};

}  // namespace engine
