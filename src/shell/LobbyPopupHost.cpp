#include "shell/LobbyPopupHost.h"

#include <cstdint>
#include <memory>

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Sprite.h"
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
// The store page the rating request's Yes opens: this game's own.
constexpr const char* kOwnPackage = "com.norvela.zentavo";
// Hands played and rating stage once the player has rated, or declined twice.
constexpr std::int8_t kRatingDoneHands = 100;
constexpr std::int8_t kRatingStageDone = 2;
constexpr std::int8_t kRatingStageDeclinedOnce = 1;

}  // namespace

void LobbyPopupHost::buildBackdrop(engine::Node& lobby) {
    m_dim = lobby.addChild(createPopupBackdrop(), kZPopupBackdrop);
}

void LobbyPopupHost::open(int type, int a, int b) {
    switch (type) {
        case kPopupQuit:
            doMiddleAdOn();
            openQuitPopup();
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

void LobbyPopupHost::showEntryMessages() {
    if (ex_bFreeCharge != 0) {
        ex_bFreeCharge = 0;
        m_lobby.Popup_Visible(kPopupFreeChips, 3, 4);
        return;
    }
    const int stage = ex_cInfo[kInfoRatingStage];
    const int hands = ex_cInfo[kInfoHandsPlayed];
    if ((stage == 1 && hands >= 10) || (stage == 0 && hands >= 3)) {
        m_lobby.Popup_Visible(kPopupRating, 2, 7);
    }
    if (ex_bTableSetting != 0) {
        // The message comes in silence; its Ok starts the music again.
        stopBackgroundMusic();
        ex_bTableSetting = 0;
        // One message at a time: behind the rating request it waits for the answer.
        m_buyIn.waiting = m_rating.open != 0;
        if (!m_buyIn.waiting) {
            m_lobby.Popup_Visible(kPopupBuyIn, 3, 6);
        }
    }
}

bool LobbyPopupHost::openWaitingBuyIn() {
    if (!m_buyIn.waiting) {
        return false;
    }
    m_buyIn.waiting = false;
    m_lobby.Popup_Visible(kPopupBuyIn, 3, 6);
    return true;
}

bool LobbyPopupHost::anyOpen() const {
    return m_buyIn.waiting || m_quit.open != 0 || m_options.open != 0 || m_freeChips.open != 0 ||
           m_buyIn.open != 0 || m_rating.open != 0 || m_offer.open != 0;
}

bool LobbyPopupHost::isOpen(PopupKind kind) const {
    switch (kind) {
        case kPopupQuit:
            return m_quit.open != 0;
        case kPopupOptions:
            return m_options.open != 0;
        case kPopupFreeChips:
            return m_freeChips.open != 0;
        case kPopupBuyIn:
            return m_buyIn.open != 0;
        case kPopupRating:
            return m_rating.open != 0;
        case kPopupOffer:
            return m_offer.open != 0;
        default:
            return false;
    }
}

void LobbyPopupHost::restoreLobby() {
    ex_cPopupType = kPopupNone;
    m_lobby.Popup_Disable();
}

template <class P>
void LobbyPopupHost::hold(HeldPopup<P>& held, std::unique_ptr<P> popup) {
    if (popup == nullptr) {
        // Nothing could be built: nothing stays recorded as open.
        restoreLobby();
        return;
    }
    held.popup = m_lobby.addChild(std::move(popup), kZPopup);
    held.open = 1;
}

void LobbyPopupHost::openQuitPopup() {
    const LobbyServices& services = m_lobby.exits().services();
    MoreGamesLink more;
    more.isListReady = [this] {
        const LobbyServices& hooks = m_lobby.exits().services();
        return hooks.moreGamesReady && hooks.moreGamesReady();
    };
    if (services.openMoreGames) {
        // The popup reports its close first, so the lobby is restored before it leaves.
        more.open = [this] { m_lobby.exits().leaveFor(m_lobby.exits().services().openMoreGames); };
    }
    hold(m_quit, FinishPopup::create(&m_lobby, std::move(more)));
}

void LobbyPopupHost::openOptionsPopup() {
    const LobbyServices& services = m_lobby.exits().services();
    PrivacyLink privacy;
    privacy.shown = services.privacyAgreed && services.privacyAgreed() && services.openPrivacy;
    if (privacy.shown) {
        // The popup and the lobby go with the old screen; nothing may stay recorded as open for
        // the screens that follow.
        privacy.open = [this] {
            ex_cPopupType = kPopupNone;
            m_lobby.exits().leaveFor(m_lobby.exits().services().openPrivacy);
        };
    }
    hold(m_options, OptionPopup::create(&m_lobby, std::move(privacy)));
}

void LobbyPopupHost::openOffer() { hold(m_offer, EventPopup::create(&m_lobby)); }

bool LobbyPopupHost::takeDownOffer(EventPopup* popup) {
    if (popup == nullptr || popup != m_offer.popup) {
        return false;
    }
    removePopup(m_offer.popup);
    m_offer.popup = nullptr;
    m_offer.open = 0;
    return true;
}

void LobbyPopupHost::openMessagePopup(int type, int buttonSet, int message, int fontSize) {
    HeldPopup<MessagePopup>& held = type == kPopupFreeChips ? m_freeChips
                                    : type == kPopupBuyIn   ? m_buyIn
                                                            : m_rating;
    hold(held, MessagePopup::create(&m_lobby, buttonSet, message, fontSize));
}

void LobbyPopupHost::removePopup(engine::Node* popup) { m_lobby.removeChild(popup, true); }

// ---- reports ----

void LobbyPopupHost::OptionPopupClose(OptionPopup* popup) {
    if (popup == nullptr || popup != m_options.popup) {
        return;  // not ours: the options the lobby shows stay open
    }
    removePopup(m_options.popup);
    m_options.popup = nullptr;
    m_options.open = 0;
    restoreLobby();
}

void LobbyPopupHost::FinishPopupClose(FinishPopup* popup) {
    if (popup == nullptr || popup != m_quit.popup) {
        return;  // not ours: the quit question the lobby shows stays, and so do its settings
    }
    removePopup(m_quit.popup);
    m_quit.popup = nullptr;
    m_quit.open = 0;
    doMiddleAdOff();
    restoreLobby();
}

void LobbyPopupHost::takeDownEntryMessage(MessagePopup* popup) {
    if (popup != nullptr && popup == m_freeChips.popup) {
        removePopup(m_freeChips.popup);
        m_freeChips.popup = nullptr;
        m_freeChips.open = 0;
    } else if (popup != nullptr && popup == m_buyIn.popup) {
        // The music stopped for this message. Its flag stays set: the caller opens the board.
        playBackgroundMusic("sound/bgm.ogg");
        removePopup(m_buyIn.popup);
        m_buyIn.popup = nullptr;
    }
}

void LobbyPopupHost::MessagePopupClose(MessagePopup* popup) {
    takeDownEntryMessage(popup);
    if (m_buyIn.open != 0) {
        m_buyIn.open = 0;
        ex_cPopupType = kPopupNone;
        m_lobby.board().open();
        return;
    }
    if (m_freeChips.open != 0) {
        return;
    }
    doMiddleAdOff();
    restoreLobby();
}

void LobbyPopupHost::MessagePopupYes(MessagePopup* popup) {
    takeDownEntryMessage(popup);
    if (popup != nullptr && popup == m_rating.popup) {
        removePopup(m_rating.popup);
        m_rating.popup = nullptr;
        m_rating.open = 0;
        doGameCall(kOwnPackage);
        ex_cInfo[kInfoHandsPlayed] = kRatingDoneHands;
        ex_cInfo[kInfoRatingStage] = kRatingStageDone;
        (void)infoWrite();
        if (openWaitingBuyIn()) {
            return;
        }
    }
    if (m_buyIn.open != 0) {
        m_buyIn.open = 0;
        ex_cPopupType = kPopupNone;
        // Every second time in a run, for a player who has seen the rating request, the offer
        // comes instead of the board.
        if (ex_cInfo[kInfoRatingStage] > 0 && ex_nBuyinViewCount % 2 == 0) {
            m_lobby.Popup_Visible(kPopupOffer, 1, 0);
        }
        if (m_offer.open == 0) {
            // No offer (or one that could not be built): the board, so the lobby keeps controls.
            m_lobby.board().open();
        }
        return;
    }
    if (m_freeChips.open != 0 || m_rating.open != 0) {
        return;
    }
    doMiddleAdOff();
    restoreLobby();
}

void LobbyPopupHost::MessagePopupNo(MessagePopup* popup) {
    if (popup != nullptr && popup == m_rating.popup) {
        removePopup(m_rating.popup);
        m_rating.popup = nullptr;
        m_rating.open = 0;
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
        if (openWaitingBuyIn()) {
            return;
        }
    }
    if (m_rating.open != 0) {
        return;
    }
    doMiddleAdOff();
    restoreLobby();
}

// The chips of the offer come from the host's news, whether or not the offer is still there.
void LobbyPopupHost::EventBuyMoney(EventPopup* popup) {
    if (!takeDownOffer(popup)) {
        return;  // not ours: the offer the lobby shows stays, and so does the lobby's state
    }
    restoreLobby();
}

void LobbyPopupHost::EventPopupClose(EventPopup* popup) {
    if (!takeDownOffer(popup)) {
        return;
    }
    restoreLobby();
    m_lobby.board().open();
}
