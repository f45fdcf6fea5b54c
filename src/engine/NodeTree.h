#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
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

// A node's place in the scene graph: its parent, the children it owns (drawn in z order, equal z in
// the order of adding), its tag and name for look-ups, and removal: a removed child is detached at
// once, its handles turn null, and the Director destroys it at the end of the frame. A base of Node
// and of nothing else (only Node may make one), so every member of a tree is a Node; the game calls
// it through its nodes.
class NodeTree {
public:
    NodeTree(const NodeTree&) = delete;
    NodeTree& operator=(const NodeTree&) = delete;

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
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const {
        if (!m_childrenSorted) sortChildren();
        return m_children;
    }
    [[nodiscard]] Node* childByTag(int tag) const;
    [[nodiscard]] Node* childByName(const std::string& name) const;
    // Searches the whole subtree, depth first.
    [[nodiscard]] Node* findByName(const std::string& name);
    void reorderChild(Node* child, int z);

    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int tag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& name() const { return m_name; }
    void setLocalZOrder(int z);
    [[nodiscard]] int localZOrder() const { return m_z; }

private:
    friend class Node;
    template <class>
    friend class NodeHandle;

    NodeTree();
    ~NodeTree();

    // The children as they are kept, not sorted for drawing: entering, leaving and clean-up go
    // through them in this order.
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& keptChildren() const { return m_children; }
    // For the node's destructor: its handles turn null and its children are destroyed, first, so
    // that their registrations leave while the node still exists.
    void destroyChildren();

    void addChildNode(std::unique_ptr<Node> child, int z, int tag);
    std::unique_ptr<Node> takeChild(Node* child);
    void sortChildren() const;
    // The token handles share; made on first use.
    [[nodiscard]] std::shared_ptr<const detail::NodeLife> lifeToken();
    // The node and its subtree are on their way out: every handle to them turns null now.
    void markGone();

    Node* m_parent = nullptr;
    mutable std::vector<std::unique_ptr<Node>> m_children;
    mutable bool m_childrenSorted = true;
    std::uint64_t m_arrival = 0;  // order of adding, for stable z
    int m_tag = kNoTag;
    std::string m_name;
    int m_z = 0;
    std::shared_ptr<detail::NodeLife> m_life;  // null until the first handle
    bool m_gone = false;                       // removed: destroyed at the end of the frame
};

}  // namespace engine
