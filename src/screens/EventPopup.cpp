#include "screens/EventPopup.h"

#include "app/Localisation.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "host/HostBridge.h"
#include "host/HostCalls.h"
#include "screens/ShopPanel.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"

namespace {

constexpr float kMessagePoints = 24.0f;
constexpr float kPricePoints = 32.0f;
constexpr engine::Color4B kOfferYellow{255, 255, 0, 255};

}  // namespace

std::unique_ptr<EventPopup> EventPopup::create(EventPopupDelegate* delegate) {
    auto popup = std::make_unique<EventPopup>();
    if (!popup->init(delegate)) {
        return nullptr;
    }
    return popup;
}

bool EventPopup::init(EventPopupDelegate* delegate) {
    m_delegate = delegate;
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();

    // With nothing to buy the offer shows no pack and no Buy, and says why across its middle.
    const bool selling = host::hostOffers(host::HostService::Store);
    auto panel = engine::Sprite::create(selling ? "event/EventPopup.webp" : "event/EventPopupNoSale.webp");
    panel->setPosition(frame.centreX(), top - 718);
    m_panel = addChild(std::move(panel), kZPopup);

    // The message rides on the panel, in the panel's own coordinates.
    const engine::Size panelSize = m_panel->contentSize();
    auto message = selling ? engine::Label::createWithSystemFont(languageMessage(kMessageSpecialOffer),
                                                                 "Arial", kMessagePoints)
                           : createNoSalesLabel(panelSize.width - 100.0f);
    message->setTextColor(kOfferYellow);
    if (selling) {
        message->setPosition(panelSize.width * 0.5f, kMessageBox.origin.y + kMessageBox.size.height / 2);
        fitLabelToBox(*message, kMessageBox.size);
    } else {
        message->setPosition(panelSize.width * 0.5f, panelSize.height * 0.5f);
    }
    m_message = m_panel->addChild(std::move(message));

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    m_closeButton = menu->addItem(
        createPopupButton("event/EventClose.webp", kTagClose, {frame.ox + 644, top - 322}), 0, kTagClose);
    auto buy = engine::MenuItemImage::create("event/ButtonBuy00.webp", "event/ButtonBuy01.webp");
    buy->setPosition(frame.centreX(), top - 1012);
    m_buyButton = menu->addItem(std::move(buy), 0, kTagBuy);
    menu->setCallback([this](engine::MenuItemImage* button) { Callback_EventMenu_Touched(button); });

    auto price = createPriceLabel(kOfferPriceSlot, kPricePoints);
    price->setPosition(frame.centreX(), top - 1012);
    m_price = addChild(std::move(price), kZPopupText);
    m_menu = addChild(std::move(menu), kZPopup);
    if (!selling) {
        m_buyButton->setVisible(false);
        m_buyButton->setEnabled(false);
        m_price->setVisible(false);
    }

    takeTouchesBelow(*this);
    playEffect("sound/popup.ogg");
    return true;
}

void EventPopup::EventBuyMoney() {
    if (m_delegate) {
        m_delegate->EventBuyMoney(this);
    }
}

void EventPopup::EventPopupClose() {
    if (m_delegate) {
        m_delegate->EventPopupClose(this);
    }
}

void EventPopup::Callback_EventMenu_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagBuy:
            doCharge(kTagBuy - kShopFirstPack);
            EventBuyMoney();
            break;
        case kTagClose:
            EventPopupClose();
            break;
        default:
            break;
    }
}
