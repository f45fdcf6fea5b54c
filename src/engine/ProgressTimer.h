#pragma once

#include <memory>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

// A gauge that shows part of a picture: radial (a clockwise sweep from twelve o'clock, the turn
// timers) or bar (a strip growing from the midpoint, the countdown). Run it with ProgressFromTo.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    explicit ProgressTimer(std::unique_ptr<Sprite> sprite);
    [[nodiscard]] static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);

    void setType(Type type) { m_type = type; }
    [[nodiscard]] Type type() const { return m_type; }
    // 0..100; values outside are clamped.
    void setPercentage(float percent);
    [[nodiscard]] float percentage() const { return m_percent; }
    // Counter-clockwise instead of clockwise (radial only).
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    // Where the radial sweep turns, or where the bar starts, as a fraction of the size.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    [[nodiscard]] Vec2 midpoint() const { return m_midpoint; }
    // Bar only: (1,0) grows sideways, (0,1) upwards.
    void setBarChangeRate(Vec2 rate) { m_rate = rate; }
    [[nodiscard]] Sprite* sprite() const { return m_sprite.get(); }

protected:
    void draw(DrawList& list, const Transform& world, std::uint8_t opacity) override;

private:
    std::unique_ptr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percent = 0.0f;
    bool m_reverse = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1.0f, 0.0f};
};

}  // namespace engine
