#pragma once

#include <memory>

#include "engine/Scene.h"
#include "screens/PopupDelegates.h"
#include "screens/ShopPanel.h"

namespace engine {
class MenuItemImage;
}  // namespace engine

// The shop panel as a popup of its own: the five packs with their prices, Close and a Buy per
// pack. A Buy asks the host to sell that pack and reports ShopBuyMoney; Close reports
// ShopPopupClose. The chips come later, from the host, whether or not the popup is still there.
// The host adds it at kZPopup and removes it when its delegate hears of a press.
class ShopPopup : public engine::Layer {
public:
    // Null when the popup cannot be built.
    [[nodiscard]] static std::unique_ptr<ShopPopup> create(ShopPopupDelegate* delegate);

    // Report to the delegate as Buy and Close would (without the host call); a host's back key
    // uses ShopPopupClose.
    void ShopBuyMoney();
    void ShopPopupClose();

    void Callback_ShopMenu_Touched(engine::MenuItemImage* button);

    [[nodiscard]] const ShopPanel& panel() const { return m_panel; }

private:
    bool init(ShopPopupDelegate* delegate);

    ShopPopupDelegate* m_delegate = nullptr;  // the host; outlives its child popup
    ShopPanel m_panel;                        // board, list frame, title, menu, buttons, rows, prices
};
