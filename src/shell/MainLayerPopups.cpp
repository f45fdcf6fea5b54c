// The lobby's popups: opening them, their reports, and the back key that closes them.
#include <cstdint>

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "host/HostCalls.h"
#include "screens/EventPopup.h"
#include "screens/FinishPopup.h"
#include "screens/MessagePopup.h"
#include "screens/OptionPopup.h"
#include "shell/MainLayer.h"
#include "ui/Popup.h"

namespace {

constexpr int kMessageFontLarge = 48;
constexpr int kMessageFontSmall = 24;
constexpr int kScreenWidth = 720;
constexpr float kPanelHalfWidth = 255.0f;
// The store page the rating request's Yes opens: this game's own.
constexpr const char* kOwnPackage = "com.norvela.zentavo";
// Hands played and rating stage once the player has rated, or declined twice.
constexpr std::int8_t kRatingDoneHands = 100;
constexpr std::int8_t kRatingStageDone = 2;
constexpr std::int8_t kRatingStageDeclinedOnce = 1;

}  // namespace

void MainLayer::Popup_Visible(int type, int a, int b) {
    ex_cPopupType = static_cast<std::int8_t>(type);
    setLobbyMenusEnabled(false);
    m_dim->setVisible(true);
    switch (type) {
        case kPopupQuit:
            doMiddleAdOn();
            openQuitPopup();
            break;
        case kPopupShop:
            openShopBoard();
            break;
        case kPopupOptions:
            openOptionsPopup();
            break;
        case kPopupFreeChips:
            doMiddleAdOn();
            openMessagePopup(type, a, b, kMessageFontLarge);
            break;
        case kPopupBuyIn:
            ++ex_nBuyinViewCount;
            openMessagePopup(type, a, b, kMessageFontLarge);
            break;
        case kPopupRating:
            openMessagePopup(type, a, b, kMessageFontSmall);
            break;
        case kPopupOffer:
            openOffer();
            break;
        default:
            break;
    }
}

void MainLayer::openQuitPopup() {
    MoreGamesLink more;
    more.isListReady = [this] { return m_services.moreGamesReady && m_services.moreGamesReady(); };
    if (m_services.openMoreGames) {
        // The popup reports its close first, so the lobby is restored before it leaves.
        more.open = [this] { leaveFor(m_services.openMoreGames); };
    }
    std::unique_ptr<FinishPopup> popup = FinishPopup::create(this, std::move(more));
    if (popup == nullptr) {
        ex_cPopupType = kPopupNone;
        Popup_Disable();
        return;
    }
    m_pFinishPopup = addChild(std::move(popup), kZPopup);
    m_bQuitOpen = 1;
}

void MainLayer::openOptionsPopup() {
    PrivacyLink privacy;
    privacy.shown = m_services.privacyAgreed && m_services.privacyAgreed() && m_services.openPrivacy;
    if (privacy.shown) {
        // The popup and the lobby go with the old screen; nothing may stay recorded as open for
        // the screens that follow.
        privacy.open = [this] {
            ex_cPopupType = kPopupNone;
            leaveFor(m_services.openPrivacy);
        };
    }
    std::unique_ptr<OptionPopup> popup = OptionPopup::create(this, std::move(privacy));
    if (popup == nullptr) {
        ex_cPopupType = kPopupNone;
        Popup_Disable();
        return;
    }
    m_pOptionPopup = addChild(std::move(popup), kZPopup);
    m_bOptionsOpen = 1;
}

void MainLayer::openOffer() {
    std::unique_ptr<EventPopup> popup = EventPopup::create(this);
    if (popup == nullptr) {
        ex_cPopupType = kPopupNone;
        Popup_Disable();
        return;
    }
    m_pEventPopup = addChild(std::move(popup), kZPopup);
    m_bOfferOpen = 1;
}

bool MainLayer::takeDownOffer(EventPopup* popup) {
    if (popup == nullptr || popup != m_pEventPopup) {
        return false;
    }
    removePopup(m_pEventPopup);
    m_pEventPopup = nullptr;
    m_bOfferOpen = 0;
    return true;
}

