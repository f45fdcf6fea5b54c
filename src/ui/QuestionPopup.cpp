#include "ui/QuestionPopup.h"

#include <algorithm>

#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"

namespace {

constexpr float kQuestionFontSize = 30.0f;
constexpr float kCaptionFontSize = 28.0f;
constexpr float kQuestionWidth = 560.0f;
// A caption keeps this much of its button's face free, across and down (the picture's rim).
constexpr float kCaptionMarginX = 28.0f;
constexpr float kCaptionMarginY = 12.0f;

}  // namespace

engine::Label* captionButton(engine::MenuItemImage* button, const std::string& caption, float fontSize) {
    const engine::Size size = button->contentSize();
    return captionButton(button, caption, fontSize, {0.0f, 0.0f, size.width, size.height});
}

engine::Label* captionButton(engine::MenuItemImage* button, const std::string& caption, float fontSize,
                             engine::Rect face) {
    auto label = engine::Label::createWithSystemFont(caption, "Arial", fontSize);
    label->enableOutline({0, 0, 0, 160}, 2.0f);
    // A long caption of some language wraps or is made smaller rather than run over the button's edge.
    fitLabelToBox(*label, {face.size.width - kCaptionMarginX, face.size.height - kCaptionMarginY});
    label->setPosition(face.origin.x + face.size.width / 2, face.origin.y + face.size.height / 2 + 2);
    return button->addChild(std::move(label), 1);
}

std::unique_ptr<QuestionPopup> QuestionPopup::create(const std::string& question,
                                                     const std::string& yesCaption,
                                                     const std::string& noCaption,
                                                     std::function<void(bool yes)> answered) {
    auto popup = std::make_unique<QuestionPopup>();
    if (!popup->init(question, yesCaption, noCaption, std::move(answered))) {
        return nullptr;
    }
    return popup;
}

bool QuestionPopup::init(const std::string& question, const std::string& yesCaption,
                         const std::string& noCaption, std::function<void(bool yes)> answered) {
    if (!answered) {
        return false;
    }
    m_onAnswer = std::move(answered);
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();

    auto backdrop = createPopupBackdrop();
    backdrop->setVisible(true);
    (void)addChild(std::move(backdrop), kZPopupBackdrop);
    auto panel = engine::Sprite::create("common/Popup.webp");
    panel->setPosition(frame.centreX(), top - 900);
    m_panel = addChild(std::move(panel), kZPopup);

    auto text = engine::Label::createWithSystemFont(question, "Arial", kQuestionFontSize);
    text->setPosition(frame.centreX(), top - 810);
    fitLabelToBox(*text, {kQuestionWidth, kPopupTextBox.height});
    m_text = addChild(std::move(text), kZPopupText);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    m_no = menu->addItem(createPopupButton("aids/ButtonRed.webp", kTagNo, {frame.ox + 208, top - 1060}), 0,
                         kTagNo);
    m_yes = menu->addItem(createPopupButton("aids/ButtonGreen.webp", kTagYes, {frame.ox + 512, top - 1060}),
                          0, kTagYes);
    captionButton(m_no, noCaption, kCaptionFontSize);
    captionButton(m_yes, yesCaption, kCaptionFontSize);
    menu->setCallback([this](engine::MenuItemImage* button) {
        playEffect("sound/button.ogg");
        answer(button->tag() == kTagYes);
    });
    m_menu = addChild(std::move(menu), kZPopup);
    playEffect("sound/popup.ogg");
    return true;
}

void QuestionPopup::onEnter() {
    engine::Layer::onEnter();
    if (m_listener == nullptr) {
        // Below the buttons: whatever they do not take ends here.
        auto listener = std::make_unique<engine::TouchListener>();
        listener->setSwallowTouches(true);
        listener->onBegan = [](const engine::Touch&) { return true; };
        listener->onMoved = [](const engine::Touch&) {};
        listener->onEnded = [](const engine::Touch&) {};
        m_listener = addTouchListener(std::move(listener));
    }
}

void QuestionPopup::answer(bool yes) {
    if (m_answered) {
        return;
    }
    m_answered = true;
    m_menu->setEnabled(false);
    // Held by value: the host usually removes this popup from inside the call.
    const std::function<void(bool)> onAnswer = m_onAnswer;
    onAnswer(yes);
}
