#pragma once

#include <functional>
#include <memory>

#include "engine/MenuItemImage.h"
#include "engine/Node.h"

namespace engine {

class TouchListener;

// A group of picture buttons that behaves like phone buttons: a touch on an enabled, shown item
// presses it (the menu claims and swallows the touch); moving off the item releases it without
// firing, moving back presses it again; lifting the finger on the pressed item fires its callback
// (or the menu's). A disabled menu takes no touches. Items are placed in the menu's coordinates;
// the menu itself sits at (0, 0) unless moved.
class Menu : public Node {
public:
    using Callback = std::function<void(MenuItemImage*)>;

    Menu();
    [[nodiscard]] static std::unique_ptr<Menu> create();

    MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item, int z = 0, int tag = kNoTag) {
        return addChild(std::move(item), z, tag);
    }
    [[nodiscard]] MenuItemImage* itemByTag(int tag) const;
    // The one callback of the menu; items with their own callback use theirs.
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // The item being pressed, if any.
    [[nodiscard]] MenuItemImage* selectedItem() const { return m_selected; }

    void onEnter() override;
    void onExit() override;

private:
    [[nodiscard]] MenuItemImage* itemAt(Vec2 world) const;
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();

    Callback m_callback;
    TouchListener* m_listener = nullptr;
    MenuItemImage* m_selected = nullptr;  // pressed now
    MenuItemImage* m_tracked = nullptr;   // the item the current touch began on
    bool m_enabled = true;
};

}  // namespace engine
