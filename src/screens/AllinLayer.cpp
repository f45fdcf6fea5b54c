#include "screens/AllinLayer.h"

#include "app/FreeChips.h"
#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "host/HostCalls.h"
#include "screens/EventPopup.h"
#include "ui/Popup.h"

namespace {

constexpr float kDescriptionPoints = 36.0f;
constexpr double kBlinkSeconds = 2.0;
constexpr int kBlinkTimes = 3;
// The lobby's table-setting slider starts again from its first position.
constexpr std::int8_t kDefaultStakePosition = 10;
constexpr const char* kReturnTimer = "replaceTimer";

}  // namespace

AllinLayer::AllinLayer(AllinServices services) : m_services(std::move(services)) { build(); }

AllinLayer::~AllinLayer() = default;

std::unique_ptr<engine::Scene> AllinLayer::createScene(AllinServices services) {
    return engine::Scene::createWith(std::make_unique<AllinLayer>(std::move(services)));
}

void AllinLayer::build() {
    ex_cInfo[kInfoStakePosition] = kDefaultStakePosition;
    if (!infoWrite()) {
        engine::logLine("out of chips: the settings file cannot be written");
    }
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    const float centreX = frame.centreX();

    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(centreX, frame.centreY());
    m_background = addChild(std::move(background), 0);
    auto allin = engine::Sprite::create("allin/Allin.webp");
    allin->setPosition(centreX, top - 334);
    m_allin = addChild(std::move(allin), 1);
    auto bar = engine::Sprite::create("allin/TextBar.webp");
    bar->setPosition(centreX, top - 578);
    m_textBar = addChild(std::move(bar), 1);
    auto description = engine::Label::createWithSystemFont(languageMessage(kMessageNotEnoughChips), "Arial",
                                                           kDescriptionPoints);
    description->setPosition(centreX, top - 578);
    m_description = addChild(std::move(description), 2);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    m_eventButton =
        menu->addItem(createPopupButton("allin/Event.webp", kTagEvent, {centreX, top - 866}), 0, kTagEvent);
    m_freeButton = menu->addItem(createPopupButton("allin/Free.webp", kTagFree, {frame.ox + 146, top - 1126}),
                                 0, kTagFree);
    m_shopButton = menu->addItem(createPopupButton("allin/Shop.webp", kTagShop, {frame.ox + 578, top - 1126}),
                                 0, kTagShop);
    menu->setCallback([this](engine::MenuItemImage* button) { Callback_AllinMenu_Touched(button); });
    m_mainMenu = addChild(std::move(menu), 1);

    // Added after the menu, so that both shine over the offer's button; one of them turns.
    auto shine0 = engine::Sprite::create("allin/Shine0.webp");
    shine0->setPosition(centreX, top - 866);
    shine0->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 45.0f)));
    m_shine0 = addChild(std::move(shine0), 1);
    auto shine1 = engine::Sprite::create("allin/Shine1.webp");
    shine1->setPosition(centreX, top - 866);
    m_shine1 = addChild(std::move(shine1), 1);

    m_backdrop = addChild(createPopupBackdrop(), kZPopupBackdrop);
    m_shop = buildShopPanel(*this, frame, ShopPanelUse{},
                            [this](engine::MenuItemImage* button) { Callback_ShopMenu_Touched(button); });
    playEffect("sound/all_in.ogg");
}

void AllinLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_keyListener != nullptr || m_freeChipsGranted || m_left) {
        return;
    }
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    m_keyListener = addKeyListener(std::move(keys));
}

// ---- the main buttons ----

void AllinLayer::Callback_AllinMenu_Touched(engine::MenuItemImage* button) {
    if (m_left || m_returnScheduled) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagEvent:
            openOffer();
            break;
        case kTagFree:
            grantFreeChipsOnce();
            break;
        case kTagShop:
            openShop();
            break;
        default:
            break;
    }
}

void AllinLayer::openOffer() {
    if (m_bOfferOpen || m_bShopOpen) {
        return;
    }
    std::unique_ptr<EventPopup> popup = EventPopup::create(this);
    if (popup == nullptr) {
        return;
    }
    m_mainMenu->setEnabled(false);
    m_backdrop->setVisible(true);
    m_bOfferOpen = true;
    m_pEventPopup = addChild(std::move(popup), kZPopup);
}

