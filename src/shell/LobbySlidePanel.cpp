#include "shell/LobbySlidePanel.h"

#include <memory>

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "host/HostCalls.h"
#include "shell/MainLayer.h"

namespace {

constexpr float kPanelWidth = 510.0f;
constexpr float kScreenWidth = 720.0f;
constexpr float kClosedX = kScreenWidth + kPanelWidth / 2;  // just outside the right edge
constexpr int kZPanel = 52;

}  // namespace

void LobbySlidePanel::build(engine::Node& lobby) {
    auto panel = engine::Sprite::create("title/Slide.webp");
    panel->setPosition(kClosedX, 640);
    m_panel = lobby.addChild(std::move(panel), kZPanel);

    // The menu rides on the panel, so its buttons are placed on the panel's picture.
    auto menu = engine::Menu::create();
    const float x = kPanelWidth / 2;
    menu->addItem(engine::MenuItemImage::create("title/SlideLeader.webp"), 0, kSlideLeaderboards)
        ->setPosition(x, 1280 - 220);
    menu->addItem(engine::MenuItemImage::create("title/SlideAchieve.webp"), 0, kSlideAchievements)
        ->setPosition(x, 1280 - 340);
    menu->addItem(engine::MenuItemImage::create("title/SlideSignIn.webp"), 0, kSlideSignIn)
        ->setPosition(x, 1280 - 460);
    menu->addItem(engine::MenuItemImage::create("title/SlideSignOut.webp"), 0, kSlideSignOut)
        ->setPosition(x, 1280 - 460);
    menu->addItem(engine::MenuItemImage::create("title/BottomGamepad.webp"), 0, kSlideClose)
        ->setPosition(x, 1280 - 1222);
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_SlideMenu_Touched(item); });
    menu->setEnabled(false);
    m_menu = m_panel->addChild(std::move(menu));
}

void LobbySlidePanel::listen(engine::Node& lobby) {
    auto touches = std::make_unique<engine::TouchListener>();
    touches->setSwallowTouches(true);
    touches->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touches->onMoved = [](const engine::Touch&) {};
    touches->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    m_touchListener = lobby.addTouchListener(std::move(touches));
}

void LobbySlidePanel::stopListening(engine::Node& lobby) {
    if (m_touchListener != nullptr) {
        lobby.removeListener(m_touchListener);
        m_touchListener = nullptr;
    }
}

void LobbySlidePanel::enableTouches() {
    if (m_touchListener != nullptr) {
        m_touchListener->setEnabled(true);
    }
}

void LobbySlidePanel::disable() { m_menu->setEnabled(false); }

void LobbySlidePanel::refreshSignInButtons() {
    const bool signedIn = ex_cLogin == 1;
    m_menu->itemByTag(kSlideSignIn)->setVisible(!signedIn);
    m_menu->itemByTag(kSlideSignOut)->setVisible(signedIn);
}

void LobbySlidePanel::openFromBottomBar() {
    if (m_sSlideState == kSlideClosed && m_panel->position().x - kPanelWidth / 2 >= kScreenWidth) {
        m_lobby.popups().dimLayer()->setVisible(true);
        m_lobby.bars().setEnabled(false);
        Slide_Action(-kPanelWidth);
        if (ex_cLogin == 1) {
            doPlusBtn_visible(false, false);
        }
    }
}

void LobbySlidePanel::backKey() {
    if (ex_cPopupType != kPopupNone) {
        m_lobby.Popup_Disable();
    } else if (m_panel->position().x + kPanelWidth / 2 <= kScreenWidth) {
        Slide_Action(kPanelWidth);
    }
}

void LobbySlidePanel::Callback_SlideMenu_Touched(engine::MenuItemImage* button) {
    if (m_lobby.hasLeft()) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kSlideLeaderboards:
            doLeaderboards();
            break;
        case kSlideAchievements:
            doAchievement();
            break;
        case kSlideSignIn:
            doLogin();
            break;
        case kSlideSignOut:
            doPlusBtn_visible(false, false);
            doLogout();
            ex_cLogin = 0;
            refreshSignInButtons();
            break;
        case kSlideClose:
            Slide_Action(kPanelWidth);
            break;
        default:
            break;
    }
}

void LobbySlidePanel::Slide_Action(float dx) {
    m_sSlideState = kSlideMoving;
    m_menu->setEnabled(false);
    m_panel->runAction(
        engine::Sequence::create(engine::MoveBy::create(0.4, {dx, 0.0f}), engine::DelayTime::create(0.1),
                                 engine::CallFunc::create([this] { Callback_SlideMove_Done(); })));
}

void LobbySlidePanel::Callback_SlideMove_Done() {
    m_fTouchStartX = -1.0f;
    if (m_panel->position().x - kPanelWidth / 2 >= kScreenWidth) {
        m_sSlideState = kSlideClosed;
        m_lobby.popups().dimLayer()->setVisible(false);
        m_panel->setPosition(kClosedX, 640);
        m_lobby.bars().setEnabled(true);
    } else {
        m_sSlideState = kSlideOpen;
        m_menu->setEnabled(true);
        if (ex_cLogin == 1) {
            doPlusBtn_visible(false, false);
        }
    }
    enableTouches();
}

bool LobbySlidePanel::onTouchBegan(const engine::Touch& touch) {
    if (ex_cPopupType != kPopupNone || m_lobby.hasLeft()) {
        return false;
    }
    // Only the open panel listens: the rest of the lobby is its menus.
    if (m_sSlideState != kSlideOpen || m_panel->position().x + kPanelWidth / 2 > kScreenWidth) {
        return false;
    }
    m_fTouchStartX = touch.location.x;
    return true;
}

void LobbySlidePanel::onTouchEnded(const engine::Touch& touch) {
    if (m_sSlideState != kSlideOpen || m_fTouchStartX < 0.0f) {
        return;
    }
    const float x = touch.location.x;
    // A swipe to the right, or a tap on the strip of lobby left of the panel, closes it.
    if (x - m_fTouchStartX > 120.0f || (x > 0.0f && x < kScreenWidth - kPanelWidth)) {
        m_touchListener->setEnabled(false);
        Slide_Action(kPanelWidth);
    }
}
