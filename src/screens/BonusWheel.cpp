#include "screens/BonusWheel.h"

#include <memory>

#include "app/Sound.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

namespace {

constexpr float kLabelFontSize = 36.0f;
// The wheel turns 6 degrees a frame for two turns, then slows by a degree each turn, and stops
// in its fifth turn (kStopTurn) on the drawn sector.
constexpr int kFastTurns = 2;
// The light blinks: 15 frames on, 15 off.
constexpr int kBlinkFrames = 15;
constexpr int kFrameCounterWrap = 19999;

// The wheel ticks as each sector edge passes the pointer.
bool isTickAngle(int angle) {
    return (angle >= 45 && angle <= 48) || (angle >= 90 && angle <= 92) || (angle >= 135 && angle <= 138) ||
           angle == 180 || (angle >= 225 && angle <= 228) || (angle >= 270 && angle <= 272) ||
           (angle >= 315 && angle <= 318) || angle >= 360;
}

}  // namespace

void BonusWheel::buildWheel(engine::Node& screen, float centreX, float centreY) {
    auto wheel = engine::Sprite::create("bonusgame/GameCircle.webp");
    wheel->setPosition(centreX, centreY);
    m_sprite = screen.addChild(std::move(wheel), 1);
}

void BonusWheel::buildLight(engine::Node& screen, float centreX, float centreY) {
    auto light = engine::Sprite::create("bonusgame/GameFrameLight.webp");
    light->setPosition(centreX, centreY);
    m_light = screen.addChild(std::move(light), 3);
}

void BonusWheel::addMultiplier(engine::Node& screen, const std::string& text, bool shown) {
    const PopupFrame frame = currentPopupFrame();
    auto label = engine::Label::createWithTTF(text, "fonts/arial.ttf", kLabelFontSize);
    label->setPosition(frame.ox + 532, frame.top() - 1010);
    label->setTextColor({255, 214, 90, 255});  // the gold of the wheel's numbers
    label->setVisible(shown);
    m_multiplierLabel = screen.addChild(std::move(label), 5);
}

void BonusWheel::reset() {
    m_angle = 0;
    m_turns = 0;
    m_frameCounter = 0;
    m_done = false;
}

void BonusWheel::blinkLight() {
    m_frameCounter = m_frameCounter > kFrameCounterWrap ? 0 : m_frameCounter + 1;
    m_light->setVisible(m_frameCounter % (2 * kBlinkFrames) < kBlinkFrames);
}

void BonusWheel::turn() {
    m_angle += m_turns < kFastTurns ? 6 : 8 - m_turns;
    if (isTickAngle(m_angle)) {
        playEffect("sound/atten_1roullet.ogg");
        if (m_angle >= 360) {
            m_angle -= 360;
            ++m_turns;
        }
    }
    m_sprite->setRotation(static_cast<float>(m_angle));
}

bool BonusWheel::reached(int targetAngle) const {
    return m_turns == kStopTurn && m_angle >= targetAngle - 3 && m_angle <= targetAngle;
}

void BonusWheel::restAt(int targetAngle) { m_sprite->setRotation(static_cast<float>(targetAngle) + 0.5f); }

void BonusWheel::land(int targetAngle) {
    restAt(targetAngle);
    m_multiplierLabel->setVisible(true);
    m_done = true;
}
