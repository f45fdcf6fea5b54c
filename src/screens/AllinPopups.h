#pragma once

#include <functional>
#include <memory>

#include "screens/ShopPanel.h"

class EventPopup;
namespace engine {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// What opens over the out-of-chips screen: the dimmed backdrop, the special offer it holds and
// its built-in shop, each with its open flag; at most one of them is open. AllinLayer decides
// when they open and close.
class AllinPopups {
public:
    // The backdrop and the shop, hidden, into the screen; the shop's presses go to onShopPress.
    void build(engine::Node& screen, std::function<void(engine::MenuItemImage*)> onShopPress);
    [[nodiscard]] bool anyOpen() const { return m_bOfferOpen || m_bShopOpen; }

    // The offer over the dimmed screen, held until it is taken down.
    void holdOffer(std::unique_ptr<EventPopup> popup);
    // Takes the offer down when it is the one held; false for any other.
    bool takeDownOffer(EventPopup* popup);
    // The back key: the offer's flag goes before the offer's own close reaches the screen.
    void forgetOfferFlag() { m_bOfferOpen = false; }
    void showShop();
    void hideShop();

    [[nodiscard]] engine::Sprite* backdrop() const { return m_backdrop; }
    [[nodiscard]] EventPopup* offer() const { return m_pEventPopup; }
    [[nodiscard]] bool offerOpen() const { return m_bOfferOpen; }
    [[nodiscard]] bool shopOpen() const { return m_bShopOpen; }
    [[nodiscard]] const ShopPanel& shop() const { return m_shop; }

private:
    engine::Node* m_screen = nullptr;
    engine::Sprite* m_backdrop = nullptr;
    EventPopup* m_pEventPopup = nullptr;
    bool m_bOfferOpen = false;
    ShopPanel m_shop;
    bool m_bShopOpen = false;
};
