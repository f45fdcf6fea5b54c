#include "screens/MessagePopup.h"

#include <vector>

#include "app/Localisation.h"
#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"

std::unique_ptr<MessagePopup> MessagePopup::create(MessagePopupDelegate* delegate, int buttonSet, int message,
                                                   int fontSize) {
    return createWithText(delegate, buttonSet, languageMessage(message), fontSize);
}

std::unique_ptr<MessagePopup> MessagePopup::createWithText(MessagePopupDelegate* delegate, int buttonSet,
                                                           const std::string& text, int fontSize) {
    auto popup = std::make_unique<MessagePopup>();
    if (!popup->init(delegate, buttonSet, text, fontSize)) {
        return nullptr;
    }
    return popup;
}

bool MessagePopup::init(MessagePopupDelegate* delegate, int buttonSet, const std::string& message,
                        int fontSize) {
    if (fontSize <= 0) {
        return false;
    }
    m_delegate = delegate;
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();

    auto panel = engine::Sprite::create("common/Popup.webp");
    panel->setPosition(frame.centreX(), top - 900);
    m_panel = addChild(std::move(panel), kZPopup);

    auto text = engine::Label::createWithSystemFont(message, "Arial", static_cast<float>(fontSize));
    text->setAlignment(engine::TextAlign::Left);
    text->setPosition(frame.centreX(), top - 788);
    fitLabelToBox(*text, kPopupTextBox);
    m_text = addChild(std::move(text), kZPopupText);

    std::vector<std::unique_ptr<engine::MenuItemImage>> buttons;
    const engine::Vec2 bottomCentre{frame.centreX(), top - 1060};
    switch (buttonSet) {
        case kButtonsCloseOk:
            buttons.push_back(createPopupButton("common/Close.webp", kTagClose, {frame.ox + 658, top - 660}));
            m_closeButton = buttons.back().get();
            buttons.push_back(createPopupButton("common/Ok.webp", kTagYes, bottomCentre));
            m_okButton = buttons.back().get();
            break;
        case kButtonsYesNo:
            buttons.push_back(createPopupButton("common/Yes.webp", kTagYes, {frame.ox + 510, top - 1060}));
            m_yesButton = buttons.back().get();
            buttons.push_back(createPopupButton("common/No.webp", kTagNo, {frame.ox + 208, top - 1060}));
            m_noButton = buttons.back().get();
            break;
        case kButtonsOk:
            buttons.push_back(createPopupButton("common/Ok.webp", kTagYes, bottomCentre));
            m_okButton = buttons.back().get();
            break;
        default:
            break;
    }
    if (!buttons.empty()) {
        auto menu = engine::Menu::create();
        menu->setPosition(0, 0);
        for (auto& button : buttons) {
            const int tag = button->tag();
            (void)menu->addItem(std::move(button), 0, tag);
        }
        menu->setCallback([this](engine::MenuItemImage* button) { Callback_MessageMenu_Touched(button); });
        m_menu = addChild(std::move(menu), kZPopup);
    }

    takeTouchesBelow(*this);
    playEffect("sound/popup.ogg");
    return true;
}

void MessagePopup::MessagePopupClose() {
    if (m_delegate) {
        m_delegate->MessagePopupClose(this);
    }
}

void MessagePopup::MessagePopupYes() {
    if (m_delegate) {
        m_delegate->MessagePopupYes(this);
    }
}

void MessagePopup::MessagePopupNo() {
    if (m_delegate) {
        m_delegate->MessagePopupNo(this);
    }
}

void MessagePopup::Callback_MessageMenu_Touched(engine::MenuItemImage* button) {
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagYes:
        case kTagAlsoYes:
            MessagePopupYes();
            break;
        case kTagNo:
            MessagePopupNo();
            break;
        case kTagClose:
            MessagePopupClose();
            break;
        default:
            break;
    }
}
