#include "screens/ShopPopup.h"

#include "app/Sound.h"
#include "engine/MenuItemImage.h"
#include "host/HostCalls.h"
#include "ui/Popup.h"

std::unique_ptr<ShopPopup> ShopPopup::create(ShopPopupDelegate* delegate) {
    auto popup = std::make_unique<ShopPopup>();
    if (!popup->init(delegate)) {
        return nullptr;
    }
    return popup;
}

bool ShopPopup::init(ShopPopupDelegate* delegate) {
    m_delegate = delegate;
    ShopPanelUse use;
    use.startsHidden = false;
    m_panel = buildShopPanel(*this, currentPopupFrame(), use,
                             [this](engine::MenuItemImage* button) { Callback_ShopMenu_Touched(button); });
    takeTouchesBelow(*this);
    playEffect("sound/popup.ogg");
    return true;
}

void ShopPopup::ShopBuyMoney() {
    if (m_delegate) {
        m_delegate->ShopBuyMoney(this);
    }
}

void ShopPopup::ShopPopupClose() {
    if (m_delegate) {
        m_delegate->ShopPopupClose(this);
    }
}

void ShopPopup::Callback_ShopMenu_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    const int tag = button->tag();
    if (tag >= kShopFirstPack && tag <= kShopLastPack) {
        doCharge(tag - kShopFirstPack);
        ShopBuyMoney();
    } else if (tag == kShopClose) {
        ShopPopupClose();
    }
}
