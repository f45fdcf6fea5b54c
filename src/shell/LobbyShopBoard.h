#pragma once

#include <cstdint>

#include "screens/ShopPanel.h"

class MainLayer;
namespace engine {
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

// The lobby's own shop board: the shop panel every shop of the game shows, built hidden with the
// lobby and shown as its popup kind kPopupShop. A Buy asks the host for the pack and closes the
// board; the chips come later through the host's news. Owned by MainLayer.
class LobbyShopBoard {
public:
    explicit LobbyShopBoard(MainLayer& lobby) : m_lobby(lobby) {}
    LobbyShopBoard(const LobbyShopBoard&) = delete;
    LobbyShopBoard& operator=(const LobbyShopBoard&) = delete;

    void build(engine::Node& lobby);
    void open();
    // Hides the board, clears the popup kind and gives the lobby back what nothing else holds.
    void ShopPopupClose();
    void Callback_ShopMenu_Touched(engine::MenuItemImage* button);
    [[nodiscard]] bool isOpen() const { return m_bShopOpen != 0; }

    [[nodiscard]] const ShopPanel& panel() const { return m_panel; }
    [[nodiscard]] engine::Menu* menu() const { return m_panel.menu; }

private:
    MainLayer& m_lobby;
    ShopPanel m_panel;
    std::int8_t m_bShopOpen = 0;
};
