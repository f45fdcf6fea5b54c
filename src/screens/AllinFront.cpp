#include "screens/AllinFront.h"

#include <memory>

#include "app/Localisation.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/AllinLayer.h"
#include "ui/LabelFit.h"
#include "ui/Popup.h"

namespace {

constexpr float kDescriptionPoints = 36.0f;
// Inside the text bar's rim (the bar is 640 x 110).
constexpr engine::Size kDescriptionBox{600.0f, 96.0f};
constexpr double kBlinkSeconds = 2.0;
constexpr int kBlinkTimes = 3;

}  // namespace

void AllinFront::build(engine::Node& screen, const std::function<void(engine::MenuItemImage*)>& onPress) {
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    const float centreX = frame.centreX();

    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(centreX, frame.centreY());
    m_background = screen.addChild(std::move(background), 0);
    auto allin = engine::Sprite::create("allin/Allin.webp");
    allin->setPosition(centreX, top - 334);
    m_allin = screen.addChild(std::move(allin), 1);
    auto bar = engine::Sprite::create("allin/TextBar.webp");
    bar->setPosition(centreX, top - 578);
    m_textBar = screen.addChild(std::move(bar), 1);
    auto description = engine::Label::createWithSystemFont(languageMessage(kMessageNotEnoughChips), "Arial",
                                                           kDescriptionPoints);
    description->setPosition(centreX, top - 578);
    fitLabelToBox(*description, kDescriptionBox);
    m_description = screen.addChild(std::move(description), 2);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    m_eventButton =
        menu->addItem(createPopupButton("allin/Event.webp", AllinLayer::kTagEvent, {centreX, top - 866}), 0,
                      AllinLayer::kTagEvent);
    m_freeButton = menu->addItem(
        createPopupButton("allin/Free.webp", AllinLayer::kTagFree, {frame.ox + 146, top - 1126}), 0,
        AllinLayer::kTagFree);
    m_shopButton = menu->addItem(
        createPopupButton("allin/Shop.webp", AllinLayer::kTagShop, {frame.ox + 578, top - 1126}), 0,
        AllinLayer::kTagShop);
    menu->setCallback([onPress](engine::MenuItemImage* button) { onPress(button); });
    m_mainMenu = screen.addChild(std::move(menu), 1);

    // Added after the menu, so that both shine over the offer's button; one of them turns.
    auto shine0 = engine::Sprite::create("allin/Shine0.webp");
    shine0->setPosition(centreX, top - 866);
    shine0->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 45.0f)));
    m_shine0 = screen.addChild(std::move(shine0), 1);
    auto shine1 = engine::Sprite::create("allin/Shine1.webp");
    shine1->setPosition(centreX, top - 866);
    m_shine1 = screen.addChild(std::move(shine1), 1);
}

void AllinFront::blinkDescription() {
    m_bDescBlink = true;
    m_description->runAction(
        engine::Sequence::create(engine::Blink::create(kBlinkSeconds, kBlinkTimes),
                                 engine::CallFunc::create([this] { Callback_DescBlink_Finished(); })));
}

void AllinFront::Callback_DescBlink_Finished() {
    m_description->setVisible(true);
    m_bDescBlink = false;
}