void MainLayer::openMessagePopup(int type, int buttonSet, int message, int fontSize) {
    std::unique_ptr<MessagePopup> popup = MessagePopup::create(this, buttonSet, message, fontSize);
    if (popup == nullptr) {
        ex_cPopupType = kPopupNone;
        Popup_Disable();
        return;
    }
    MessagePopup* shown = addChild(std::move(popup), kZPopup);
    switch (type) {
        case kPopupFreeChips:
            m_pFreeChipsPopup = shown;
            m_bFreeChipsOpen = 1;
            break;
        case kPopupBuyIn:
            m_pBuyInPopup = shown;
            m_bBuyInOpen = 1;
            break;
        default:
            m_pRatingPopup = shown;
            m_bRatingOpen = 1;
            break;
    }
}

void MainLayer::removePopup(engine::Node* popup) { removeChild(popup, true); }

void MainLayer::Popup_Disable() {
    if (m_bShopOpen != 0 || m_bTableSettingOpen != 0 || m_bQuitOpen != 0 || m_bOptionsOpen != 0 ||
        m_bFreeChipsOpen != 0 || m_bBuyInOpen != 0 || m_bRatingOpen != 0 || m_bOfferOpen != 0 ||
        m_bCrossOpen != 0) {
        return;
    }
    m_dim->setVisible(false);
    setLobbyMenusEnabled(true);
    if (m_touchListener != nullptr) {
        m_touchListener->setEnabled(true);
    }
}

// ---- reports ----

void MainLayer::OptionPopupClose(OptionPopup* popup) {
    if (popup == nullptr || popup != m_pOptionPopup) {
        return;  // not ours: the options the lobby shows stay open
    }
    removePopup(m_pOptionPopup);
    m_pOptionPopup = nullptr;
    m_bOptionsOpen = 0;
    ex_cPopupType = kPopupNone;
    Popup_Disable();
}

void MainLayer::ShopBuyMoney(ShopPopup* popup) { (void)popup; }

void MainLayer::ShopPopupClose(ShopPopup* popup) { (void)popup; }

void MainLayer::FinishPopupClose(FinishPopup* popup) {
    if (popup == nullptr || popup != m_pFinishPopup) {
        return;  // not ours: the quit question the lobby shows stays, and so do its settings
    }
    removePopup(m_pFinishPopup);
    m_pFinishPopup = nullptr;
    m_bQuitOpen = 0;
    doMiddleAdOff();
    ex_cPopupType = kPopupNone;
    Popup_Disable();
}

void MainLayer::takeDownEntryMessage(MessagePopup* popup) {
    if (popup != nullptr && popup == m_pFreeChipsPopup) {
        removePopup(m_pFreeChipsPopup);
        m_pFreeChipsPopup = nullptr;
        m_bFreeChipsOpen = 0;
    } else if (popup != nullptr && popup == m_pBuyInPopup) {
        // The music stopped for this message. Its flag stays set: the caller opens the board.
        playBackgroundMusic("sound/bgm.ogg");
        removePopup(m_pBuyInPopup);
        m_pBuyInPopup = nullptr;
    }
}

void MainLayer::MessagePopupClose(MessagePopup* popup) {
    takeDownEntryMessage(popup);
    if (m_bBuyInOpen != 0) {
        m_bBuyInOpen = 0;
        ex_cPopupType = kPopupNone;
        openTableBoard();
        return;
    }
    if (m_bFreeChipsOpen != 0) {
        return;
    }
    doMiddleAdOff();
    ex_cPopupType = kPopupNone;
    Popup_Disable();
}

