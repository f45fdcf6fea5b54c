#pragma once

#include "engine/Node.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// The start countdown once the search has found a table: a gauge that runs down and a blinking
// "the game starts" text, after which Play is pressed for a player who did nothing. A child of the
// table screen with the sit-and-play panel; the turn clock ticks it.
class StartCountdown final : public engine::Node {
public:
    // speed: the table's pace, which the gauge runs at.
    explicit StartCountdown(double speed) : m_speed(speed) {}

    void build();
    // One tick of the turn clock while the player may sit down; true on the tick that presses
    // Play for him.
    [[nodiscard]] bool tick();
    // The search has ended: the countdown starts from its first tick.
    void restart() { m_nStartCount = 0; }
    void hide();

    [[nodiscard]] engine::Sprite* frame() const { return m_frame; }
    [[nodiscard]] engine::Sprite* text() const { return m_text; }

    int m_nStartCount = 0;      // turn-clock ticks since the search ended
    float m_fCountDown = 7.0f;  // length of the countdown in turn-clock ticks

private:
    double m_speed;
    engine::Sprite* m_frame = nullptr;
    engine::ProgressTimer* m_gauge = nullptr;
    engine::Sprite* m_text = nullptr;
};
