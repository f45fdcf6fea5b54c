/*
 * Keeps the scene graph: who owns whom, who is running, where each node lies and in what order
 * nodes are drawn. Adding to a running parent calls onEnter, removing a running child calls
 * onExit, and both spread down the subtree. Geometry setters and tree changes only mark the cached
 * transform or child order stale; localTransform and sortChildren rebuild them when next asked.
 * Actions, schedules and listeners are passed to the current Director's managers, and without a
 * Director those calls do nothing or return null.
 */
#include "engine/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/TouchListener.h"

namespace engine {
namespace {

// One counter serves the whole graph, so a node moved to another parent still sorts after the
// siblings already there at the same z.
std::uint64_t g_arrival = 0;
// Holds of every modal layer on screen; while none is, isActive need not look at the ancestors.
int g_holdsInEffect = 0;

}  // namespace

Node::Node() = default;

// The order matters: handles are emptied first, then the holds still on this node are taken off
// the global count, which would otherwise stay above zero and keep isActive on its slow path.
// Children lose their parent pointer before they die, so nothing walks up from them into a
// half-destroyed node.
Node::~Node() {
    if (m_life) m_life->node = nullptr;
    g_holdsInEffect -= m_branchHolds + m_ownHolds;  // its modal finds the handle empty and skips it
    // Children go first, so their registrations leave while this node still exists.
    for (auto& child : m_children) child->m_parent = nullptr;
    m_children.clear();
    forgetRegistrations();
}

std::unique_ptr<Node> Node::create() { return std::make_unique<Node>(); }

std::shared_ptr<const detail::NodeLife> Node::lifeToken() {
    // A node already marked gone gets a token that is empty from the start, so a handle made late,
    // say in a callback after removal, is null too.
    if (!m_life) m_life = std::make_shared<detail::NodeLife>(detail::NodeLife{m_gone ? nullptr : this});
    return m_life;
}

void Node::markGone() {
    m_gone = true;
    if (m_life) m_life->node = nullptr;
    for (const auto& c : m_children) c->markGone();
}

void Node::forgetRegistrations() {
    // The Director's managers are only asked when something is registered, which keeps tearing
    // down large trees of plain nodes cheap.
    if (m_actionCount == 0 && m_scheduleCount == 0 && m_listenerCount == 0) return;
    Director* director = Director::current();
    if (!director) return;
    director->actionManager().removeAll(this);
    director->scheduler().unscheduleAll(this);
    director->eventDispatcher().removeListenersFor(this);
}

void Node::addChildNode(std::unique_ptr<Node> child, int z, int tag) {
    if (!child) return;
    if (child->m_parent) {
        logLine("addChild: the node already has a parent");
        return;
    }
    Node* raw = child.get();
    raw->m_parent = this;
    raw->m_z = z;
    // Without a tag argument the child keeps the tag it was given earlier through setTag.
    if (tag != kNoTag) raw->m_tag = tag;
    raw->m_arrival = ++g_arrival;
    m_children.push_back(std::move(child));
    m_childrenSorted = false;
    // Entering comes last, so an onEnter override already sees its parent, z and tag. Under a
    // parent that isn't running, the child enters later, together with the parent.
    if (m_running) raw->onEnter();
}

// Only unlinks the child and passes ownership to the caller, who must have called onExit before.
// Erasing keeps the order of the rest, so the sorted flag stays valid.
std::unique_ptr<Node> Node::takeChild(Node* child) {
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

// The child exits and is cleaned up while still attached, so its onExit can reach its parent. Its
// handles turn null at once, but the object goes to releaseLater, because the call may come from
// the child's own callback. Without cleanup its registrations last until the destructor drops
// them.
void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->m_parent != this) return;
    if (child->m_running) child->onExit();
    if (cleanupChild) child->cleanup();
    std::unique_ptr<Node> owned = takeChild(child);
    owned->markGone();
    if (Director* director = Director::current()) director->releaseLater(std::move(owned));
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    while (!m_children.empty()) removeChild(m_children.back().get(), cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (m_parent) m_parent->removeChild(this, cleanupSelf);
}

// Unlike removeChild, this neither cleans up nor marks the node gone, so existing handles to it
// stay valid while the caller moves it.
std::unique_ptr<Node> Node::detachChild(Node* child) {
    if (!child || child->m_parent != this) return nullptr;
    if (child->m_running) child->onExit();
    return takeChild(child);
}

void Node::sortChildren() const {
    if (m_childrenSorted) return;
    // Lower z comes first, then earlier arrival: (z 0, arrival 5), (z -1, arrival 7), (z 0,
    // arrival 3) become -1/7, 0/3, 0/5.
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
        return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_arrival < b->m_arrival;
    });
    m_childrenSorted = true;
}

