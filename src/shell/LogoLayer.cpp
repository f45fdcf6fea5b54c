/*
 * Shows a centred logo for two seconds, then asks chooseNext which screen follows and hands the
 * answer to the route given at construction. chooseNext compares today's month and day with the
 * saved time record and rewrites the record when they differ or it cannot be read, so calling it
 * has a lasting effect and is not a mere query.
 */
#include "shell/LogoLayer.h"

#include <cstdio>
#include <cstring>

#include "app/PlayerState.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

LogoLayer::LogoLayer(Route route, std::function<bool()> moreGamesReady)
    : m_route(std::move(route)), m_moreGamesReady(std::move(moreGamesReady)) {
    const engine::Director* director = engine::Director::current();
    const engine::Vec2 origin = director != nullptr ? director->visibleOrigin() : engine::Vec2{};
    const engine::Size size = director != nullptr ? director->visibleSize() : engine::kDesignSize;
    addChild(engine::ColorLayer::create({250, 250, 250, 255}), -1);
    auto logo = engine::Sprite::create("title/CI_norvela.png");
    logo->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    m_logo = addChild(std::move(logo));
    // A one-shot timer of the layer: it goes with the screen if the screen goes first.
    scheduleOnce([this](float dt) { Callback_LogoTimer(dt); }, 2.0f, "logo");
}

std::unique_ptr<engine::Scene> LogoLayer::createScene(Route route, std::function<bool()> moreGamesReady) {
    return engine::Scene::createWith(
        std::make_unique<LogoLayer>(std::move(route), std::move(moreGamesReady)));
}

LogoLayer::Next LogoLayer::chooseNext(bool moreGamesReady) {
    const engine::LocalDateTime now = engine::currentClock().localDateTime();
    char today[8];
    std::snprintf(today, sizeof today, "%.2d%.2d", now.month, now.day);
    // March 7 is compared as 0307. A failed read skips the comparison and counts as a new day.
    if (timeInfoRead() && std::memcmp(ex_cTimeInfo, today, 4) == 0) {
        return moreGamesReady ? Next::MoreGames : Next::Lobby;
    }
    std::memcpy(ex_cTimeInfo, today, 4);
    std::memset(ex_cTimeInfo + 4, 0, 8);  // the bonus cool-down starts afresh
    (void)timeInfoWrite();
    return Next::DailyBonus;
}

void LogoLayer::Callback_LogoTimer(float) {
    const Next next = chooseNext(m_moreGamesReady && m_moreGamesReady());
    engine::Director* director = engine::Director::current();
    if (director == nullptr || !m_route) {
        return;
    }
    // The lambda holds its own copy of the route, because this layer may be gone with its scene by
    // the time it runs.
    Route route = m_route;
    director->replaceScene([route, next] { return route(next); });
}
