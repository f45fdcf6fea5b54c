#include "screens/StatsLayer.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "screens/MessagePopup.h"
#include "ui/Popup.h"

StatsLayer::StatsLayer(StatsServices services) : m_services(std::move(services)) { build(); }

StatsLayer::~StatsLayer() {
    if (ex_cPopupType == kPopupResetStats) {
        ex_cPopupType = kPopupNone;
    }
}

std::unique_ptr<engine::Scene> StatsLayer::createScene(StatsServices services) {
    return engine::Scene::createWith(std::make_unique<StatsLayer>(std::move(services)));
}

PlayerStats& StatsLayer::stats() const {
    return m_services.stats != nullptr ? *m_services.stats : playerStats();
}

void StatsLayer::build() {
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    const float centreX = frame.centreX();

    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(centreX, frame.centreY());
    addChild(std::move(background), 0);

    auto title = statsTextLabel(statsText(StatsText::Title), 44.0f, {0.5f, 0.5f}, {centreX, top - 58});
    title->enableOutline({60, 30, 0, 255}, 2.0f);
    addChild(std::move(title), 2);
    addChild(
        statsTextLabel(statsText(StatsText::BankrollPlot), 24.0f, {0.0f, 0.5f}, {frame.ox + 40, top - 122}),
        2);

    m_board.buildPlot(*this, frame);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto back = engine::MenuItemImage::create("title/TopBack00.webp", "title/TopBack01.webp");
    back->setPosition(frame.ox + 58, top - 58);
    (void)menu->addItem(std::move(back), 0, kTagBack);
    const float selectorY = top - 470;
    for (const auto& [tag, x, arrow] :
         {std::tuple{kTagPrevious, frame.ox + 82, "<"}, std::tuple{kTagNext, frame.ox + frame.w - 82, ">"}}) {
        auto button = createPopupButton("stats/Step.webp", tag, {x, selectorY});
        const engine::Size size = button->contentSize();
        auto label = statsTextLabel(arrow, 44.0f, {0.5f, 0.5f}, {size.width / 2, size.height / 2});
        button->addChild(std::move(label), 1);
        (void)menu->addItem(std::move(button), 0, tag);
    }
    auto reset = createPopupButton("stats/Button.webp", kTagReset, {centreX, frame.oy + 70});
    const engine::Size resetSize = reset->contentSize();
    auto resetText = statsTextLabel(statsText(StatsText::Reset), 30.0f, {0.5f, 0.5f},
                                    {resetSize.width / 2, resetSize.height / 2});
    resetText->enableOutline({90, 0, 0, 255}, 2.0f);
    // Some languages' word is longer than the button: it is made to fit, not cut.
    const float roomForText = resetSize.width - 36.0f;
    if (const float textWidth = resetText->contentSize().width; textWidth > roomForText) {
        resetText->setScale(roomForText / textWidth);
    }
    reset->addChild(std::move(resetText), 1);
    (void)menu->addItem(std::move(reset), 0, kTagReset);
    menu->setCallback([this](engine::MenuItemImage* button) { Callback_StatsMenu_Touched(button); });
    m_menu = addChild(std::move(menu), 1);

    m_board.buildFigures(*this, frame, selectorY);

    m_backdrop = addChild(createPopupBackdrop(), kZPopupBackdrop);
    showFigures();
}

void StatsLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_keyListener != nullptr || m_left) {
        return;
    }
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    m_keyListener = addKeyListener(std::move(keys));
}

void StatsLayer::showFigures() { m_board.show(stats(), m_shownRow); }

void StatsLayer::step(int direction) {
    // All stakes first, then every row played, lowest stakes first; the arrows go round.
    std::vector<int> choices{-1};
    const std::vector<int> rows = stats().playedRows();
    choices.insert(choices.end(), rows.begin(), rows.end());
    const auto at = std::find(choices.begin(), choices.end(), m_shownRow);
    const int index = at == choices.end() ? 0 : static_cast<int>(at - choices.begin());
    const int count = static_cast<int>(choices.size());
    m_shownRow = choices[static_cast<std::size_t>(((index + direction) % count + count) % count)];
    showFigures();
}

void StatsLayer::Callback_StatsMenu_Touched(engine::MenuItemImage* button) {
    if (m_left || m_pResetPopup != nullptr) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagBack:
            leave();
            break;
        case kTagPrevious:
            step(-1);
            break;
        case kTagNext:
            step(1);
            break;
        case kTagReset:
            openResetQuestion();
            break;
        default:
            break;
    }
}

void StatsLayer::openResetQuestion() {
    std::unique_ptr<MessagePopup> popup = MessagePopup::createWithText(
        this, MessagePopup::kButtonsYesNo, statsText(StatsText::ResetQuestion), 32);
    if (popup == nullptr) {
        return;
    }
    m_menu->setEnabled(false);
    m_backdrop->setVisible(true);
    ex_cPopupType = kPopupResetStats;
    m_pResetPopup = addChild(std::move(popup), kZPopup);
}

void StatsLayer::closeResetQuestion() {
    if (m_pResetPopup == nullptr) {
        return;
    }
    removeChild(m_pResetPopup);
    m_pResetPopup = nullptr;
    m_backdrop->setVisible(false);
    m_menu->setEnabled(true);
    ex_cPopupType = kPopupNone;
}

void StatsLayer::MessagePopupYes(MessagePopup* popup) {
    if (popup != m_pResetPopup || popup == nullptr) {
        return;
    }
    closeResetQuestion();
    stats().reset();
    m_shownRow = -1;
    showFigures();
}

void StatsLayer::MessagePopupNo(MessagePopup* popup) {
    if (popup == m_pResetPopup) {
        closeResetQuestion();
    }
}

void StatsLayer::MessagePopupClose(MessagePopup* popup) { MessagePopupNo(popup); }

void StatsLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_left) {
        return;
    }
    if (m_pResetPopup != nullptr) {
        closeResetQuestion();
        return;
    }
    leave();
}

void StatsLayer::leave() {
    if (!m_services.nextScreen) {
        return;
    }
    m_left = true;
    if (m_keyListener != nullptr) {
        removeListener(m_keyListener);
        m_keyListener = nullptr;
    }
    m_menu->setEnabled(false);
    if (engine::Director* director = engine::Director::current(); director != nullptr) {
        director->replaceScene(m_services.nextScreen);
    }
}
