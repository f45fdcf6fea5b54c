#include "shell/AlreadyRunningLayer.h"

#include "app/SaveTroubleTexts.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"
#include "ui/QuestionPopup.h"

namespace {

constexpr float kMessageFontSize = 32.0f;
constexpr float kMessageWidth = 560.0f;
constexpr float kCaptionFontSize = 34.0f;

}  // namespace

// No sound: whether the player turned it off is in a file of the folder, which stays unread.
AlreadyRunningLayer::AlreadyRunningLayer() {
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    // The lobby's backdrop and the game's name, still, under the dimmed popup.
    addChild(engine::Sprite::create("title/Bg.webp"))->setPosition(frame.centreX(), top - 640);
    addChild(engine::Sprite::create("titleani/Build.webp"))->setPosition(frame.centreX(), top - 600);
    addChild(engine::Sprite::create("titleani/Title.webp"))->setPosition(frame.centreX(), top - 390);
    auto backdrop = createPopupBackdrop();
    backdrop->setVisible(true);
    (void)addChild(std::move(backdrop), kZPopupBackdrop);
    addChild(engine::Sprite::create("common/Popup.webp"), kZPopup)->setPosition(frame.centreX(), top - 900);

    auto text = engine::Label::createWithSystemFont(saveTroubleText(SaveTroubleText::AlreadyRunning), "Arial",
                                                    kMessageFontSize);
    text->setPosition(frame.centreX(), top - 830);
    fitLabelToBox(*text, {kMessageWidth, kPopupTextBox.height});
    m_text = addChild(std::move(text), kZPopupText);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    m_ok = menu->addItem(createPopupButton("aids/ButtonGreen.webp", 0, {frame.centreX(), top - 1060}));
    captionButton(m_ok, saveTroubleText(SaveTroubleText::Ok), kCaptionFontSize);
    menu->setCallback([this](engine::MenuItemImage*) { close(); });
    (void)addChild(std::move(menu), kZPopup);
}

std::unique_ptr<engine::Scene> AlreadyRunningLayer::createScene() {
    return engine::Scene::createWith(std::make_unique<AlreadyRunningLayer>());
}

void AlreadyRunningLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_keys == nullptr) {
        auto keys = std::make_unique<engine::KeyListener>();
        keys->onReleased = [this](engine::KeyCode key) {
            if (key == engine::KeyCode::Back) {
                close();
            }
        };
        m_keys = addKeyListener(std::move(keys));
    }
}

void AlreadyRunningLayer::close() {
    if (engine::Director* director = engine::Director::current()) {
        director->requestQuit();
    }
}
