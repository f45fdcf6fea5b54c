#include "screens/OptionPopup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/AidTexts.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "host/HostCalls.h"
#include "screens/AidsPanel.h"
#include "ui/Popup.h"
#include "ui/QuestionPopup.h"

namespace {

// The store page of this game, for the review.
constexpr const char* kOwnPackage = "com.norvela.zentavo";
constexpr const char* kVersionText = "ver : 20190501";
constexpr float kUserIdFontSize = 22.0f;
constexpr float kVersionFontSize = 24.0f;
constexpr float kAidsFontSize = 32.0f;
// The player id's node part, the last group of twelve hex digits of the 8-4-4-4-12 form.
constexpr int kUserIdOffset = 24;

// At most the twelve digits, however the id buffer was filled; empty when there is no id.
std::string playerIdPart() {
    if (ex_szUuid[0] == 0) {
        return {};
    }
    const char* part = ex_szUuid + kUserIdOffset;
    return {part, strnlen(part, 12)};
}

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
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    const float cx = frame.centreX();

    auto board = engine::Sprite::create("common/Board.webp");
    board->setPosition(cx, frame.centreY() - 70);
    m_board = addChild(std::move(board), kZPopup);
    auto list = engine::Sprite::create("common/List.webp");
    list->setPosition(cx, frame.centreY() - 110);
    m_list = addChild(std::move(list), kZPopup);
    auto title = engine::Sprite::create("option/Option.webp");
    title->setPosition(frame.ox + 142, top - 300);
    m_title = addChild(std::move(title), kZPopup);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto close = engine::MenuItemImage::create("common/Close00.webp", "common/Close01.webp");
    close->setPosition(frame.ox + 620, top - 300);
    m_close = menu->addItem(std::move(close), 0, kTagClose);
    m_soundOn =
        menu->addItem(createPopupButton("option/SoundOn.webp", kTagSoundOn, {cx, top - 430}), 0, kTagSoundOn);
    m_soundOff = menu->addItem(createPopupButton("option/SoundOff.webp", kTagSoundOff, {cx, top - 430}), 0,
                               kTagSoundOff);
    m_review =
        menu->addItem(createPopupButton("option/Review.webp", kTagReview, {cx, top - 544}), 0, kTagReview);
    m_facebook =
        menu->addItem(createPopupButton("option/Facebook.webp", kTagSocial, {cx, top - 654}), 0, kTagSocial);
    m_youtube =
        menu->addItem(createPopupButton("option/Youtube.webp", kTagSocial, {cx, top - 654}), 0, kTagSocial);
    m_rules =
        menu->addItem(createPopupButton("option/OptionRules.webp", kTagRules, {cx, top - 764}), 0, kTagRules);
    m_userIdButton =
        menu->addItem(createPopupButton("option/UUID.webp", kTagUserId, {cx, top - 874}), 0, kTagUserId);
    if (m_privacyLink.shown) {
        m_privacy = menu->addItem(createPopupButton("option/GDPR.webp", kTagPrivacy, {cx, top - 984}), 0,
                                  kTagPrivacy);
    }
    // More settings below the last row: the privacy row's place, or, with privacy shown, the
    // rows close up a little so that it still clears the version line.
    m_aids = menu->addItem(createPopupButton("option/Aids.webp", kTagAids, {cx, top - 984}), 0, kTagAids);
    if (m_privacy != nullptr) {
        constexpr float kFirstRow = 416.0f;
        constexpr float kRowStep = 102.0f;
        engine::MenuItemImage* rows[] = {m_soundOn,      m_review,  m_facebook, m_rules,
                                         m_userIdButton, m_privacy, m_aids};
        int row = 0;
        for (engine::MenuItemImage* button : rows) {
            button->setPositionY(top - (kFirstRow + kRowStep * static_cast<float>(row)));
            if (button == m_soundOn) {
                m_soundOff->setPositionY(button->position().y);
            } else if (button == m_facebook) {
                m_youtube->setPositionY(button->position().y);
            }
            ++row;
        }
    }
    m_aidsCaption = captionButton(m_aids, aidText(AidText::MoreSettings), kAidsFontSize);
    menu->setCallback([this](engine::MenuItemImage* button) { Callback_OptionMenu_Touched(button); });
    m_menu = addChild(std::move(menu), kZPopup);

    if (ex_szUuid[0] != 0) {
        char text[48];
        std::snprintf(text, sizeof text, "User Id: %s", playerIdPart().c_str());
        auto userId = engine::Label::createWithTTF(text, "fonts/arial.ttf", kUserIdFontSize);
        userId->setPosition(cx + 43, m_userIdButton->position().y);
        m_userId = addChild(std::move(userId), kZPopupText);
    }
    auto version = engine::Label::createWithTTF(kVersionText, "fonts/arial.ttf", kVersionFontSize);
    version->setPosition(cx, top - 1106);
    m_version = addChild(std::move(version), kZPopupText);

    showSocialButton(ex_bYouTubeShow != 0);
    showSoundButtons();
    playEffect("sound/popup.ogg");
    return true;
}

void OptionPopup::onEnter() {
    engine::Layer::onEnter();
    showSoundButtons();
}

void OptionPopup::showSoundButtons() {
    const bool on = ex_cInfo[kInfoSound] == 1;
    m_soundOn->setVisible(on);
    m_soundOff->setVisible(!on);
}

void OptionPopup::showSocialButton(bool youtube) {
    m_youtube->setVisible(youtube);
    m_youtube->setEnabled(youtube);
    m_facebook->setVisible(!youtube);
    m_facebook->setEnabled(!youtube);
}

void OptionPopup::setSound(bool on) {
    ex_cInfo[kInfoSound] = on ? 1 : 0;
    showSoundButtons();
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

void OptionPopup::showFirstPage(bool shown) {
    for (engine::Node* node : {static_cast<engine::Node*>(m_board), static_cast<engine::Node*>(m_list),
                               static_cast<engine::Node*>(m_title), static_cast<engine::Node*>(m_menu),
                               static_cast<engine::Node*>(m_userId), static_cast<engine::Node*>(m_version)}) {
        if (node != nullptr) {
            node->setVisible(shown);
        }
    }
    m_menu->setEnabled(shown);
}

void OptionPopup::openAidsPanel() {
    if (m_aidsPanel != nullptr) {
        return;
    }
    std::unique_ptr<AidsPanel> panel = AidsPanel::create([this] { (void)closeAidsPanel(); });
    if (panel == nullptr) {
        return;
    }
    showFirstPage(false);
    m_aidsPanel = addChild(std::move(panel), kZPopup);
}

bool OptionPopup::closeAidsPanel() {
    if (m_aidsPanel == nullptr) {
        return false;
    }
    removeChild(m_aidsPanel);
    m_aidsPanel = nullptr;
    showFirstPage(true);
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
            if (button == m_youtube) {
                ex_bYouTubeShow = 0;
                doYoutubeNorvela();
                showSocialButton(false);
            } else {
                ex_bYouTubeShow = 1;
                doFacebookNorvela();
                showSocialButton(true);
            }
            break;
        case kTagRules:
            doHoldemRules(rulePageForLanguage(ex_cLanguage));
            break;
        case kTagUserId:
            // The host gets the id first: the close that follows removes this popup.
            doReward(playerIdPart().c_str());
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