void MainLayer::MessagePopupYes(MessagePopup* popup) {
    takeDownEntryMessage(popup);
    if (popup != nullptr && popup == m_pRatingPopup) {
        removePopup(m_pRatingPopup);
        m_pRatingPopup = nullptr;
        m_bRatingOpen = 0;
        doGameCall(kOwnPackage);
        ex_cInfo[kInfoHandsPlayed] = kRatingDoneHands;
        ex_cInfo[kInfoRatingStage] = kRatingStageDone;
        (void)infoWrite();
    }
    if (m_bBuyInOpen != 0) {
        m_bBuyInOpen = 0;
        ex_cPopupType = kPopupNone;
        // Every second time in a run, for a player who has seen the rating request, the offer
        // comes instead of the board.
        if (ex_cInfo[kInfoRatingStage] > 0 && ex_nBuyinViewCount % 2 == 0) {
            Popup_Visible(kPopupOffer, 1, 0);
        }
        if (m_bOfferOpen == 0) {
            // No offer (or one that could not be built): the board, so the lobby keeps controls.
            openTableBoard();
        }
        return;
    }
    if (m_bFreeChipsOpen != 0 || m_bRatingOpen != 0) {
        return;
    }
    doMiddleAdOff();
    ex_cPopupType = kPopupNone;
    Popup_Disable();
}

void MainLayer::MessagePopupNo(MessagePopup* popup) {
    if (popup != nullptr && popup == m_pRatingPopup) {
        removePopup(m_pRatingPopup);
        m_pRatingPopup = nullptr;
        m_bRatingOpen = 0;
        const int stage = ex_cInfo[kInfoRatingStage];
        if (stage == kRatingStageDeclinedOnce) {
            // The second no is final.
            ex_cInfo[kInfoHandsPlayed] = kRatingDoneHands;
            ex_cInfo[kInfoRatingStage] = kRatingStageDone;
            (void)infoWrite();
        } else if (stage == 0) {
            // Asked again after ten more hands.
            ex_cInfo[kInfoHandsPlayed] = 0;
            ex_cInfo[kInfoRatingStage] = kRatingStageDeclinedOnce;
            (void)infoWrite();
        }
    }
    if (m_bRatingOpen != 0) {
        return;
    }
    doMiddleAdOff();
    ex_cPopupType = kPopupNone;
    Popup_Disable();
}

// The chips of the offer come from the host's news, whether or not the offer is still there.
void MainLayer::EventBuyMoney(EventPopup* popup) {
    if (!takeDownOffer(popup)) {
        return;  // not ours: the offer the lobby shows stays, and so does the lobby's state
    }
    ex_cPopupType = kPopupNone;
    Popup_Disable();
}

void MainLayer::EventPopupClose(EventPopup* popup) {
    if (!takeDownOffer(popup)) {
        return;
    }
    ex_cPopupType = kPopupNone;
    Popup_Disable();
    openTableBoard();
}

// ---- the back key ----

void MainLayer::onLobbyKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_left) {
        return;
    }
    if (m_sSlideState == kSlideOpen) {
        if (ex_cPopupType != kPopupNone) {
            Popup_Disable();
        } else if (m_slidePanel->position().x + kPanelHalfWidth <= static_cast<float>(kScreenWidth)) {
            Slide_Action(510.0f);
        }
        return;
    }
    // In a fixed order; a popup is closed as its own button would close it.
    if (m_bCrossOpen != 0) {
        (void)CheckPopupProcess();
    } else if (m_bRatingOpen != 0) {
        m_pRatingPopup->MessagePopupNo();
    } else if (m_bOptionsOpen != 0) {
        m_pOptionPopup->back();
    } else if (m_bShopOpen != 0) {
        ShopPopupClose();
    } else if (m_pEventPopup != nullptr) {
        // Known by the popup held, so the offer never outlives its flag with a live Buy.
        m_pEventPopup->EventPopupClose();
    } else if (m_bFreeChipsOpen != 0) {
        doMiddleAdOff();
        m_pFreeChipsPopup->MessagePopupYes();
    } else if (m_bBuyInOpen != 0 && m_pBuyInPopup != nullptr) {
        m_pBuyInPopup->MessagePopupYes();
    } else if (m_bQuitOpen != 0) {
        doMiddleAdOff();
        m_pFinishPopup->FinishPopupClose();
    } else if (m_bTableSettingOpen != 0) {
        closeTableBoard();
    } else if (m_sSlideState == kSlideMoving) {
        // The panel finishes its move first.
    } else {
        Popup_Visible(kPopupQuit, 1, 0);
    }
}
