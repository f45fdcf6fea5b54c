#include "screens/BonusLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Chips.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/Random.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "ui/SlotListView.h"

namespace {

constexpr int kPulseTag = 100;
constexpr float kLabelFontSize = 36.0f;
constexpr const char* kFont = "fonts/arial.ttf";

// The wheel turns 6 degrees a frame for two turns, then slows by a degree each turn, and stops
// in its fifth turn (turn 4) on the drawn sector.
constexpr int kFastTurns = 2;
constexpr int kStopTurn = 4;
// The light blinks: 15 frames on, 15 off.
constexpr int kBlinkFrames = 15;
constexpr int kFrameCounterWrap = 19999;

// The reel: 9 symbols, each 50 units tall, twice over; the window shows one whole symbol.
constexpr int kSymbols = 9;
constexpr float kSymbolHeight = 50.0f;
constexpr float kSymbolWidth = 179.0f;

int nonNegativeMod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

// The wheel ticks as each sector edge passes the pointer.
bool isTickAngle(int angle) {
    return (angle >= 45 && angle <= 48) || (angle >= 90 && angle <= 92) || (angle >= 135 && angle <= 138) ||
           angle == 180 || (angle >= 225 && angle <= 228) || (angle >= 270 && angle <= 272) ||
           (angle >= 315 && angle <= 318) || angle >= 360;
}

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

int BonusLayer::symbolFor(int grade, int draw) {
    return std::clamp(grade, 0, kHighestGrade) + nonNegativeMod(draw, 4);
}

int BonusLayer::sectorFor(int draw) {
    return nonNegativeMod(draw, static_cast<int>(kSectorMultiplier.size()));
}

std::int64_t BonusLayer::prizeFor(int symbol, int sector) {
    const auto s = static_cast<std::size_t>(std::clamp(symbol, 0, kSymbols - 1));
    const auto m = static_cast<std::size_t>(sectorFor(sector));
    return kBasePrize[s] * kSectorMultiplier[m];
}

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
    const engine::Director* director = engine::Director::current();
    const engine::Vec2 origin = director ? director->visibleOrigin() : engine::Vec2{};
    const engine::Size size = director ? director->visibleSize() : engine::kDesignSize;
    const float ox = origin.x;
    const float top = origin.y + size.height;
    const engine::Vec2 centre{ox + size.width * 0.5f, origin.y + size.height * 0.5f};

    m_reelStarted = false;

    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(centre);
    m_background = addChild(std::move(background), 0);

    auto title = engine::Sprite::create(m_chance ? "bonusgame/ChanceBonus.webp" : "bonusgame/EveryDay.webp");
    title->setPosition(centre.x, top - 308);
    m_title = addChild(std::move(title), 1);

    auto wheel = engine::Sprite::create("bonusgame/GameCircle.webp");
    wheel->setPosition(centre);
    m_wheel = addChild(std::move(wheel), 1);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto spin = pulsingButton("bonusgame/ButtonSpin00.webp", "bonusgame/ButtonSpin01.webp");
    spin->setPosition(centre.x, top - 1154);
    m_spin = menu->addItem(std::move(spin), 0, kTagSpin);

    auto get = pulsingButton("bonusgame/ButtonGet00.webp", "bonusgame/ButtonGet01.webp");
    get->setPosition(centre.x, top - 1154);
    get->setVisible(false);
    auto prizeLabel = engine::Label::createWithTTF("", kFont, kLabelFontSize);
    prizeLabel->setPosition(325, 70);
    // White alone is lost on the gold button; a dark rim keeps the prize readable.
    prizeLabel->enableOutline({70, 40, 0, 255}, 2.0f);
    m_prizeLabel = get->addChild(std::move(prizeLabel), 1);
    m_get = menu->addItem(std::move(get), 0, kTagGet);

    auto skip = engine::MenuItemImage::create("bonusgame/ButtonSkip00.webp", "bonusgame/ButtonSkip01.webp");
    skip->setPosition(ox + 642, top - 878);
    m_skip = menu->addItem(std::move(skip), 0, kTagSkip);
    menu->setCallback([this](engine::MenuItemImage* button) { Callback_Btn_Touched(button); });
    m_menu = addChild(std::move(menu), 1);

    auto frameBack = engine::Sprite::create("bonusgame/FrameBg.webp");
    frameBack->setPosition(ox + 284, top - 1010);
    addChild(std::move(frameBack), 1);
    auto wheelFrame = engine::Sprite::create("bonusgame/GameFrame.webp");
    wheelFrame->setPosition(centre);
    addChild(std::move(wheelFrame), 2);
    auto multiple = engine::Sprite::create("bonusgame/Multiple.webp");
    multiple->setPosition(ox + 532, top - 1010);
    addChild(std::move(multiple), 2);

    buildReel(ox, top);

    auto frame = engine::Sprite::create("bonusgame/Frame.webp");
    frame->setPosition(ox + 284, top - 1010);
    addChild(std::move(frame), 3);
    auto light = engine::Sprite::create("bonusgame/GameFrameLight.webp");
    light->setPosition(centre);
    m_light = addChild(std::move(light), 3);
}

