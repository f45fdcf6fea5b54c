#pragma once

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The bonus game's multiplier wheel: its turning, frame by frame, fast for two turns and then a
// degree slower each turn until it stops in its fifth on the drawn sector; the frame's blinking
// light; and the multiplier label it lands on. BonusLayer builds it, steps it every frame and
// says where it stops.
class BonusWheel {
public:
    // The turn (counted from 0) in which the wheel stops: its fifth.
    static constexpr int kStopTurn = 4;

    // The wheel at the screen's centre; the light over the frames, built last.
    void buildWheel(engine::Node& screen, float centreX, float centreY);
    void buildLight(engine::Node& screen, float centreX, float centreY);
    // The drawn multiplier's label on the frame, shown now or when the wheel stops.
    void addMultiplier(engine::Node& screen, const std::string& text, bool shown);

    // A spin begins from the top.
    void reset();
    // One frame of the light: 15 frames on, 15 off, for as long as the screen updates.
    void blinkLight();
    // One frame of turning; the tick sound as each sector edge passes the pointer.
    void turn();
    // In its last turn the wheel has reached the three degrees before the target.
    [[nodiscard]] bool reached(int targetAngle) const;
    // Rests in the middle of the drawn sector.
    void restAt(int targetAngle);
    // Stops there on its own: the multiplier shows and the wheel is done.
    void land(int targetAngle);

    [[nodiscard]] int angle() const { return m_angle; }
    [[nodiscard]] int turns() const { return m_turns; }
    [[nodiscard]] bool done() const { return m_done; }
    [[nodiscard]] engine::Sprite* sprite() const { return m_sprite; }
    [[nodiscard]] engine::Label* multiplierLabel() const {
        return m_multiplierLabel;
    }  // null before the draw

private:
    int m_angle = 0;         // degrees clockwise, 0..359
    int m_turns = 0;         // whole turns of the wheel so far
    int m_frameCounter = 0;  // 0..20000, drives the light's blinking
    bool m_done = false;
    engine::Sprite* m_sprite = nullptr;
    engine::Sprite* m_light = nullptr;
    engine::Label* m_multiplierLabel = nullptr;
};
