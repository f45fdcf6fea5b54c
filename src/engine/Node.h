#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Action;
class DrawList;
class KeyListener;
class ModalLayer;
class Node;
class TouchListener;
template <class T = Node>
class NodeHandle;

namespace detail {
// Shared by a node and its handles. node turns null when the node is removed from its parent or
// destroyed, whichever comes first.
struct NodeLife {
    Node* node = nullptr;
};
}  // namespace detail

inline constexpr int kNoTag = -1;

// A node of the scene graph. A parent owns its children; removing a child detaches it at once and
// destroys it at the end of the frame, so a node may remove itself (or its screen) from inside its
// own callback. Actions, schedules and listeners belong to the node: they run only while the node
// is in the running scene and not paused, and they end with the node's clean-up.
//
// Geometry: the position is where the anchor point sits in the parent's coordinates; the anchor is
// a fraction of the content size (0,0 bottom-left, 1,1 top-right); rotation is in degrees,
// clockwise; y goes up.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] static std::unique_ptr<Node> create();

    // --- Tree ---
    // Adds a child and returns it. Equal z keeps the order in which children were added.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), z, tag);
        return raw;
    }
    // Detaches the child; with cleanup its actions, schedules and listeners stop. The child is
    // destroyed at the end of the current frame.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Takes a child out and hands it back, to be added elsewhere; its actions and schedules are kept.
    [[nodiscard]] std::unique_ptr<Node> detachChild(Node* child);

    [[nodiscard]] Node* parent() const { return m_parent; }
    // Children in drawing order (z, then order of adding).
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const;
    [[nodiscard]] Node* childByTag(int tag) const;
    [[nodiscard]] Node* childByName(const std::string& name) const;
    // Searches the whole subtree, depth first.
    [[nodiscard]] Node* findByName(const std::string& name);
    void reorderChild(Node* child, int z);

    // --- Geometry and look ---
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
    void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] std::uint8_t opacity() const { return m_opacity; }
    // Opacity multiplies down the tree unless a node stops it.
    void setCascadeOpacity(bool cascade) { m_cascadeOpacity = cascade; }
    [[nodiscard]] bool cascadeOpacity() const { return m_cascadeOpacity; }
    [[nodiscard]] std::uint8_t displayedOpacity() const;
    // Tint multiplied into the node's own picture (white leaves it as drawn).
    virtual void setColor(Color3B color) { m_color = color; }
    [[nodiscard]] Color3B color() const { return m_color; }
    void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    // Visible itself and every ancestor visible.
    [[nodiscard]] bool isShownOnScreen() const;
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int tag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& name() const { return m_name; }
    void setLocalZOrder(int z);
    [[nodiscard]] int localZOrder() const { return m_z; }
    void setUserData(void* data) { m_userData = data; }
    [[nodiscard]] void* userData() const { return m_userData; }

    // --- Transforms ---
    [[nodiscard]] const Transform& localTransform() const;  // node space -> parent space
    [[nodiscard]] Transform worldTransform() const;         // node space -> scene space
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
    [[nodiscard]] Rect boundingBox() const;       // in the parent's space
    [[nodiscard]] Rect worldBoundingBox() const;  // in scene space
    // Whether a scene-space point lies inside the content rectangle (rotation respected).
    [[nodiscard]] bool hitTest(Vec2 world) const;

    // --- Lifecycle ---
    // Called when the node joins / leaves the running scene. Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return m_running; }
    // Stops actions, schedules and listeners of this node and its subtree.
    void cleanup();
    // Paused nodes keep their actions and schedules but do not run them.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return m_paused; }
    // Whether actions, schedules and listeners of this node run now: in the running scene, not
    // paused, and not held by a modal layer above it.
    [[nodiscard]] bool isActive() const;

    // --- Actions ---
    Action* runAction(std::unique_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* actionByTag(int tag) const;
    [[nodiscard]] int runningActionCount() const;

    // --- Schedules ---
    using TimerCallback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Calls back every interval seconds (0: every frame), after an optional delay, repeat + 1
    // times in all (kRepeatForever: until unscheduled). A key already in use is replaced.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame, before the timers of the frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    // --- Input ---
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener);
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> listener);
    void removeListener(const void* listener);

    // --- Drawing ---
    // Adds this node and its visible children to the frame's draw list.
    virtual void visit(DrawList& list, const Transform& parentWorld, std::uint8_t parentOpacity);
    // The class name as the tree dump shows it ("Sprite", "MainLayer").
    [[nodiscard]] std::string typeName() const;

protected:
    // Draws the node's own content; world maps node space to scene space.
    virtual void draw(DrawList& list, const Transform& world, std::uint8_t opacity);
    void visitChildren(DrawList& list, const Transform& world, std::uint8_t opacity, bool negativeZ);
    // Called when the content size changes (layout of labels, list views).
    virtual void contentSizeChanged() {}

private:
    friend class ActionManager;
    friend class Scheduler;
    friend class EventDispatcher;
    friend class ModalLayer;
    template <class>
    friend class NodeHandle;

    void addChildNode(std::unique_ptr<Node> child, int z, int tag);
    // The token handles share; made on first use.
    [[nodiscard]] std::shared_ptr<const detail::NodeLife> lifeToken();
    // The node and its subtree are on their way out: every handle to them turns null now.
    void markGone();
    // A modal layer's hold on the node's whole branch, or on the node alone.
    void addHold(bool wholeBranch);
    void dropHold(bool wholeBranch);
    std::unique_ptr<Node> takeChild(Node* child);
    void sortChildren() const;
    void forgetRegistrations();

    Node* m_parent = nullptr;
    mutable std::vector<std::unique_ptr<Node>> m_children;
    mutable bool m_childrenSorted = true;
    std::uint64_t m_arrival = 0;  // order of adding, for stable z

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;  // degrees, clockwise
    mutable Transform m_localTransform;
    mutable bool m_transformDirty = true;

    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = true;
    Color3B m_color = kWhite;
    bool m_visible = true;
    int m_tag = kNoTag;
    std::string m_name;
    int m_z = 0;
    void* m_userData = nullptr;

    bool m_running = false;
    bool m_paused = false;
    // How many actions / schedules / listeners are registered for this node, so that a node
    // without any leaves quickly.
    int m_actionCount = 0;
    int m_scheduleCount = 0;
    int m_listenerCount = 0;
    // Modal layers on screen above this node: holding its whole branch, or (for the modal's own
    // ancestors) only the node itself, so the modal under it keeps running.
    int m_branchHolds = 0;
    int m_ownHolds = 0;

    std::shared_ptr<detail::NodeLife> m_life;  // null until the first handle
    bool m_gone = false;                       // removed: destroyed at the end of the frame
};

}  // namespace engine
