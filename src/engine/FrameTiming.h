#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The Director's time: the frames counted, the game time passed in steps that were not paused, the
// interval between frames, and whether time stands still, paused by the game or in the background
// (which also pauses the music, through the platform's handlers). A base of Director, which counts
// a frame and adds its time in every step.
class FrameTiming {
public:
    // Paused: frames still run tasks and input and still draw, but timers and actions stand still.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    // Going to the background pauses the frame loop (and the music); returning resumes both.
    void enterBackground();
    void enterForeground();
    [[nodiscard]] bool inBackground() const { return m_background; }
    // Hooks for the audio of the platform: called on background / foreground.
    void setBackgroundHandlers(std::function<void()> toBackground, std::function<void()> toForeground);

    // Seconds between frames (1/60 unless changed).
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    [[nodiscard]] double animationInterval() const { return m_interval; }
    [[nodiscard]] std::uint64_t frameCount() const { return m_frame; }
    // Game time passed in steps that were not paused, in seconds.
    [[nodiscard]] double totalTime() const { return m_totalTime; }

protected:
    FrameTiming();
    ~FrameTiming();
    // Starts the next frame and gives its number.
    std::uint64_t countFrame() { return ++m_frame; }
    void passTime(double seconds) { m_totalTime += seconds; }

private:
    std::function<void()> m_toBackground;
    std::function<void()> m_toForeground;
    double m_interval = 1.0 / 60.0;
    double m_totalTime = 0.0;
    std::uint64_t m_frame = 0;
    bool m_paused = false;
    bool m_background = false;
};

}  // namespace engine
