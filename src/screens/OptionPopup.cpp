#include "screens/OptionPopup.h"

#include <string>

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "host/HostCalls.h"
#include "screens/AidsPanel.h"
#include "ui/Popup.h"

namespace {

// The store page of this game, for the review.
constexpr const char* kOwnPackage = "com.norvela.zentavo";

}  // namespace

std::unique_ptr<OptionPopup> OptionPopup::create(OptionPopupDelegate* delegate, PrivacyLink privacy) {
    auto popup = std::make_unique<OptionPopup>();
    if (!popup->init(delegate, std::move(privacy))) {
        return nullptr;
    }
    return popup;
}

bool OptionPopup::init(OptionPopupDelegate* delegate, PrivacyLink privacy) {
    m_delegate = delegate;
    m_privacyLink = std::move(privacy);
    m_page.build(*this, m_privacyLink.shown,
                 [this](engine::MenuItemImage* button) { Callback_OptionMenu_Touched(button); });
    m_page.showSocialButton(ex_bYouTubeShow != 0);
    m_page.showSoundButtons();
    takeTouchesBelow(*this);
    playEffect("sound/popup.ogg");
    return true;
}

void OptionPopup::onEnter() {
    engine::Layer::onEnter();
    m_page.showSoundButtons();
}

void OptionPopup::setSound(bool on) {
    ex_cInfo[kInfoSound] = on ? 1 : 0;
    m_page.showSoundButtons();
    if (!infoWrite()) {
        // Heard or silent for this run all the same; the next start finds the old setting.
        engine::logLine("options: the sound setting could not be saved");
    }
    if (on) {
        playBackgroundMusic("sound/bgm.ogg");
    } else {
        stopBackgroundMusic();
    }
}

void OptionPopup::openAidsPanel() {
    if (m_aidsPanel != nullptr) {
        return;
    }
    std::unique_ptr<AidsPanel> panel = AidsPanel::create([this] { (void)closeAidsPanel(); });
    if (panel == nullptr) {
        return;
    }
    m_page.setShown(false);
    m_aidsPanel = addChild(std::move(panel), kZPopup);
}

bool OptionPopup::closeAidsPanel() {
    if (m_aidsPanel == nullptr) {
        return false;
    }
    removeChild(m_aidsPanel);
    m_aidsPanel = nullptr;
    m_page.setShown(true);
    return true;
}

void OptionPopup::back() {
    if (!closeAidsPanel()) {
        OptionPopupClose();
    }
}

void OptionPopup::OptionPopupClose() {
    if (m_delegate != nullptr) {
        m_delegate->OptionPopupClose(this);
    }
}

void OptionPopup::Callback_OptionMenu_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagClose:
            OptionPopupClose();
            break;
        case kTagSoundOn:
            setSound(false);
            break;
        case kTagSoundOff:
            setSound(true);
            break;
        case kTagReview:
            doGameCall(kOwnPackage);
            break;
        case kTagSocial:
            // The page shown opens, and the other one takes its place for the next press.
            if (button == m_page.youtubeButton()) {
                ex_bYouTubeShow = 0;
                doYoutubeNorvela();
                m_page.showSocialButton(false);
            } else {
                ex_bYouTubeShow = 1;
                doFacebookNorvela();
                m_page.showSocialButton(true);
            }
            break;
        case kTagRules:
            doHoldemRules(rulePageForLanguage(ex_cLanguage));
            break;
        case kTagUserId:
            // The host gets the id first: the close that follows removes this popup.
            doReward(optionsPlayerId().c_str());
            OptionPopupClose();
            break;
        case kTagAids:
            openAidsPanel();
            break;
        case kTagPrivacy:
            if (m_privacyLink.open) {
                const std::function<void()> open = m_privacyLink.open;
                open();
            }
            break;
        default:
            break;
    }
}
