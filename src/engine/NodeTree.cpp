/*
 * Links nodes into a tree and decides when a removed one dies. Adding links the child first and
 * enters it last; removal runs the other way, leaving the scene and cleaning up while still
 * linked, then unlinking, emptying the handles and passing ownership to the Director. Detaching
 * stops after the unlink, so handles stay valid and the caller owns the node. Adding and
 * reordering merely mark the order stale, and the next call to children() sorts.
 */
#include "engine/NodeTree.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// One counter for all trees; a larger number means added or reordered later.
std::uint64_t g_arrival = 0;

// Only Node makes a NodeTree, so this one is part of a Node.
Node* asNode(NodeTree* tree) { return static_cast<Node*>(tree); }

}  // namespace

NodeTree::NodeTree() = default;

NodeTree::~NodeTree() = default;

void NodeTree::destroyChildren() {
    // Handles turn null before the children die, so code run by their destructors cannot reach
    // this half-destroyed node through one.
    if (m_life) m_life->node = nullptr;
    for (auto& child : m_children) child->m_parent = nullptr;
    m_children.clear();
}

std::shared_ptr<const detail::NodeLife> NodeTree::lifeToken() {
    // A handle first taken after removal gets a token that is already null.
    if (!m_life)
        m_life = std::make_shared<detail::NodeLife>(detail::NodeLife{m_gone ? nullptr : asNode(this)});
    return m_life;
}

void NodeTree::markGone() {
    m_gone = true;
    if (m_life) m_life->node = nullptr;
    for (const auto& c : m_children) c->markGone();
}

void NodeTree::addChildNode(std::unique_ptr<Node> child, int z, int tag) {
    if (!child) return;
    if (child->m_parent) {
        logLine("addChild: the node already has a parent");
        return;
    }
    Node* raw = child.get();
    raw->m_parent = asNode(this);
    raw->m_z = z;
    // Without a tag argument, a tag set earlier on the child stays.
    if (tag != kNoTag) raw->m_tag = tag;
    raw->m_arrival = ++g_arrival;
    m_children.push_back(std::move(child));
    m_childrenSorted = false;
    if (asNode(this)->isRunning()) raw->onEnter();
}

std::unique_ptr<Node> NodeTree::takeChild(Node* child) {
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the child. Erasing keeps the
    // others in order, so the sorted flag still holds.
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

void NodeTree::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->m_parent != this) return;
    if (child->isRunning()) child->onExit();
    if (cleanupChild) child->cleanup();
    std::unique_ptr<Node> owned = takeChild(child);
    owned->markGone();
    // Without a Director, the node is destroyed as this function returns.
    if (Director* director = Director::current()) director->releaseLater(std::move(owned));
}

void NodeTree::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanupChild);
}

void NodeTree::removeAllChildren(bool cleanupChild) {
    while (!m_children.empty()) removeChild(m_children.back().get(), cleanupChild);
}

void NodeTree::removeFromParent(bool cleanupSelf) {
    if (m_parent) m_parent->removeChild(asNode(this), cleanupSelf);
}

std::unique_ptr<Node> NodeTree::detachChild(Node* child) {
    if (!child || child->m_parent != this) return nullptr;
    if (child->isRunning()) child->onExit();
    return takeChild(child);
}

void NodeTree::sortChildren() const {
    if (m_childrenSorted) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
        // Children (z 0, arrival 5), (z -1, arrival 9) and (z 0, arrival 3) sort to arrivals 9, 3,
        // 5.
        return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_arrival < b->m_arrival;
    });
    m_childrenSorted = true;
}

Node* NodeTree::childByTag(int tag) const {
    for (const auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* NodeTree::childByName(const std::string& name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

Node* NodeTree::findByName(const std::string& name) {
    // The node itself is tested first, then its children in drawing order; with duplicate names
    // the first one met wins.
    if (m_name == name) return asNode(this);
    for (const auto& c : children())
        if (Node* found = c->findByName(name)) return found;
    return nullptr;
}

void NodeTree::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    child->m_z = z;
    // A fresh arrival number puts the child last among equal z, even if its z did not change.
    child->m_arrival = ++g_arrival;
    m_childrenSorted = false;
}

void NodeTree::setLocalZOrder(int z) {
    // The parent has to learn of the change to sort again; a node without one just stores the
    // value.
    if (m_parent)
        m_parent->reorderChild(asNode(this), z);
    else
        m_z = z;
}

}  // namespace engine
