/*
 * Keeps the values that place a node in its parent and turns them into a local transform. The
 * setters just store and mark the transform stale; the next read through localTransform rebuilds
 * it, so several changes in a row cost one rebuild.
 */
#include "engine/NodeGeometry.h"

#include <cmath>

namespace engine {

void NodeGeometry::setPosition(Vec2 p) {
    m_position = p;
    m_transformDirty = true;
}

void NodeGeometry::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    m_transformDirty = true;
}

void NodeGeometry::setContentSize(Size size) {
    // Setting the same size again ends here, so contentSizeChanged is not called for it.
    if (size == m_contentSize) return;
    m_contentSize = size;
    m_transformDirty = true;
    contentSizeChanged();
}

void NodeGeometry::setScale(float s) {
    m_scaleX = m_scaleY = s;
    m_transformDirty = true;
}

void NodeGeometry::setScaleX(float s) {
    m_scaleX = s;
    m_transformDirty = true;
}

void NodeGeometry::setScaleY(float s) {
    m_scaleY = s;
    m_transformDirty = true;
}

void NodeGeometry::setRotation(float degreesClockwise) {
    m_rotation = degreesClockwise;
    m_transformDirty = true;
}

void NodeGeometry::computeLocalTransform() const {
    // Clockwise in a y-up space is a negative mathematical angle.
    const double radians = -static_cast<double>(m_rotation) * 3.14159265358979323846 / 180.0;
    const float cosA = static_cast<float>(std::cos(radians));
    const float sinA = static_cast<float>(std::sin(radians));
    const float ax = m_anchor.x * m_contentSize.width;
    const float ay = m_anchor.y * m_contentSize.height;
    Transform t;
    t.a = cosA * m_scaleX;
    t.b = sinA * m_scaleX;
    t.c = -sinA * m_scaleY;
    t.d = cosA * m_scaleY;
    // Shifts the origin so that the anchor point lands on the position. Position (200, 100),
    // anchor (0.5, 0.5), size 100 x 40, scale 2, no rotation: ax = 50, ay = 20, so tx = 200 - 100
    // = 100 and ty = 100 - 40 = 60.
    t.tx = m_position.x - (t.a * ax + t.c * ay);
    t.ty = m_position.y - (t.b * ax + t.d * ay);
    m_localTransform = t;
    m_transformDirty = false;
}

Rect NodeGeometry::boundingBox() const {
    return transformRect(localTransform(), {0, 0, m_contentSize.width, m_contentSize.height});
}

}  // namespace engine