void BonusLayer::buildReel(float ox, float top) {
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
    reel->addEventListener([this](SlotListView* stopped) { Callback_SlotRolling_Done(stopped); });
    auto holder = engine::Node::create();
    m_reel = holder->addChild(std::move(reel));
    addChild(std::move(holder), 2);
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
    if (m_drawn) {
        return;
    }
    m_drawn = true;
    m_rand->reseedFromClock();
    const int r1 = m_rand->rand();
    const int r2 = m_rand->rand();
    m_sector = sectorFor(r1);
    m_targetAngle = m_sector * kSectorDegrees + 22;
    m_symbol = symbolFor(ex_cInfo[kInfoGrade], r2);
    const int multiplier = kSectorMultiplier[static_cast<std::size_t>(m_sector)];

    const engine::Director* director = engine::Director::current();
    const engine::Vec2 origin = director ? director->visibleOrigin() : engine::Vec2{};
    const engine::Size size = director ? director->visibleSize() : engine::kDesignSize;
    char text[8];
    std::snprintf(text, sizeof text, "x%d", multiplier);
    auto label = engine::Label::createWithTTF(text, kFont, kLabelFontSize);
    label->setPosition(origin.x + 532, origin.y + size.height - 1010);
    label->setTextColor({255, 214, 90, 255});  // the gold of the wheel's numbers
    label->setVisible(showMultiplier);
    m_multiplierLabel = addChild(std::move(label), 5);

    m_prize = prizeFor(m_symbol, m_sector);
    m_prizeLabel->setString(std::to_string(m_prize));
}

void BonusLayer::startSpin() {
    if (m_settled || m_drawn) {
        return;
    }
    m_spin->setVisible(false);
    if (m_touchListener) {
        m_touchListener->setEnabled(false);
    }
    m_angle = 0;
    m_turns = 0;
    m_frameCounter = 0;
    m_wheelDone = false;
    drawResult(false);
    scheduleUpdate();
}

void BonusLayer::update(float /*dt*/) {
    m_frameCounter = m_frameCounter > kFrameCounterWrap ? 0 : m_frameCounter + 1;
    m_light->setVisible(m_frameCounter % (2 * kBlinkFrames) < kBlinkFrames);
    if (m_wheelDone) {
        return;
    }

    m_angle += m_turns < kFastTurns ? 6 : 8 - m_turns;
    if (isTickAngle(m_angle)) {
        playEffect("sound/atten_1roullet.ogg");
        if (m_angle >= 360) {
            m_angle -= 360;
            ++m_turns;
        }
    }
    m_wheel->setRotation(static_cast<float>(m_angle));

    // The reel needs longer than the slow last turn, so on the outer sectors it starts a turn early.
    const bool lateStart = m_sector >= 2;
    const int startTurn = lateStart ? kStopTurn : kStopTurn - 1;
    if (m_turns == startTurn) {
        if (m_angle == 0 && !m_reelStarted) {
            m_reelStarted = m_reel->SetSlotNumber(m_symbol);
        }
        if (m_reelStarted && m_angle == (lateStart ? 16 : 20)) {
            playEffect("sound/atten_2slot.ogg");
        }
    }

    if (m_turns == kStopTurn && m_angle >= m_targetAngle - 3 && m_angle <= m_targetAngle) {
        turnWheel();
        m_multiplierLabel->setVisible(true);
        m_wheelDone = true;
    }
}

void BonusLayer::turnWheel() { m_wheel->setRotation(static_cast<float>(m_targetAngle) + 0.5f); }

void BonusLayer::Callback_SlotRolling_Done(SlotListView* /*reel*/) {
    if (m_settled) {
        return;
    }
    m_skip->setVisible(false);
    m_get->setVisible(true);
    playEffect("sound/atten_3result.ogg");
}

void BonusLayer::Callback_Btn_Touched(engine::MenuItemImage* button) {
    if (m_settled) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagSpin:
            startSpin();
            break;
        case kTagGet:
            collect();
            break;
        case kTagSkip:
            skip();
            break;
        default:
            break;
    }
}

void BonusLayer::skip() {
    if (m_settled || m_get->isVisible()) {
        return;
    }
    if (m_spin->isVisible()) {
        drawResult(true);
    } else {
        unscheduleUpdate();
        m_multiplierLabel->setVisible(true);
    }
    m_spin->setVisible(false);
    m_skip->setVisible(false);
    if (m_touchListener) {
        m_touchListener->setEnabled(false);
    }
    m_prizeLabel->setString(std::to_string(m_prize));
    m_get->setVisible(true);
    turnWheel();
    (void)m_reel->SetNumberPos(m_symbol);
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
    m_menu->setEnabled(false);
    ex_lMyMoney = addChips(ex_lMyMoney, m_prize);
    (void)moneyInfoWrite();
    if (m_prize > 0 && m_services.collected) {
        m_services.collected(m_prize);
    }

    stopBackgroundMusic();
    m_spin->stopActionByTag(kPulseTag);
    m_get->stopActionByTag(kPulseTag);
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

bool BonusLayer::inWheelBand(float y) const {
    const engine::Director* director = engine::Director::current();
    const float h = director ? director->visibleSize().height : engine::kDesignSize.height;
    return y > h - 886 && y < h - 374;
}

bool BonusLayer::onTouchBegan(const engine::Touch& touch) const {
    return !m_settled && m_spin->isVisible() && inWheelBand(touch.location.y);
}

void BonusLayer::onTouchEnded(const engine::Touch& touch) {
    if (m_spin->isVisible() && inWheelBand(touch.location.y)) {
        startSpin();
    }
}

void BonusLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_settled) {
        return;
    }
    if (m_get->isVisible()) {
        collect();
    } else {
        skip();
    }
}
