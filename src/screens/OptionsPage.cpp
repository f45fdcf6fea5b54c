#include "screens/OptionsPage.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Version.h"
#include "app/AidTexts.h"
#include "app/PlayerState.h"
#include "app/ScreenWordTexts.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/OptionPopup.h"
#include "ui/Popup.h"
#include "ui/QuestionPopup.h"

namespace {

// The word in the player's language with its %s replaced by the value.
std::string withValue(ScreenWord word, const std::string& value) {
    std::string text = screenWord(word);
    if (const auto at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

constexpr float kUserIdFontSize = 22.0f;
constexpr float kVersionFontSize = 24.0f;
constexpr float kAidsFontSize = 32.0f;
// The more-settings picture's face right of its own icon (picture coordinates, y up).
constexpr engine::Rect kAidsCaptionFace{96.0f, 0.0f, 428.0f, 92.0f};
// More settings in the header, with privacy shown: between the title's end and the Close button.
constexpr float kAidsInHeaderX = 425.0f;
constexpr float kAidsInHeaderScale = 0.58f;
// The player id's node part, the last group of twelve hex digits of the 8-4-4-4-12 form.
constexpr int kUserIdOffset = 24;

}  // namespace

// At most the twelve digits, however the id buffer was filled.
std::string optionsPlayerId() {
    if (ex_szUuid[0] == 0) {
        return {};
    }
    const char* part = ex_szUuid + kUserIdOffset;
    return {part, strnlen(part, 12)};
}

void OptionsPage::build(engine::Node& popup, bool privacyShown, const Handler& onPress) {
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    const float cx = frame.centreX();

    auto board = engine::Sprite::create("common/Board.webp");
    board->setPosition(cx, frame.centreY() - 70);
    m_board = popup.addChild(std::move(board), kZPopup);
    auto list = engine::Sprite::create("common/List.webp");
    list->setPosition(cx, frame.centreY() - 110);
    m_list = popup.addChild(std::move(list), kZPopup);
    auto title = engine::Sprite::create("option/Option.webp");
    title->setPosition(frame.ox + 142, top - 300);
    m_title = popup.addChild(std::move(title), kZPopup);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto close = engine::MenuItemImage::create("common/Close00.webp", "common/Close01.webp");
    close->setPosition(frame.ox + 620, top - 300);
    m_close = menu->addItem(std::move(close), 0, OptionPopup::kTagClose);
    m_soundOn =
        menu->addItem(createPopupButton("option/SoundOn.webp", OptionPopup::kTagSoundOn, {cx, top - 430}), 0,
                      OptionPopup::kTagSoundOn);
    m_soundOff =
        menu->addItem(createPopupButton("option/SoundOff.webp", OptionPopup::kTagSoundOff, {cx, top - 430}),
                      0, OptionPopup::kTagSoundOff);
    m_review =
        menu->addItem(createPopupButton("option/Review.webp", OptionPopup::kTagReview, {cx, top - 544}), 0,
                      OptionPopup::kTagReview);
    m_facebook =
        menu->addItem(createPopupButton("option/Facebook.webp", OptionPopup::kTagSocial, {cx, top - 654}), 0,
                      OptionPopup::kTagSocial);
    m_youtube =
        menu->addItem(createPopupButton("option/Youtube.webp", OptionPopup::kTagSocial, {cx, top - 654}), 0,
                      OptionPopup::kTagSocial);
    m_rules =
        menu->addItem(createPopupButton("option/OptionRules.webp", OptionPopup::kTagRules, {cx, top - 764}),
                      0, OptionPopup::kTagRules);
    m_userIdButton =
        menu->addItem(createPopupButton("option/UUID.webp", OptionPopup::kTagUserId, {cx, top - 874}), 0,
                      OptionPopup::kTagUserId);
    if (privacyShown) {
        m_privacy =
            menu->addItem(createPopupButton("option/GDPR.webp", OptionPopup::kTagPrivacy, {cx, top - 984}), 0,
                          OptionPopup::kTagPrivacy);
    }
    // More settings below the last row, in the privacy row's place; with privacy shown every row
    // keeps its place and more settings goes, smaller, into the header between title and Close.
    const engine::Vec2 aidsAt = m_privacy != nullptr ? engine::Vec2{frame.ox + kAidsInHeaderX, top - 300}
                                                     : engine::Vec2{cx, top - 984};
    m_aids = menu->addItem(createPopupButton("option/Aids.webp", OptionPopup::kTagAids, aidsAt), 0,
                           OptionPopup::kTagAids);
    if (m_privacy != nullptr) {
        m_aids->setScale(kAidsInHeaderScale);
    }
    m_aidsCaption = captionButton(m_aids, aidText(AidText::MoreSettings), kAidsFontSize, kAidsCaptionFace);
    menu->setCallback([onPress](engine::MenuItemImage* button) { onPress(button); });
    m_menu = popup.addChild(std::move(menu), kZPopup);

    if (ex_szUuid[0] != 0) {
        auto userId = engine::Label::createWithTTF(withValue(ScreenWord::UserId, optionsPlayerId()),
                                                   "fonts/arial.ttf", kUserIdFontSize);
        userId->setPosition(cx + 43, m_userIdButton->position().y);
        m_userId = popup.addChild(std::move(userId), kZPopupText);
    }
    auto version = engine::Label::createWithTTF(withValue(ScreenWord::Version, kZentavoVersion),
                                                "fonts/arial.ttf", kVersionFontSize);
    version->setPosition(cx, top - 1106);
    m_version = popup.addChild(std::move(version), kZPopupText);
}

void OptionsPage::showSoundButtons() {
    const bool on = ex_cInfo[kInfoSound] == 1;
    m_soundOn->setVisible(on);
    m_soundOff->setVisible(!on);
}

void OptionsPage::showSocialButton(bool youtube) {
    m_youtube->setVisible(youtube);
    m_youtube->setEnabled(youtube);
    m_facebook->setVisible(!youtube);
    m_facebook->setEnabled(!youtube);
}

void OptionsPage::setShown(bool shown) {
    for (engine::Node* node : {static_cast<engine::Node*>(m_board), static_cast<engine::Node*>(m_list),
                               static_cast<engine::Node*>(m_title), static_cast<engine::Node*>(m_menu),
                               static_cast<engine::Node*>(m_userId), static_cast<engine::Node*>(m_version)}) {
        if (node != nullptr) {
            node->setVisible(shown);
        }
    }
    m_menu->setEnabled(shown);
}