// The result refers to the live vector, so adding or removing children while looping over it
// invalidates the loop.
const std::vector<std::unique_ptr<Node>>& Node::children() const {
    sortChildren();
    return m_children;
}

// Looks at direct children in their present storage order, without sorting first. With duplicate
// tags the one returned can therefore change after a sort, and asking for kNoTag finds an untagged
// child.
Node* Node::childByTag(int tag) const {
    for (const auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (m_name == name) return this;
    for (const auto& c : children())
        if (Node* found = c->findByName(name)) return found;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    child->m_z = z;
    // A fresh arrival number puts the child after its siblings of equal z, even when z itself is
    // unchanged.
    child->m_arrival = ++g_arrival;
    m_childrenSorted = false;
}

void Node::setLocalZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_z = z;
}

void Node::setPosition(Vec2 p) {
    m_position = p;
    m_transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    m_anchor = anchor;
    m_transformDirty = true;
}

void Node::setContentSize(Size size) {
    // An unchanged size returns early, so contentSizeChanged runs only on a real change, and after
    // the new size is stored.
    if (size == m_contentSize) return;
    m_contentSize = size;
    m_transformDirty = true;
    contentSizeChanged();
}

void Node::setScale(float s) {
    m_scaleX = m_scaleY = s;
    m_transformDirty = true;
}

void Node::setScaleX(float s) {
    m_scaleX = s;
    m_transformDirty = true;
}

void Node::setScaleY(float s) {
    m_scaleY = s;
    m_transformDirty = true;
}

void Node::setRotation(float degreesClockwise) {
    m_rotation = degreesClockwise;
    m_transformDirty = true;
}

std::uint8_t Node::displayedOpacity() const {
    unsigned value = m_opacity;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // A parent that doesn't cascade ends the walk before its own opacity counts. Otherwise
        // values multiply: 128 under a parent at 128 gives 128 * 128 / 255 = 64.
        if (!p->m_cascadeOpacity) break;
        value = value * p->m_opacity / 255u;
    }
    return static_cast<std::uint8_t>(value);
}

bool Node::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

const Transform& Node::localTransform() const {
    if (m_transformDirty) {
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
        // Shifts the origin so that the anchor lands on the position. With size 100 x 40, anchor
        // (0.5, 0.5), no rotation or scaling and position (200, 100), the origin goes to (150,
        // 80).
        t.tx = m_position.x - (t.a * ax + t.c * ay);
        t.ty = m_position.y - (t.b * ax + t.d * ay);
        m_localTransform = t;
        m_transformDirty = false;
    }
    return m_localTransform;
}

Transform Node::worldTransform() const {
    Transform t = localTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->localTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldTransform().inverse().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return worldTransform().apply(local); }

Rect Node::boundingBox() const {
    return transformRect(localTransform(), {0, 0, m_contentSize.width, m_contentSize.height});
}

Rect Node::worldBoundingBox() const {
    return transformRect(worldTransform(), {0, 0, m_contentSize.width, m_contentSize.height});
}

bool Node::hitTest(Vec2 world) const {
    // Moving the point into node space, rather than the rectangle out of it, lets a plain
    // rectangle test work for rotated and scaled nodes.
    const Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).contains(local);
}

void Node::onEnter() {
    // Set before the children enter: a child added meanwhile is entered by addChildNode at once,
    // and the m_running check below keeps a node from entering twice.
    m_running = true;
    // A copy: a child's onEnter may add or remove children of this node.
    std::vector<Node*> kids;
    kids.reserve(m_children.size());
    for (const auto& c : m_children) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->m_parent == this && !c->m_running) c->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added during the exit isn't entered.
    m_running = false;
    std::vector<Node*> kids;
    kids.reserve(m_children.size());
    for (const auto& c : m_children) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->m_parent == this && c->m_running) c->onExit();
}

