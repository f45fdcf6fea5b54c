#include "engine/Menu.h"

#include "engine/TouchListener.h"

namespace engine {

Menu::Menu() = default;

std::unique_ptr<Menu> Menu::create() { return std::make_unique<Menu>(); }

MenuItemImage* Menu::itemByTag(int tag) const { return dynamic_cast<MenuItemImage*>(childByTag(tag)); }

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) touchCancelled();
}

void Menu::onEnter() {
    Node::onEnter();
    if (m_listener) return;
    auto listener = std::make_unique<TouchListener>();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& t) { return touchBegan(t.location); };
    listener->onMoved = [this](const Touch& t) { touchMoved(t.location); };
    listener->onEnded = [this](const Touch& t) { touchEnded(t.location); };
    listener->onCancelled = [this](const Touch&) { touchCancelled(); };
    m_listener = addTouchListener(std::move(listener));
}

void Menu::onExit() {
    touchCancelled();
    if (m_listener) {
        removeListener(m_listener);
        m_listener = nullptr;
    }
    Node::onExit();
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    const auto& kids = children();
    // Topmost first: the last drawn wins where items overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Vec2 world) {
    if (!m_enabled || !isShownOnScreen() || m_tracked) return false;
    MenuItemImage* item = itemAt(world);
    if (!item) return false;
    m_tracked = item;
    m_selected = item;
    item->setSelected(true);
    return true;
}

void Menu::touchMoved(Vec2 world) {
    if (!m_tracked) return;
    MenuItemImage* under = itemAt(world);
    MenuItemImage* now = under == m_tracked ? m_tracked : nullptr;
    if (now == m_selected) return;
    if (m_selected) m_selected->setSelected(false);
    m_selected = now;
    if (m_selected) m_selected->setSelected(true);
}

void Menu::touchEnded(Vec2 world) {
    if (!m_tracked) return;
    touchMoved(world);
    MenuItemImage* fired = m_selected;
    m_tracked = nullptr;
    m_selected = nullptr;
    if (!fired) return;
    fired->setSelected(false);
    if (!m_enabled || !fired->isEnabled() || !fired->isShownOnScreen()) return;
    if (fired->callback())
        fired->callback()(fired);
    else if (m_callback)
        m_callback(fired);
}

void Menu::touchCancelled() {
    if (m_selected) m_selected->setSelected(false);
    m_selected = nullptr;
    m_tracked = nullptr;
}

}  // namespace engine
