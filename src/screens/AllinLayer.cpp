#include "screens/AllinLayer.h"

#include "app/FreeChips.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "host/HostCalls.h"
#include "screens/EventPopup.h"

namespace {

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
    m_front.build(*this, [this](engine::MenuItemImage* button) { Callback_AllinMenu_Touched(button); });
    m_popups.build(*this, [this](engine::MenuItemImage* button) { Callback_ShopMenu_Touched(button); });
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
    if (m_popups.anyOpen()) {
        return;
    }
    std::unique_ptr<EventPopup> popup = EventPopup::create(this);
    if (popup == nullptr) {
        return;
    }
    m_front.mainMenu()->setEnabled(false);
    m_popups.holdOffer(std::move(popup));
}

void AllinLayer::openShop() {
    if (m_popups.anyOpen()) {
        return;
    }
    m_front.mainMenu()->setEnabled(false);
    m_popups.showShop();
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
    m_popups.backdrop()->setVisible(false);
    m_front.mainMenu()->setEnabled(!m_returnScheduled && !m_left);
}

void AllinLayer::scheduleReturn() {
    m_front.mainMenu()->setEnabled(false);
    if (m_returnScheduled) {
        return;
    }
    m_returnScheduled = true;
    scheduleOnce([this](float dt) { Callback_ReplaceTimer(dt); }, kReturnDelay, kReturnTimer);
}

// ---- the built-in shop ----

void AllinLayer::Callback_ShopMenu_Touched(engine::MenuItemImage* button) {
    if (!m_popups.shopOpen() || m_left) {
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
    m_popups.hideShop();
    ex_cPopupType = kPopupNone;
    if (bought) {
        scheduleReturn();
    }
    restoreMainMenu();
}

void AllinLayer::ShopBuyMoney(ShopPopup* popup) { (void)popup; }

void AllinLayer::ShopPopupClose(ShopPopup* popup) { (void)popup; }

// ---- the special offer ----

void AllinLayer::EventBuyMoney(EventPopup* popup) {
    if (!m_popups.takeDownOffer(popup)) {
        return;  // not the offer on screen: that one stays, and so does the screen behind it
    }
    scheduleReturn();
    restoreMainMenu();
}

void AllinLayer::EventPopupClose(EventPopup* popup) {
    if (!m_popups.takeDownOffer(popup)) {
        return;
    }
    restoreMainMenu();
}

// ---- the back key, the blink and the way out ----

void AllinLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_left) {
        return;
    }
    if (!m_front.descriptionBlinking()) {
        m_front.blinkDescription();
    }
    // The offer is known by the popup held, so it comes down even when its flag went first.
    if (EventPopup* offer = m_popups.offer(); offer != nullptr) {
        m_popups.forgetOfferFlag();
        offer->EventPopupClose();
    }
    if (m_popups.shopOpen()) {
        ShopPopupClose(false);
    }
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
    m_front.mainMenu()->setEnabled(false);
    m_popups.shop().menu->setEnabled(false);
    if (engine::Director* director = engine::Director::current(); director != nullptr) {
        director->replaceScene(m_services.nextScreen);
    }
}
