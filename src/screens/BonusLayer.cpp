#include "screens/BonusLayer.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/Chips.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/Random.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "ui/Popup.h"
#include "ui/SlotListView.h"

namespace {

// The reel: 9 symbols, each 50 units tall, twice over; the window shows one whole symbol.
constexpr int kSymbols = 9;
constexpr float kSymbolHeight = 50.0f;
constexpr float kSymbolWidth = 179.0f;

// The reel of symbol pictures, twice over, resting on symbol 0.
std::unique_ptr<SlotListView> buildReel(float ox, float top) {
    auto reel = SlotListView::create(kSymbols);
    reel->setDirection(engine::ListView::Direction::Vertical);
    reel->setContentSize({318, 100});
    reel->setPosition(ox + 202, top - 1060);
    reel->setTouchEnabled(false);
    reel->setScrollBarEnabled(false);
    reel->SetDelayTime(2.0f);
    (void)reel->SetWheelSpeed(10.0f);
    reel->SetRefreshBottomPos(-790.0f);
    // Symbol 0 stops on its second copy, the others on their first, so that every stop has a
    // full turn of strip to catch it between the wrap and the refresh bottom.
    (void)reel->SetStopPos(0, -375.0f);
    for (int k = 1; k < kSymbols; ++k) {
        (void)reel->SetStopPos(k, -825.0f + kSymbolHeight * static_cast<float>(k));
    }
    for (int copy = 0; copy < 2; ++copy) {
        for (int k = 0; k < kSymbols; ++k) {
            auto box = engine::Node::create();
            box->setContentSize({kSymbolWidth, kSymbolHeight});
            auto picture = engine::Sprite::create("bonusgame/FrameNum" + std::to_string(k) + ".webp");
            picture->setPosition(kSymbolWidth / 2, kSymbolHeight / 2);
            box->addChild(std::move(picture));
            reel->addChild(std::move(box));
        }
    }
    // Rest on symbol 0 rather than on the strip's top edge, so the window shows a whole symbol.
    (void)reel->SetNumberPos(0);
    return reel;
}

// Where a touch starts the spin: the band around the wheel.
bool inWheelBand(float y) {
    const engine::Director* director = engine::Director::current();
    const float h = director ? director->visibleSize().height : engine::kDesignSize.height;
    return y > h - 886 && y < h - 374;
}

// The prize into the bankroll and the money file, and told to the statistics, once whoever asks.
void payPrize(BonusResult& result, const BonusServices& services) {
    const std::optional<std::int64_t> prize = result.takePrize();
    if (!prize) {
        return;
    }
    ex_lMyMoney = addChips(ex_lMyMoney, *prize);
    (void)moneyInfoWrite();
    if (*prize > 0 && services.collected) {
        services.collected(*prize);
    }
}

}  // namespace

BonusLayer::BonusLayer(bool chance, BonusServices services)
    : m_services(std::move(services)), m_chance(chance) {
    m_rand = m_services.rand;
    if (m_rand == nullptr) {
        m_ownRand = std::make_unique<StdRand>([] { return engine::currentClock().unixSeconds(); });
        m_rand = m_ownRand.get();
    }
    build();
}

BonusLayer::~BonusLayer() = default;

std::unique_ptr<engine::Scene> BonusLayer::createScene(bool chance, BonusServices services) {
    return engine::Scene::createWith(std::make_unique<BonusLayer>(chance, std::move(services)));
}

void BonusLayer::setNextScreen(std::function<std::unique_ptr<engine::Scene>()> nextScreen) {
    m_services.nextScreen = std::move(nextScreen);
}

void BonusLayer::build() {
    const PopupFrame frame = currentPopupFrame();
    const float ox = frame.ox;
    const float top = frame.top();
    const engine::Vec2 centre{frame.centreX(), frame.centreY()};

    m_reelStarted = false;

    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(centre);
    m_background = addChild(std::move(background), 0);

    auto title = engine::Sprite::create(m_chance ? "bonusgame/ChanceBonus.webp" : "bonusgame/EveryDay.webp");
    title->setPosition(centre.x, top - 308);
    m_title = addChild(std::move(title), 1);

    m_wheel.buildWheel(*this, centre.x, centre.y);
    m_buttons.build(*this, centre.x, ox, top,
                    [this](engine::MenuItemImage* button) { Callback_Btn_Touched(button); });

    auto frameBack = engine::Sprite::create("bonusgame/FrameBg.webp");
    frameBack->setPosition(ox + 284, top - 1010);
    addChild(std::move(frameBack), 1);
    auto wheelFrame = engine::Sprite::create("bonusgame/GameFrame.webp");
    wheelFrame->setPosition(centre);
    addChild(std::move(wheelFrame), 2);
    auto multiple = engine::Sprite::create("bonusgame/Multiple.webp");
    multiple->setPosition(ox + 532, top - 1010);
    addChild(std::move(multiple), 2);

    std::unique_ptr<SlotListView> reel = buildReel(ox, top);
    reel->addEventListener([this](SlotListView* stopped) { Callback_SlotRolling_Done(stopped); });
    auto holder = engine::Node::create();
    m_reel = holder->addChild(std::move(reel));
    addChild(std::move(holder), 2);

    auto reelFrame = engine::Sprite::create("bonusgame/Frame.webp");
    reelFrame->setPosition(ox + 284, top - 1010);
    addChild(std::move(reelFrame), 3);
    m_wheel.buildLight(*this, centre.x, centre.y);
}

void BonusLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_touchListener != nullptr || m_settled) {
        return;
    }
    auto touches = std::make_unique<engine::TouchListener>();
    touches->setSwallowTouches(true);
    touches->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touches->onMoved = [](const engine::Touch&) {};
    touches->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    m_touchListener = addTouchListener(std::move(touches));
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    m_keyListener = addKeyListener(std::move(keys));
}

void BonusLayer::drawResult(bool showMultiplier) {
    if (!m_result.draw(*m_rand, ex_cInfo[kInfoGrade])) {
        return;
    }
    char text[8];
    std::snprintf(text, sizeof text, "x%d", m_result.multiplier());
    m_wheel.addMultiplier(*this, text, showMultiplier);
    m_buttons.showPrize(m_result.prize());
}

void BonusLayer::startSpin() {
    if (m_settled || m_result.drawn()) {
        return;
    }
    m_buttons.spin()->setVisible(false);
    if (m_touchListener) {
        m_touchListener->setEnabled(false);
    }
    m_wheel.reset();
    drawResult(false);
    scheduleUpdate();
}

void BonusLayer::update(float /*dt*/) {
    m_wheel.blinkLight();
    if (m_wheel.done()) {
        return;
    }
    m_wheel.turn();

    // The reel needs longer than the slow last turn, so on the outer sectors it starts a turn early.
    const bool lateStart = m_result.sector() >= 2;
    const int startTurn = lateStart ? BonusWheel::kStopTurn : BonusWheel::kStopTurn - 1;
    if (m_wheel.turns() == startTurn) {
        if (m_wheel.angle() == 0 && !m_reelStarted) {
            m_reelStarted = m_reel->SetSlotNumber(m_result.symbol());
        }
        if (m_reelStarted && m_wheel.angle() == (lateStart ? 16 : 20)) {
            playEffect("sound/atten_2slot.ogg");
        }
    }

    if (m_wheel.reached(m_result.targetAngle())) {
        m_wheel.land(m_result.targetAngle());
    }
}

void BonusLayer::Callback_SlotRolling_Done(SlotListView* /*reel*/) {
    if (m_settled) {
        return;
    }
    m_buttons.skip()->setVisible(false);
    m_buttons.get()->setVisible(true);
    playEffect("sound/atten_3result.ogg");
}

void BonusLayer::Callback_Btn_Touched(engine::MenuItemImage* button) {
    if (m_settled) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case BonusButtons::kTagSpin:
            startSpin();
            break;
        case BonusButtons::kTagGet:
            collect();
            break;
        case BonusButtons::kTagSkip:
            skip();
            break;
        default:
            break;
    }
}

void BonusLayer::skip() {
    if (m_settled || m_buttons.get()->isVisible()) {
        return;
    }
    if (m_buttons.spin()->isVisible()) {
        drawResult(true);
    } else {
        unscheduleUpdate();
        m_wheel.multiplierLabel()->setVisible(true);
    }
    m_buttons.spin()->setVisible(false);
    m_buttons.skip()->setVisible(false);
    if (m_touchListener) {
        m_touchListener->setEnabled(false);
    }
    m_buttons.showPrize(m_result.prize());
    m_buttons.get()->setVisible(true);
    m_wheel.restAt(m_result.targetAngle());
    (void)m_reel->SetNumberPos(m_result.symbol());
    playEffect("sound/atten_3result.ogg");
}

void BonusLayer::collect() {
    if (m_settled) {
        return;
    }
    Pre_ReplaceScene();
    engine::Director* director = engine::Director::current();
    if (director && m_services.nextScreen) {
        director->replaceScene(m_services.nextScreen);
    }
}

void BonusLayer::Pre_ReplaceScene() {
    if (m_settled) {
        return;
    }
    // Settled before anything else, so that no press, key or reel stop arriving in the same
    // frame can pay a second time.
    m_settled = true;
    m_buttons.menu()->setEnabled(false);
    payPrize(m_result, m_services);

    stopBackgroundMusic();
    m_buttons.stopPulses();
    if (m_keyListener) {
        removeListener(m_keyListener);
        m_keyListener = nullptr;
    }
    if (m_touchListener) {
        removeListener(m_touchListener);
        m_touchListener = nullptr;
    }
    unscheduleUpdate();
    check_level();
}

void BonusLayer::payDrawnPrize() {
    if (m_result.drawn()) {
        payPrize(m_result, m_services);
    }
}

bool BonusLayer::onTouchBegan(const engine::Touch& touch) const {
    return !m_settled && m_buttons.spin()->isVisible() && inWheelBand(touch.location.y);
}

void BonusLayer::onTouchEnded(const engine::Touch& touch) {
    if (m_buttons.spin()->isVisible() && inWheelBand(touch.location.y)) {
        startSpin();
    }
}

void BonusLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_settled) {
        return;
    }
    if (m_buttons.get()->isVisible()) {
        collect();
    } else {
        skip();
    }
}
