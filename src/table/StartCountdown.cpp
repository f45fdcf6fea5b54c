// The start countdown.

#include "table/StartCountdown.h"

#include <string>

#include "app/Localisation.h"
#include "app/PlayerState.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

constexpr Place kGaugePlace{360, 1000};
constexpr Place kTextPlace{360, 950};
// The gauge runs over the countdown less its first tick and its last.
constexpr float kTicksBeforeTheGauge = 2.0f;
// The tick (counting from 0) that shows the countdown.
constexpr int kShownAtTick = 1;
// The gauge over the frame, the text beside it.
constexpr int kZFrame = 0;
constexpr int kZGauge = 1;

}  // namespace

void StartCountdown::build() {
    auto frame = engine::Sprite::create("ingame/countdown/Gage00.webp");
    frame->setPosition(at(kGaugePlace));
    frame->setVisible(false);
    m_frame = addChild(std::move(frame), kZFrame);
    auto gauge = engine::ProgressTimer::create(engine::Sprite::create("ingame/countdown/Gage01.webp"));
    gauge->setType(engine::ProgressTimer::Type::Bar);
    gauge->setMidpoint({0.0f, 0.5f});
    gauge->setBarChangeRate({1.0f, 0.0f});
    gauge->setPercentage(100);
    gauge->setPosition(at(kGaugePlace));
    gauge->setVisible(false);
    m_gauge = addChild(std::move(gauge), kZGauge);
    const int language = ex_cLanguage >= 0 && ex_cLanguage < kLanguageCount ? ex_cLanguage : kLanguageEnglish;
    auto text = engine::Sprite::create(std::string("ingame/countdown/text_") +
                                       ex_szLanguageCountry[language] + ".webp");
    text->setPosition(at(kTextPlace));
    text->setScale(0.9f);  // clear of the seats on either side
    text->setVisible(false);
    m_text = addChild(std::move(text), kZGauge);
}

bool StartCountdown::tick() {
    const int c = m_nStartCount++;
    if (c == kShownAtTick) {
        m_frame->setVisible(true);
        m_gauge->setVisible(true);
        m_gauge->setPercentage(100);
        auto run = engine::ProgressFromTo::create(
            static_cast<float>((m_fCountDown - kTicksBeforeTheGauge) / m_speed), 100, 0);
        run->setTag(kTagCountdown);
        m_gauge->runAction(std::move(run));
        m_text->setVisible(true);
        m_text->runAction(blinkForever(0.4, 0.4));
    }
    if (static_cast<float>(c + 1) == m_fCountDown) {
        m_frame->setVisible(false);
        m_gauge->setVisible(false);
        m_text->stopAllActions();
        m_text->setVisible(false);
        return true;
    }
    return false;
}

void StartCountdown::hide() {
    m_frame->setVisible(false);
    m_gauge->stopActionByTag(kTagCountdown);
    m_gauge->setVisible(false);
    m_text->stopAllActions();
    m_text->setVisible(false);
}
