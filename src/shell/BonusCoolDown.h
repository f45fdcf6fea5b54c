#pragma once

#include <array>
#include <cstdint>

#include "shell/LobbyRules.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The bonus button's cool-down: the cover over the button with its countdown, the start kept in
// the time file, the last clock reading and the countdown's blink. A touch on the covered button
// still reaches the button, to blink the countdown. Part of the lobby's menus (LobbyBars), which
// build and step it.
class BonusCoolDown {
public:
    // The cover and the countdown, hidden, into the lobby, over the bonus tile at x.
    void build(engine::Node& lobby, float x);
    // The cool-down as the time file left it: covered and counting, or over.
    void start();
    // One lobby timer tick: the blink, then the countdown or the end of the cool-down.
    void tick();
    // The bonus game was opened now: covered from now on, and the time file says so.
    void begin();
    // The cover is up: the bonus game cannot be opened yet.
    [[nodiscard]] bool covered() const;
    // A touch on the covered button: the countdown blinks again.
    void restartBlink() { m_blink.restart(); }

    [[nodiscard]] engine::Sprite* cover() const { return m_cover; }
    [[nodiscard]] engine::Label* countdownLabel() const { return m_countdown; }
    [[nodiscard]] std::int64_t startTime() const { return m_lCoolDownStart; }

private:
    void showCover(bool covered);
    // The countdown from the clock, or the end of the cool-down (the cover goes, the time file is written).
    void refresh();

    CountdownBlink m_blink;             // the countdown label's blink
    std::int64_t m_lCoolDownStart = 0;  // seconds since 1970; 0 = no cool-down
    std::int64_t m_lClockReading = 0;   // the last clock reading for the countdown
    std::array<char, 8> m_szCountdown{};
    engine::Sprite* m_cover = nullptr;
    engine::Label* m_countdown = nullptr;
};
