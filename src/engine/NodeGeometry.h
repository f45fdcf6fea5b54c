#pragma once

#include "engine/Geometry.h"

namespace engine {

// A node's place in its parent's space: position, anchor, content size, scale and rotation, and the
// local transform made of them, kept until one of them changes. A base of Node (its first, so the
// node's virtual functions share this one's table); the drawing pass and the hit tests read the
// transform, and where a node is on screen is Node's, since that needs its ancestors.
//
// The position is where the anchor point sits in the parent's coordinates; the anchor is a fraction
// of the content size (0,0 bottom-left, 1,1 top-right); rotation is in degrees, clockwise; y goes up.
class NodeGeometry {
public:
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    [[nodiscard]] Vec2 position() const { return m_position; }
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 anchorPoint() const { return m_anchor; }
    void setContentSize(Size size);
    [[nodiscard]] Size contentSize() const { return m_contentSize; }
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    [[nodiscard]] float scaleX() const { return m_scaleX; }
    [[nodiscard]] float scaleY() const { return m_scaleY; }
    [[nodiscard]] float scale() const { return m_scaleX; }
    void setRotation(float degreesClockwise);
    [[nodiscard]] float rotation() const { return m_rotation; }

    // Node space -> parent space; every frame draws with it, so only a change recomputes it.
    [[nodiscard]] const Transform& localTransform() const {
        if (m_transformDirty) computeLocalTransform();
        return m_localTransform;
    }
    [[nodiscard]] Rect boundingBox() const;  // in the parent's space

protected:
    NodeGeometry() = default;
    virtual ~NodeGeometry() = default;
    // Called when the content size changes (layout of labels, list views).
    virtual void contentSizeChanged() {}

private:
    void computeLocalTransform() const;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;  // degrees, clockwise
    mutable Transform m_localTransform;
    mutable bool m_transformDirty = true;
};

}  // namespace engine
