#include "screens/BonusButtons.h"

#include <memory>
#include <string>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"

namespace {

constexpr int kPulseTag = 100;
constexpr float kLabelFontSize = 36.0f;

std::unique_ptr<engine::MenuItemImage> pulsingButton(const std::string& normal, const std::string& pressed) {
    auto button = engine::MenuItemImage::create(normal, pressed);
    auto grow = engine::ScaleBy::create(0.5, 1.1f);
    auto shrink = grow->reverse();
    auto pulse = engine::RepeatForever::create(engine::Sequence::create(std::move(grow), std::move(shrink)));
    pulse->setTag(kPulseTag);
    button->runAction(std::move(pulse));
    return button;
}

}  // namespace

void BonusButtons::build(engine::Node& screen, float centreX, float ox, float top,
                         const std::function<void(engine::MenuItemImage*)>& onPress) {
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto spin = pulsingButton("bonusgame/ButtonSpin00.webp", "bonusgame/ButtonSpin01.webp");
    spin->setPosition(centreX, top - 1154);
    m_spin = menu->addItem(std::move(spin), 0, kTagSpin);

    auto get = pulsingButton("bonusgame/ButtonGet00.webp", "bonusgame/ButtonGet01.webp");
    get->setPosition(centreX, top - 1154);
    get->setVisible(false);
    auto prizeLabel = engine::Label::createWithTTF("", "fonts/arial.ttf", kLabelFontSize);
    prizeLabel->setPosition(325, 70);
    // White alone is lost on the gold button; a dark rim keeps the prize readable.
    prizeLabel->enableOutline({70, 40, 0, 255}, 2.0f);
    m_prizeLabel = get->addChild(std::move(prizeLabel), 1);
    m_get = menu->addItem(std::move(get), 0, kTagGet);

    auto skip = engine::MenuItemImage::create("bonusgame/ButtonSkip00.webp", "bonusgame/ButtonSkip01.webp");
    skip->setPosition(ox + 642, top - 878);
    m_skip = menu->addItem(std::move(skip), 0, kTagSkip);
    menu->setCallback([onPress](engine::MenuItemImage* button) { onPress(button); });
    m_menu = screen.addChild(std::move(menu), 1);
}

void BonusButtons::showPrize(std::int64_t prize) { m_prizeLabel->setString(std::to_string(prize)); }

void BonusButtons::stopPulses() {
    m_spin->stopActionByTag(kPulseTag);
    m_get->stopActionByTag(kPulseTag);
}
