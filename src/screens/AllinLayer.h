#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.h"
#include "screens/AllinFront.h"
#include "screens/AllinPopups.h"
#include "screens/PopupDelegates.h"

namespace engine {
class KeyListener;
class MenuItemImage;
enum class KeyCode;
}  // namespace engine

// What the out-of-chips screen needs from the application.
struct AllinServices {
    // The screen it returns to (the lobby); without one the screen stays, its buttons off.
    std::function<std::unique_ptr<engine::Scene>()> nextScreen;
};

// The out-of-chips screen, for a player whose chips no longer cover the lowest buy-in: free chips,
// the special offer and the shop. Purchases only ask the host; the chips arrive through the host's
// news wherever the player is by then. Every way out (free chips, a purchase asked for) returns
// to the lobby 1 s later, once; the back key only closes what is open and blinks the description.
// Its pictures and main menu are its AllinFront, what opens over them its AllinPopups; the screen
// keeps the flow and answers every button and report.
class AllinLayer : public engine::Layer, public ShopPopupDelegate, public EventPopupDelegate {
public:
    static constexpr int kTagEvent = 0;
    static constexpr int kTagFree = 1;
    static constexpr int kTagShop = 2;
    // Seconds from free chips or a purchase request to the lobby.
    static constexpr float kReturnDelay = 1.0f;

    explicit AllinLayer(AllinServices services);
    ~AllinLayer() override;
    AllinLayer(const AllinLayer&) = delete;
    AllinLayer& operator=(const AllinLayer&) = delete;

    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(AllinServices services);

    void onEnter() override;

    void Callback_AllinMenu_Touched(engine::MenuItemImage* button);
    void Callback_ShopMenu_Touched(engine::MenuItemImage* button);
    // Closes the built-in shop; bought: a pack was asked for, and the lobby follows.
    void ShopPopupClose(bool bought);
    // The screen shows its built-in shop, never a ShopPopup: these do nothing.
    void ShopBuyMoney(ShopPopup* popup) override;
    void ShopPopupClose(ShopPopup* popup) override;
    // Reports of the offer; one from an offer this screen does not hold changes nothing.
    void EventBuyMoney(EventPopup* popup) override;
    void EventPopupClose(EventPopup* popup) override;
    void Callback_ReplaceTimer(float dt);
    void onKeyReleased(engine::KeyCode key);

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] const AllinFront& front() const { return m_front; }
    [[nodiscard]] const AllinPopups& popups() const { return m_popups; }
    [[nodiscard]] bool returnScheduled() const { return m_returnScheduled; }
    [[nodiscard]] bool freeChipsGranted() const { return m_freeChipsGranted; }

private:
    void build();
    void openOffer();
    void openShop();
    void grantFreeChipsOnce();
    // The main menu back, unless the lobby is already on its way.
    void restoreMainMenu();
    // The lobby in kReturnDelay, asked for once; the main menu stays off until then.
    void scheduleReturn();

    AllinServices m_services;

    // ---- state ----
    bool m_freeChipsGranted = false;  // once a visit
    bool m_returnScheduled = false;   // the lobby follows; nothing else opens
    bool m_left = false;              // the lobby is replacing this screen

    // ---- parts and nodes (owned by the scene graph) ----
    AllinFront m_front;
    AllinPopups m_popups;
    engine::KeyListener* m_keyListener = nullptr;
};