void Node::cleanup() {
    forgetRegistrations();
    for (const auto& c : m_children) c->cleanup();
}

bool Node::isActive() const {
    // m_ownHolds is tested on this node only, while m_branchHolds is searched for up to the root.
    // That lets a modal layer hold its ancestors without stopping itself.
    if (!m_running || m_paused || m_ownHolds > 0) return false;
    if (g_holdsInEffect == 0) return true;
    for (const Node* n = this; n; n = n->m_parent)
        if (n->m_branchHolds > 0) return false;
    return true;
}

void Node::addHold(bool wholeBranch) {
    ++(wholeBranch ? m_branchHolds : m_ownHolds);
    ++g_holdsInEffect;
}

void Node::dropHold(bool wholeBranch) {
    int& holds = wholeBranch ? m_branchHolds : m_ownHolds;
    // Ignores a drop without a matching hold, so neither the node's count nor g_holdsInEffect can
    // be pushed below what was added.
    if (holds == 0) return;
    --holds;
    --g_holdsInEffect;
}

void Node::pause() { m_paused = true; }
void Node::resume() { m_paused = false; }

Action* Node::runAction(std::unique_ptr<Action> action) {
    Director* director = Director::current();
    if (!director) return nullptr;
    return director->actionManager().add(this, std::move(action));
}

void Node::stopAction(Action* action) {
    if (Director* director = Director::current()) director->actionManager().remove(action);
}

void Node::stopActionByTag(int tag) {
    if (Director* director = Director::current()) director->actionManager().removeByTag(this, tag);
}

void Node::stopAllActions() {
    if (Director* director = Director::current()) director->actionManager().removeAll(this);
}

Action* Node::actionByTag(int tag) const {
    Director* director = Director::current();
    return director ? director->actionManager().byTag(this, tag) : nullptr;
}

int Node::runningActionCount() const { return m_actionCount; }

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    if (Director* director = Director::current())
        director->scheduler().schedule(this, std::move(callback), key, interval, repeat, delay);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // Repeat 0 means a single call, made after the delay.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (Director* director = Director::current()) director->scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    Director* director = Director::current();
    return director && m_scheduleCount > 0 && director->scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    if (Director* director = Director::current()) director->scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (Director* director = Director::current()) director->scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    if (Director* director = Director::current()) director->scheduler().unscheduleAll(this);
}

void Node::update(float) {}

TouchListener* Node::addTouchListener(std::unique_ptr<TouchListener> listener) {
    Director* director = Director::current();
    return director ? director->eventDispatcher().addTouchListener(this, std::move(listener)) : nullptr;
}

KeyListener* Node::addKeyListener(std::unique_ptr<KeyListener> listener) {
    Director* director = Director::current();
    return director ? director->eventDispatcher().addKeyListener(this, std::move(listener)) : nullptr;
}

void Node::removeListener(const void* listener) {
    if (Director* director = Director::current()) director->eventDispatcher().removeListener(listener);
}

void Node::visit(DrawList& list, const Transform& parentWorld, std::uint8_t parentOpacity) {
    if (!m_visible) return;
    const Transform world = parentWorld * localTransform();
    const std::uint8_t opacity =
        static_cast<std::uint8_t>(static_cast<unsigned>(m_opacity) * parentOpacity / 255u);
    // Passing 255 restarts the opacity chain, so the children fade only by their own values.
    const std::uint8_t passed = m_cascadeOpacity ? opacity : 255;
    // Children with negative z are drawn before the node's own content and the others after it, so
    // z -1 lies behind the node and z 0 in front.
    visitChildren(list, world, passed, true);
    draw(list, world, opacity);
    visitChildren(list, world, passed, false);
}

void Node::visitChildren(DrawList& list, const Transform& world, std::uint8_t opacity, bool negativeZ) {
    sortChildren();
    for (const auto& c : m_children) {
        if ((c->m_z < 0) != negativeZ) continue;
        c->visit(list, world, opacity);
    }
}

void Node::draw(DrawList&, const Transform&, std::uint8_t) {}

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it has to be freed here; after a failure
    // the pointer is null and free ignores it.
    std::free(demangled);
    // "engine::Sprite" -> "Sprite"; game classes keep their own namespace-free name too.
    const auto colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
