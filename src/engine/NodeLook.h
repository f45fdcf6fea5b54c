#pragma once

#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

// How a node shows: whether it is visible, its opacity and whether that multiplies down into its
// children, and the tint of its own picture. A base of Node; the drawing pass reads it, and Node
// sets the tint (its setColor is virtual) and answers what the ancestors make of it.
class NodeLook {
public:
    void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] std::uint8_t opacity() const { return m_opacity; }
    // Opacity multiplies down the tree unless a node stops it.
    void setCascadeOpacity(bool cascade) { m_cascadeOpacity = cascade; }
    [[nodiscard]] bool cascadeOpacity() const { return m_cascadeOpacity; }
    [[nodiscard]] Color3B color() const { return m_color; }
    void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }

protected:
    NodeLook() = default;
    ~NodeLook() = default;
    void keepColor(Color3B color) { m_color = color; }

private:
    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = true;
    Color3B m_color = kWhite;
    bool m_visible = true;
};

}  // namespace engine
