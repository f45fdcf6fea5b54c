#include "shell/LobbyShopBoard.h"

#include "app/PlayerState.h"
#include "engine/MenuItemImage.h"
#include "host/HostCalls.h"
#include "shell/MainLayer.h"
#include "ui/Popup.h"

void LobbyShopBoard::build(engine::Node& lobby) {
    m_panel = buildShopPanel(lobby, currentPopupFrame(), ShopPanelUse{},
                             [this](engine::MenuItemImage* item) { Callback_ShopMenu_Touched(item); });
}

void LobbyShopBoard::open() {
    m_bShopOpen = 1;
    m_panel.setShown(true);
}

void LobbyShopBoard::ShopPopupClose() {
    m_panel.setShown(false);
    m_bShopOpen = 0;
    ex_cPopupType = kPopupNone;
    m_lobby.Popup_Disable();
}

void LobbyShopBoard::Callback_ShopMenu_Touched(engine::MenuItemImage* button) {
    if (m_lobby.hasLeft() || m_bShopOpen == 0) {
        return;
    }
    const int tag = button->tag();
    if (tag >= kShopFirstPack && tag <= kShopLastPack) {
        doCharge(tag - kShopFirstPack);
        ShopPopupClose();
    } else if (tag == kShopClose) {
        ShopPopupClose();
    }
}
