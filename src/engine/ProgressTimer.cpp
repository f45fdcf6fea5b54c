#include "engine/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/DrawList.h"

namespace engine {

ProgressTimer::ProgressTimer(std::unique_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {
    setAnchorPoint({0.5f, 0.5f});
    if (m_sprite) setContentSize(m_sprite->contentSize());
}

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
    return std::make_unique<ProgressTimer>(std::move(sprite));
}

void ProgressTimer::setPercentage(float percent) { m_percent = std::clamp(percent, 0.0f, 100.0f); }

void ProgressTimer::draw(DrawList& list, const Transform& world, std::uint8_t opacity) {
    if (!m_sprite || !m_sprite->hasPicture() || opacity == 0 || m_percent <= 0.0f) return;
    const SpriteFrame& frame = *m_sprite->spriteFrame();
    const Size size = contentSize();
    const float tw = frame.texture->size().width, th = frame.texture->size().height;
    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, opacity};
    // (nx, ny): a point of the picture as fractions, y up.
    auto vertex = [&](float nx, float ny) {
        return DrawVertex{world.apply({nx * size.width, ny * size.height}),
                          tint,
                          {(frame.rect.minX() + nx * frame.rect.size.width) / tw,
                           (frame.rect.minY() + (1.0f - ny) * frame.rect.size.height) / th}};
    };
    const float alpha = m_percent / 100.0f;

    if (m_type == Type::Bar) {
        const float offX = (1.0f - m_rate.x) + m_rate.x * alpha;
        const float offY = (1.0f - m_rate.y) + m_rate.y * alpha;
        const float x0 = m_midpoint.x * (1.0f - offX), y0 = m_midpoint.y * (1.0f - offY);
        const std::array<DrawVertex, 4> quad = {vertex(x0, y0), vertex(x0 + offX, y0),
                                                vertex(x0 + offX, y0 + offY), vertex(x0, y0 + offY)};
        list.addFan(frame.texture.get(), quad.data(), 4);
        return;
    }

    // Radial: a fan from the midpoint, from twelve o'clock through the corners passed, to the
    // point where the sweep meets the edge.
    const float mx = m_midpoint.x, my = m_midpoint.y;
    const float sweep = alpha * 2.0f * 3.14159265f;
    auto mirrored = [&](float nx) { return m_reverse ? 2.0f * mx - nx : nx; };
    auto clockAngle = [&](float nx, float ny) {
        float a = std::atan2(nx - mx, ny - my);
        if (a < 0.0f) a += 2.0f * 3.14159265f;
        return a;
    };
    std::array<DrawVertex, 8> fan{};
    int n = 0;
    fan[static_cast<std::size_t>(n++)] = vertex(mx, my);
    fan[static_cast<std::size_t>(n++)] = vertex(mx, 1.0f);
    // Corners in clockwise order from twelve o'clock (mirrored for counter-clockwise).
    const std::array<Vec2, 4> corners = {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}};
    for (const Vec2& corner : corners) {
        const float cx = m_reverse ? 1.0f - corner.x : corner.x;
        const float angle = clockAngle(m_reverse ? 2.0f * mx - cx : cx, corner.y);
        if (angle < sweep) fan[static_cast<std::size_t>(n++)] = vertex(cx, corner.y);
    }
    if (alpha < 1.0f) {
        const float dx = std::sin(sweep), dy = std::cos(sweep);
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1.0f - mx) / dx);
        if (dx < -1e-6f) t = std::min(t, -mx / dx);
        if (dy > 1e-6f) t = std::min(t, (1.0f - my) / dy);
        if (dy < -1e-6f) t = std::min(t, -my / dy);
        fan[static_cast<std::size_t>(n++)] = vertex(mirrored(mx + dx * t), my + dy * t);
    } else {
        fan[static_cast<std::size_t>(n++)] = vertex(mx, 1.0f);
    }
    list.addFan(frame.texture.get(), fan.data(), n);
}

}  // namespace engine