void AllinLayer::openShop() {
    if (m_bOfferOpen || m_bShopOpen) {
        return;
    }
    m_mainMenu->setEnabled(false);
    m_backdrop->setVisible(true);
    m_bShopOpen = true;
    m_shop.setShown(true);
}

void AllinLayer::grantFreeChipsOnce() {
    if (m_freeChipsGranted) {
        return;
    }
    m_freeChipsGranted = true;
    (void)grantFreeChips();
    if (m_keyListener != nullptr) {
        removeListener(m_keyListener);
        m_keyListener = nullptr;
    }
    // The advertisement's reward, if the host gives one, comes later through its own news.
    doRewardAdOn();
    scheduleReturn();
}

void AllinLayer::restoreMainMenu() {
    m_backdrop->setVisible(false);
    m_mainMenu->setEnabled(!m_returnScheduled && !m_left);
}

void AllinLayer::scheduleReturn() {
    m_mainMenu->setEnabled(false);
    if (m_returnScheduled) {
        return;
    }
    m_returnScheduled = true;
    scheduleOnce([this](float dt) { Callback_ReplaceTimer(dt); }, kReturnDelay, kReturnTimer);
}

// ---- the built-in shop ----

void AllinLayer::Callback_ShopMenu_Touched(engine::MenuItemImage* button) {
    if (!m_bShopOpen || m_left) {
        return;
    }
    const int tag = button->tag();
    if (tag >= kShopFirstPack && tag <= kShopLastPack) {
        doCharge(tag - kShopFirstPack);
        ShopPopupClose(true);
    } else if (tag == kShopClose) {
        ShopPopupClose(false);
    }
}

void AllinLayer::ShopPopupClose(bool bought) {
    m_shop.setShown(false);
    m_bShopOpen = false;
    ex_cPopupType = kPopupNone;
    if (bought) {
        scheduleReturn();
    }
    restoreMainMenu();
}

void AllinLayer::ShopBuyMoney(ShopPopup* popup) { (void)popup; }

void AllinLayer::ShopPopupClose(ShopPopup* popup) { (void)popup; }

// ---- the special offer ----

bool AllinLayer::takeDownOffer(EventPopup* popup) {
    if (popup == nullptr || popup != m_pEventPopup) {
        return false;
    }
    removeChild(m_pEventPopup, true);
    m_pEventPopup = nullptr;
    m_bOfferOpen = false;
    return true;
}

void AllinLayer::EventBuyMoney(EventPopup* popup) {
    if (!takeDownOffer(popup)) {
        return;  // not the offer on screen: that one stays, and so does the screen behind it
    }
    scheduleReturn();
    restoreMainMenu();
}

void AllinLayer::EventPopupClose(EventPopup* popup) {
    if (!takeDownOffer(popup)) {
        return;
    }
    restoreMainMenu();
}

// ---- the back key, the blink and the way out ----

void AllinLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_left) {
        return;
    }
    if (!m_bDescBlink) {
        m_bDescBlink = true;
        m_description->runAction(
            engine::Sequence::create(engine::Blink::create(kBlinkSeconds, kBlinkTimes),
                                     engine::CallFunc::create([this] { Callback_DescBlink_Finished(); })));
    }
    // The offer is known by the popup held, so it comes down even when its flag went first.
    if (m_pEventPopup != nullptr) {
        m_bOfferOpen = false;
        m_pEventPopup->EventPopupClose();
    }
    if (m_bShopOpen) {
        ShopPopupClose(false);
    }
}

void AllinLayer::Callback_DescBlink_Finished() {
    m_description->setVisible(true);
    m_bDescBlink = false;
}

void AllinLayer::Callback_ReplaceTimer(float dt) {
    (void)dt;
    if (m_left) {
        return;
    }
    if (!m_services.nextScreen) {
        engine::logLine("out of chips: no screen to return to");
        return;
    }
    m_left = true;
    if (m_keyListener != nullptr) {
        removeListener(m_keyListener);
        m_keyListener = nullptr;
    }
    m_mainMenu->setEnabled(false);
    m_shop.menu->setEnabled(false);
    if (engine::Director* director = engine::Director::current(); director != nullptr) {
        director->replaceScene(m_services.nextScreen);
    }
}
