#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/Scene.h"
#include "screens/MoreManager.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
class TouchListener;
class KeyListener;
enum class KeyCode;
}  // namespace engine

// Where the more-games screen leads: only back to a fresh lobby.
struct MoreRoutes {
    std::function<std::unique_ptr<engine::Scene>()> openLobby;
};

// The more-games screen: twelve of the maker's games as icons over the feed's background; an
// icon opens its store page through the host, the maker-page button the maker's page, and the
// start and close buttons (and the back key) return to the lobby. Everything it shows is a local
// file the manager has checked.
class MoreLayer final : public engine::Layer {
public:
    static constexpr int kTagClose = 100;
    static constexpr int kTagMakerPage = 101;
    static constexpr int kTagStart = 102;

    MoreLayer(MoreManager& manager, MoreRoutes routes);
    // The screen as the only content of a new scene; null while the manager's list is not ready.
    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(MoreManager& manager, MoreRoutes routes);

    void Callback_MoreListClick(engine::MenuItemImage* icon);
    void Callback_MoreBtnClick(engine::MenuItemImage* button);
    void onMoreKeyReleased(engine::KeyCode key);

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] const std::array<_IconInfo, kMoreIconCount>& icons() const { return m_icons; }
    [[nodiscard]] engine::MenuItemImage* iconButton(int i) const {
        return m_iconButtons[static_cast<std::size_t>(i)];
    }
    [[nodiscard]] engine::Menu* buttonMenu() const { return m_menu; }
    [[nodiscard]] engine::Sprite* background() const { return m_background; }
    [[nodiscard]] float uniformScale() const { return m_scale; }

private:
    bool build(MoreManager& manager);
    void backToLobby();

    MoreRoutes m_routes;
    // The games shown, kept here for as long as their buttons can be tapped.
    std::array<_IconInfo, kMoreIconCount> m_icons{};
    std::array<engine::MenuItemImage*, kMoreIconCount> m_iconButtons{};
    engine::Sprite* m_background = nullptr;
    engine::Menu* m_menu = nullptr;
    float m_scale = 1.0f;
    bool m_left = false;
};
