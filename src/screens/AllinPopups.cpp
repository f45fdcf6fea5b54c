#include "screens/AllinPopups.h"

#include "engine/Sprite.h"
#include "screens/EventPopup.h"
#include "ui/Popup.h"

void AllinPopups::build(engine::Node& screen, std::function<void(engine::MenuItemImage*)> onShopPress) {
    m_screen = &screen;
    m_backdrop = screen.addChild(createPopupBackdrop(), kZPopupBackdrop);
    m_shop = buildShopPanel(screen, currentPopupFrame(), ShopPanelUse{}, std::move(onShopPress));
}

void AllinPopups::holdOffer(std::unique_ptr<EventPopup> popup) {
    m_backdrop->setVisible(true);
    m_bOfferOpen = true;
    m_pEventPopup = m_screen->addChild(std::move(popup), kZPopup);
}

bool AllinPopups::takeDownOffer(EventPopup* popup) {
    if (popup == nullptr || popup != m_pEventPopup) {
        return false;
    }
    m_screen->removeChild(m_pEventPopup, true);
    m_pEventPopup = nullptr;
    m_bOfferOpen = false;
    return true;
}

void AllinPopups::showShop() {
    m_backdrop->setVisible(true);
    m_bShopOpen = true;
    m_shop.setShown(true);
}

void AllinPopups::hideShop() {
    m_shop.setShown(false);
    m_bShopOpen = false;
}
