#include "screens/FinishPopup.h"

#include "app/Localisation.h"
#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "host/HostCalls.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"

namespace {

constexpr float kQuestionFontSize = 24.0f;

}  // namespace

bool isMoreGamesListReady() { return false; }

std::unique_ptr<FinishPopup> FinishPopup::create(FinishPopupDelegate* delegate, MoreGamesLink moreGames) {
    auto popup = std::make_unique<FinishPopup>();
    if (!popup->init(delegate, std::move(moreGames))) {
        return nullptr;
    }
    return popup;
}

bool FinishPopup::init(FinishPopupDelegate* delegate, MoreGamesLink moreGames) {
    m_delegate = delegate;
    m_moreGames = std::move(moreGames);
    if (!m_moreGames.isListReady) {
        m_moreGames.isListReady = isMoreGamesListReady;
    }
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();

    auto panel = engine::Sprite::create("common/Popup.webp");
    panel->setPosition(frame.centreX(), top - 900);
    m_panel = addChild(std::move(panel), kZPopup);

    auto text = engine::Label::createWithSystemFont(languageMessage(kMessageQuitQuestion), "Arial",
                                                    kQuestionFontSize);
    text->setPosition(frame.centreX(), top - 788);
    fitLabelToBox(*text, kPopupTextBox);
    m_text = addChild(std::move(text), kZPopupText);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    m_yesButton = menu->addItem(createPopupButton("common/Yes.webp", kTagYes, {frame.ox + 590, top - 1060}),
                                0, kTagYes);
    m_noButton =
        menu->addItem(createPopupButton("common/No.webp", kTagNo, {frame.ox + 128, top - 1060}), 0, kTagNo);
    m_moreButton = menu->addItem(
        createPopupButton("common/More.webp", kTagMore, {frame.centreX(), top - 1060}), 0, kTagMore);
    menu->setCallback([this](engine::MenuItemImage* button) { Callback_FinishMenu_Touched(button); });
    m_menu = addChild(std::move(menu), kZPopup);

    takeTouchesBelow(*this);
    playEffect("sound/popup.ogg");
    return true;
}

void FinishPopup::FinishPopupClose() {
    if (m_delegate) {
        m_delegate->FinishPopupClose(this);
    }
}

void FinishPopup::Callback_FinishMenu_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagYes:
            quitGame();
            break;
        case kTagNo:
            FinishPopupClose();
            break;
        case kTagMore:
            showMoreGames();
            break;
        default:
            break;
    }
}

void FinishPopup::quitGame() {
    stopBackgroundMusic();
    releaseAllEffect();
    if (engine::Director* director = engine::Director::current()) {
        director->requestQuit();
    }
}

void FinishPopup::showMoreGames() {
    if (!m_moreGames.isListReady() || !m_moreGames.open) {
        doHomepageCall();
        return;
    }
    // The host takes the popup down and restores itself first; leaving for another screen with
    // the popup still up would skip that and leave the popup flag set for the next screen.
    const std::function<void()> open = m_moreGames.open;
    FinishPopupClose();
    open();
}
