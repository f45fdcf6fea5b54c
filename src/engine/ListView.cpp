#include "engine/ListView.h"

#include <algorithm>

#include "engine/DrawList.h"
#include "engine/TouchListener.h"

namespace engine {

ListView::ListView() {
    auto inner = Node::create();
    m_inner = addChild(std::move(inner));
}

std::unique_ptr<ListView> ListView::create() { return std::make_unique<ListView>(); }

Node* ListView::pushBackItem(std::unique_ptr<Node> item) {
    if (!item) return nullptr;
    Node* raw = m_inner->addChild(std::move(item));
    m_items.push_back(raw);
    layoutItems();
    return raw;
}

void ListView::removeAllItems() {
    for (Node* item : m_items) m_inner->removeChild(item);
    m_items.clear();
    layoutItems();
}

void ListView::contentSizeChanged() { layoutItems(); }

void ListView::layoutItems() {
    float total = 0.0f;
    float widest = contentSize().width;
    for (const Node* item : m_items) {
        total += item->boundingBox().size.height;
        widest = std::max(widest, item->boundingBox().size.width);
    }
    const float height = std::max(total, contentSize().height);
    m_inner->setContentSize({widest, height});
    // From the top down: the first item touches the container's top edge.
    float top = height;
    for (Node* item : m_items) {
        const Rect box = item->boundingBox();
        const Vec2 offset = item->position() - box.origin;  // anchor's place inside its box
        top -= box.size.height;
        item->setPosition(offset.x, top + offset.y);
    }
    // The list starts showing its first item.
    m_inner->setPosition(0.0f, contentSize().height - height);
}

void ListView::setInnerContainerPosition(Vec2 position) { m_inner->setPosition(position); }
Vec2 ListView::innerContainerPosition() const { return m_inner->position(); }
Size ListView::innerContainerSize() const { return m_inner->contentSize(); }

void ListView::onEnter() {
    Node::onEnter();
    if (m_listener) return;
    auto listener = std::make_unique<TouchListener>();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& t) {
        return m_touchEnabled && isShownOnScreen() && hitTest(t.location);
    };
    listener->onMoved = [this](const Touch& t) {
        if (!m_touchEnabled) return;
        const float dy = convertToNodeSpace(t.location).y - convertToNodeSpace(t.previousLocation).y;
        const float lowest = contentSize().height - m_inner->contentSize().height;
        const float y = std::clamp(m_inner->position().y + dy, lowest, 0.0f);
        m_inner->setPositionY(y);
    };
    m_listener = addTouchListener(std::move(listener));
}

void ListView::onExit() {
    if (m_listener) {
        removeListener(m_listener);
        m_listener = nullptr;
    }
    Node::onExit();
}

void ListView::visit(DrawList& list, const Transform& parentWorld, std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Node::visit(list, parentWorld, parentOpacity);
        return;
    }
    const Transform world = parentWorld * localTransform();
    list.pushClip(transformRect(world, {0, 0, contentSize().width, contentSize().height}));
    Node::visit(list, parentWorld, parentOpacity);
    list.popClip();
}

}  // namespace engine
