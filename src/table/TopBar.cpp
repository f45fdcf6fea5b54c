// The top bar: pause button, hand log button and the stakes box.

#include "table/TopBar.h"

#include "app/PlayerState.h"
#include "app/ScreenWordTexts.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

constexpr Place kBarPlace{360, 118};
constexpr float kButtonsY = 178;
constexpr float kPauseButtonX = 66;
// The hand log's button, between the pause button and the lucky machine.
constexpr float kHandLogButtonX = 167;
constexpr float kStakesBoxX = 614;
// How long the stakes box says "STAKES".
constexpr double kStakesWordSeconds = 1.5;

}  // namespace

void TopBar::build() {
    auto top = engine::Sprite::create("title/Top.webp");
    top->setPosition(at(kBarPlace));
    addChild(std::move(top));

    auto menu = engine::Menu::create();
    auto pause = engine::MenuItemImage::create("ingame/Back00.webp", "ingame/Back01.webp");
    pause->setPosition(at(kPauseButtonX, kButtonsY));
    menu->addItem(std::move(pause), 0, kTopPause);
    auto handLog = engine::MenuItemImage::create("ingame/log/Button00.webp", "ingame/log/Button01.webp");
    handLog->setPosition(at(kHandLogButtonX, kButtonsY));
    menu->addItem(std::move(handLog), 0, kTopHandLog);
    auto stakes = engine::MenuItemImage::create("ingame/UiStakes.webp");
    stakes->setPosition(at(kStakesBoxX, kButtonsY));
    engine::MenuItemImage* stakesBox = menu->addItem(std::move(stakes), 0, kTopStakes);
    auto stakesText = makeLabel(stakesLine(), 22);
    stakesText->setPosition(stakesBox->contentSize().width / 2, stakesBox->contentSize().height / 2);
    m_stakesText = stakesBox->addChild(std::move(stakesText), 1);
    menu->setCallback([this](engine::MenuItemImage* item) { m_touched(item); });
    m_menu = addChild(std::move(menu));
}

std::string TopBar::stakesLine() { return unitText(ex_lSmallBlindBet) + " / " + unitText(ex_lBigBlindBet); }

void TopBar::showStakesWord() {
    m_stakesText->setString(screenWord(ScreenWord::Stakes));
    m_stakesText->stopAllActions();
    m_stakesText->runAction(
        engine::Sequence::create(engine::MoveTo::create(kStakesWordSeconds, m_stakesText->position()),
                                 engine::CallFunc::create([this] { Callback_Stakes_Finished(); })));
}

void TopBar::Callback_Stakes_Finished() { m_stakesText->setString(stakesLine()); }
