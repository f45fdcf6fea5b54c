/*
 * Joins the geometry, look, tree and activity state of a node into what needs several of them: its
 * place on screen, entering and leaving the running scene, teardown and drawing. Questions about
 * ancestors (opacity, visibility, world transform) walk the parent chain at every call and cache
 * nothing. Drawing goes the other way: visit hands the accumulated transform and opacity down to
 * the children. Entering and leaving also go down, parent before children, setting the running
 * flag that isActive reads.
 */
#include "engine/Node.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
    // Holds left in the shared total would keep it above zero for good, and isActive would walk
    // the ancestors of every node.
    endHolds();
    // Children go first, so their registrations leave while this node still exists.
    destroyChildren();
    forgetRegistrations();
}

std::unique_ptr<Node> Node::create() { return std::make_unique<Node>(); }

std::uint8_t Node::displayedOpacity() const {
    unsigned value = opacity();
    for (const Node* p = parent(); p; p = p->parent()) {
        // A parent that does not cascade ends the walk, so nothing above it counts either. Own
        // opacity 128 under a cascading parent of 128 gives 128 * 128 / 255 = 64, the fraction
        // dropped.
        if (!p->cascadeOpacity()) break;
        value = value * p->opacity() / 255u;
    }
    return static_cast<std::uint8_t>(value);
}

bool Node::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

Transform Node::worldTransform() const {
    Transform t = localTransform();
    for (const Node* p = parent(); p; p = p->parent()) t = p->localTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldTransform().inverse().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return worldTransform().apply(local); }

Rect Node::worldBoundingBox() const {
    const Size size = contentSize();
    return transformRect(worldTransform(), {0, 0, size.width, size.height});
}

bool Node::hitTest(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size size = contentSize();
    return Rect(0, 0, size.width, size.height).contains(local);
}

void Node::onEnter() {
    // Set before the copy: a child added during the loop is missing from the copy, but
    // addChildNode sees a running parent and enters it itself.
    setRunning(true);
    // A copy: a child's onEnter may add or remove children of this node.
    const auto& kept = keptChildren();
    std::vector<Node*> kids;
    kids.reserve(kept.size());
    for (const auto& c : kept) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->parent() == this && !c->isRunning()) c->onEnter();
}

void Node::onExit() {
    setRunning(false);
    const auto& kept = keptChildren();
    std::vector<Node*> kids;
    kids.reserve(kept.size());
    for (const auto& c : kept) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->parent() == this && c->isRunning()) c->onExit();
}

void Node::cleanup() {
    forgetRegistrations();
    for (const auto& c : keptChildren()) c->cleanup();
}

void Node::update(float) {}

void Node::visit(DrawList& list, const Transform& parentWorld, std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    const Transform world = parentWorld * localTransform();
    const std::uint8_t opacity =
        static_cast<std::uint8_t>(static_cast<unsigned>(NodeLook::opacity()) * parentOpacity / 255u);
    // 255 is the neutral factor, so below a node that does not cascade the opacity starts afresh.
    const std::uint8_t passed = cascadeOpacity() ? opacity : 255;
    // Children with negative z are drawn before the node's own content and so lie behind it; z 0
    // and above follow it.
    visitChildren(list, world, passed, true);
    draw(list, world, opacity);
    visitChildren(list, world, passed, false);
}

void Node::visitChildren(DrawList& list, const Transform& world, std::uint8_t opacity, bool negativeZ) {
    for (const auto& c : children()) {
        if ((c->localZOrder() < 0) != negativeZ) continue;
        c->visit(list, world, opacity);
    }
}

void Node::draw(DrawList&, const Transform&, std::uint8_t) {}

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it needs free, which also accepts the
    // null of a failed call.
    std::free(demangled);
    // "engine::Sprite" -> "Sprite"; game classes keep their own namespace-free name too.
    const auto colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
