#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

class TouchListener;

// A vertical list clipped to its own rectangle. Items are stacked in an inner container from the
// top down, in the order added; the container's position is free to set, which is what a slot
// reel does every frame. With touch enabled a drag scrolls the list within its ends.
class ListView : public Node {
public:
    // Only vertical lists exist; the setter is there for screens written against both kinds.
    enum class Direction { Vertical };

    ListView();
    [[nodiscard]] static std::unique_ptr<ListView> create();

    // Adds an item below the last one.
    Node* pushBackItem(std::unique_ptr<Node> item);
    [[nodiscard]] std::size_t itemCount() const { return m_items.size(); }
    [[nodiscard]] Node* itemAt(std::size_t index) const {
        return index < m_items.size() ? m_items[index] : nullptr;
    }
    void removeAllItems();

    [[nodiscard]] Node* innerContainer() const { return m_inner; }
    void setInnerContainerPosition(Vec2 position);
    [[nodiscard]] Vec2 innerContainerPosition() const;
    [[nodiscard]] Size innerContainerSize() const;

    void setDirection(Direction direction) { m_direction = direction; }
    [[nodiscard]] Direction direction() const { return m_direction; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setClippingEnabled(bool clipping) { m_clipping = clipping; }
    [[nodiscard]] bool isClippingEnabled() const { return m_clipping; }
    // Kept for screens that switch it; the list draws no scroll bar.
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }

    void onEnter() override;
    void onExit() override;
    void visit(DrawList& list, const Transform& parentWorld, std::uint8_t parentOpacity) override;

protected:
    void contentSizeChanged() override;

private:
    void layoutItems();

    Node* m_inner = nullptr;
    std::vector<Node*> m_items;
    TouchListener* m_listener = nullptr;
    Direction m_direction = Direction::Vertical;
    bool m_touchEnabled = true;
    bool m_clipping = true;
    bool m_scrollBar = false;
};

}  // namespace engine
