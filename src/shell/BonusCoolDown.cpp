#include "shell/BonusCoolDown.h"

#include "app/PlayerState.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "shell/LobbyLayout.h"

void BonusCoolDown::build(engine::Node& lobby, float x) {
    auto cover = engine::Sprite::create("title/MenuBonusOff.webp");
    cover->setPosition(lobbyAt(x, 1050));
    cover->setVisible(false);
    m_cover = lobby.addChild(std::move(cover), 2);
    auto countdown = engine::Label::createWithTTF("10:00", "fonts/arial.ttf", 24);
    countdown->setPosition(lobbyAt(x, 1040));
    countdown->setVisible(false);
    m_countdown = lobby.addChild(std::move(countdown), 3);
}

bool BonusCoolDown::covered() const { return m_cover->isVisible(); }

void BonusCoolDown::showCover(bool covered) {
    m_cover->setVisible(covered);
    m_countdown->setVisible(covered);
}

void BonusCoolDown::start() {
    m_lCoolDownStart = readCoolDownStart(ex_cTimeInfo);
    if (m_lCoolDownStart == 0) {
        showCover(false);
        return;
    }
    showCover(true);
    refresh();
}

void BonusCoolDown::tick() {
    if (m_cover->isVisible()) {
        m_countdown->setVisible(m_blink.step());
    }
    if (m_lCoolDownStart > 0) {
        refresh();
    }
}

void BonusCoolDown::begin() {
    m_lCoolDownStart = engine::currentClock().unixSeconds();
    showCover(true);
    writeCoolDownStart(ex_cTimeInfo, m_lCoolDownStart);
    (void)timeInfoWrite();
}

void BonusCoolDown::refresh() {
    m_lClockReading = engine::currentClock().unixSeconds();
    if (m_lCoolDownStart > m_lClockReading && m_lClockReading > 0) {
        // A start ahead of the clock (the clock was set back) would hold the countdown still: the
        // cool-down starts again now, so the label shows a wait that runs.
        m_lCoolDownStart = m_lClockReading;
        writeCoolDownStart(ex_cTimeInfo, m_lCoolDownStart);
        (void)timeInfoWrite();
    }
    const std::int64_t left = coolDownLeft(m_lCoolDownStart, m_lClockReading);
    if (left > 0) {
        coolDownText(left, m_szCountdown.data());
        m_countdown->setString(m_szCountdown.data());
        return;
    }
    m_lCoolDownStart = 0;
    showCover(false);
    writeCoolDownStart(ex_cTimeInfo, 0);
    (void)timeInfoWrite();
}
