#pragma once

#include <memory>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "screens/PopupDelegates.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The special offer: one more chip pack (the host's pack 5) on a panel of its own, with its price
// and a Close. Buy asks the host to sell pack 5 and reports EventBuyMoney; Close reports
// EventPopupClose. The host adds it at kZPopup and removes it when its delegate hears of a press.
class EventPopup : public engine::Layer {
public:
    static constexpr int kTagClose = 3;
    static constexpr int kTagBuy = 18;  // the shop's tags go on: 18 - 13 is pack 5
    // In the panel picture's coordinates (640 x 840, y up): the foot of its title and the top of
    // its chip stack, and the message's box between them.
    static constexpr float kPanelTitleFoot = 720.0f;
    static constexpr float kPanelChipsTop = 544.0f;
    static constexpr engine::Rect kMessageBox{40.0f, kPanelChipsTop + 12.0f, 560.0f,
                                              kPanelTitleFoot - kPanelChipsTop - 24.0f};

    // Null when the popup cannot be built.
    [[nodiscard]] static std::unique_ptr<EventPopup> create(EventPopupDelegate* delegate);

    // Report to the delegate as Buy and Close would (without the host call); a host's back key
    // uses EventPopupClose.
    void EventBuyMoney();
    void EventPopupClose();

    void Callback_EventMenu_Touched(engine::MenuItemImage* button);

    [[nodiscard]] engine::Sprite* panel() const { return m_panel; }
    [[nodiscard]] engine::Label* message() const { return m_message; }
    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::MenuItemImage* closeButton() const { return m_closeButton; }
    [[nodiscard]] engine::MenuItemImage* buyButton() const { return m_buyButton; }
    [[nodiscard]] engine::Label* priceLabel() const { return m_price; }

private:
    bool init(EventPopupDelegate* delegate);

    EventPopupDelegate* m_delegate = nullptr;  // the host; outlives its child popup
    engine::Sprite* m_panel = nullptr;
    engine::Label* m_message = nullptr;  // a child of the panel
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_closeButton = nullptr;
    engine::MenuItemImage* m_buyButton = nullptr;
    engine::Label* m_price = nullptr;
};
