#include "shell/MainLayer.h"

#include <cstdint>

#include "app/HostEvents.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "host/HostCalls.h"
#include "screens/EventPopup.h"
#include "screens/FinishPopup.h"
#include "screens/MessagePopup.h"
#include "screens/OptionPopup.h"

MainLayer::MainLayer(LobbyServices services)
    : m_exits(*this, std::move(services)),
      m_bars(*this),
      m_slide(*this),
      m_board(*this),
      m_shop(*this),
      m_popups(*this),
      m_cross(*this, m_exits.services().cross) {}

MainLayer::~MainLayer() = default;

std::unique_ptr<engine::Scene> MainLayer::createScene(LobbyServices services) {
    auto layer = std::make_unique<MainLayer>(std::move(services));
    layer->build();
    return engine::Scene::createWith(std::move(layer));
}

void MainLayer::build() {
    doMiddleAdOff();
    m_board.loadStakePosition();

    // The drawing order of equal depths is the order built in.
    m_title.build(*this);
    m_bars.build(*this);
    m_slide.build(*this);
    m_board.build(*this);
    m_shop.build(*this);
    m_popups.buildBackdrop(*this);

    m_board.showStakePosition();
    View_User_OwnMoney();
    m_slide.refreshSignInButtons();
    m_bars.coolDown().start();

    schedule([this](float dt) { Callback_MainTimer(dt); }, "mainTimer", 0.1f);
    playBackgroundMusic("sound/bgm.ogg");
    doTitle(0);
    m_popups.showEntryMessages();
    // The promotions wait while an entry message is up: both would want the dim layer and the
    // menus. The list stays pending for the next visit.
    if (ex_cPopupType == kPopupNone) {
        (void)m_cross.CheckPopupProcess();
    }
}

void MainLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_keyListener != nullptr || hasLeft()) {
        return;
    }
    m_slide.listen(*this);
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onLobbyKeyReleased(key); };
    m_keyListener = addKeyListener(std::move(keys));
}

void MainLayer::View_User_OwnMoney() {
    char text[24] = "\u2014";  // a bankroll that could not be read is not shown as the stand-in's
    if (bankrollKnown()) {
        (void)Get_CommaNumber(ex_lMyMoney, text);
    }
    m_bars.showBankroll(text);
    m_board.showBankroll(text);
}

void MainLayer::Callback_MainTimer(float dt) {
    (void)dt;
    if (hasLeft()) {
        return;
    }
    // The host's mailboxes (cloud bankroll, purchases, rewards) and one queued message a tick.
    const HostPollResult news = pollHostEvents();
    if (news.moneyChanged) {
        View_User_OwnMoney();
    }
    if (news.signInChanged) {
        m_slide.refreshSignInButtons();
    }
    m_bars.tick();
}

void MainLayer::Pre_ReplaceScene() {
    if (hasLeft()) {
        return;
    }
    m_exits.markLeft();
    doPlusBtn_visible(false, false);
    stopBackgroundMusic();
    ex_bYouTubeShow = ex_bYouTubeShow == 1 ? 0 : 1;
    if (m_keyListener != nullptr) {
        removeListener(m_keyListener);
        m_keyListener = nullptr;
    }
    m_slide.stopListening(*this);
    unschedule("mainTimer");
    // Whatever else is queued in this frame finds every button off.
    m_bars.setEnabled(false);
    m_board.disable();
    m_shop.menu()->setEnabled(false);
    m_slide.disable();
}

// ---- popups ----

void MainLayer::Popup_Visible(int type, int a, int b) {
    ex_cPopupType = static_cast<std::int8_t>(type);
    m_bars.setEnabled(false);
    m_popups.dimLayer()->setVisible(true);
    if (type == kPopupShop) {
        m_shop.open();
        return;
    }
    m_popups.open(type, a, b);
}

void MainLayer::Popup_Disable() {
    if (m_shop.isOpen() || m_board.isOpen() || m_popups.anyOpen() || m_cross.isShowing()) {
        return;
    }
    m_popups.dimLayer()->setVisible(false);
    m_bars.setEnabled(true);
    m_slide.enableTouches();
}

void MainLayer::OptionPopupClose(OptionPopup* popup) { m_popups.OptionPopupClose(popup); }

void MainLayer::ShopBuyMoney(ShopPopup* popup) { (void)popup; }

void MainLayer::ShopPopupClose(ShopPopup* popup) { (void)popup; }

void MainLayer::FinishPopupClose(FinishPopup* popup) { m_popups.FinishPopupClose(popup); }

void MainLayer::MessagePopupClose(MessagePopup* popup) { m_popups.MessagePopupClose(popup); }

void MainLayer::MessagePopupYes(MessagePopup* popup) { m_popups.MessagePopupYes(popup); }

void MainLayer::MessagePopupNo(MessagePopup* popup) { m_popups.MessagePopupNo(popup); }

void MainLayer::EventBuyMoney(EventPopup* popup) { m_popups.EventBuyMoney(popup); }

void MainLayer::EventPopupClose(EventPopup* popup) { m_popups.EventPopupClose(popup); }

// ---- the back key ----

void MainLayer::onLobbyKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || hasLeft()) {
        return;
    }
    if (m_slide.state() == kSlideOpen) {
        m_slide.backKey();
        return;
    }
    // In a fixed order; a popup is closed as its own button would close it.
    if (m_cross.isShowing()) {
        (void)m_cross.CheckPopupProcess();
    } else if (m_popups.isOpen(kPopupRating)) {
        m_popups.ratingPopup()->MessagePopupNo();
    } else if (m_popups.isOpen(kPopupOptions)) {
        m_popups.optionsPopup()->back();
    } else if (m_shop.isOpen()) {
        m_shop.ShopPopupClose();
    } else if (m_popups.offerPopup() != nullptr) {
        // Known by the popup held, so the offer never outlives its flag with a live Buy.
        m_popups.offerPopup()->EventPopupClose();
    } else if (m_popups.isOpen(kPopupFreeChips)) {
        doMiddleAdOff();
        m_popups.freeChipsPopup()->MessagePopupYes();
    } else if (m_popups.isOpen(kPopupBuyIn) && m_popups.buyInPopup() != nullptr) {
        m_popups.buyInPopup()->MessagePopupYes();
    } else if (m_popups.isOpen(kPopupQuit)) {
        doMiddleAdOff();
        m_popups.quitPopup()->FinishPopupClose();
    } else if (m_board.isOpen()) {
        m_board.close();
    } else if (m_slide.state() == kSlideMoving) {
        // The panel finishes its move first.
    } else {
        Popup_Visible(kPopupQuit, 1, 0);
    }
}
