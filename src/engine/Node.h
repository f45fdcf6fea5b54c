#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/NodeActivity.h"
#include "engine/NodeGeometry.h"
#include "engine/NodeLook.h"
#include "engine/NodeTree.h"

namespace engine {

class DrawList;

// A node of the scene graph, made of four parts that each keep their own state: NodeGeometry (where
// it sits in its parent), NodeLook (visibility, opacity, tint), NodeTree (parent, children, tag,
// name, removal) and NodeActivity (running, paused, held; its actions, schedules and listeners).
// The node itself holds what needs more than one of them: where it is on screen, entering and
// leaving the running scene, clean-up, and drawing.
//
// A parent owns its children; removing a child detaches it at once and destroys it at the end of
// the frame, so a node may remove itself (or its screen) from inside its own callback. Actions,
// schedules and listeners belong to the node: they run only while the node is in the running scene
// and not paused, and they end with the node's clean-up.
class Node : public NodeGeometry, public NodeLook, public NodeTree, public NodeActivity {
public:
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] static std::unique_ptr<Node> create();

    // Tint multiplied into the node's own picture (white leaves it as drawn).
    virtual void setColor(Color3B color) { keepColor(color); }
    // Opacity as drawn: the node's own, times that of each ancestor that cascades it.
    [[nodiscard]] std::uint8_t displayedOpacity() const;
    // Visible itself and every ancestor visible.
    [[nodiscard]] bool isShownOnScreen() const;
    void setUserData(void* data) { m_userData = data; }
    [[nodiscard]] void* userData() const { return m_userData; }

    // --- Where it is on screen ---
    [[nodiscard]] Transform worldTransform() const;  // node space -> scene space
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
    [[nodiscard]] Rect worldBoundingBox() const;  // in scene space
    // Whether a scene-space point lies inside the content rectangle (rotation respected).
    [[nodiscard]] bool hitTest(Vec2 world) const;

    // --- Lifecycle ---
    // Called when the node joins / leaves the running scene. Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its subtree.
    void cleanup();
    // Called every frame once scheduleUpdate() asked for it.
    virtual void update(float dt);
    // True while the next update would change nothing on screen (a reel at rest), so the window
    // need not wake for it.
    [[nodiscard]] virtual bool updateIsIdle() const { return false; }

    // --- Drawing ---
    // Adds this node and its visible children to the frame's draw list.
    virtual void visit(DrawList& list, const Transform& parentWorld, std::uint8_t parentOpacity);
    // The class name as the tree dump shows it ("Sprite", "MainLayer").
    [[nodiscard]] std::string typeName() const;

protected:
    // Draws the node's own content; world maps node space to scene space.
    virtual void draw(DrawList& list, const Transform& world, std::uint8_t opacity);
    void visitChildren(DrawList& list, const Transform& world, std::uint8_t opacity, bool negativeZ);

private:
    void* m_userData = nullptr;
};

}  // namespace engine
