#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.h"

namespace engine {
class Sprite;
}

// The logo screen: the maker's logo on a light background for 2 s, then the first screen of the
// run. The daily bonus is offered on the first run of a day (only month and day count, so the
// same date of another year is the same day); later runs go to the more-games screen when its
// list is ready, else to the lobby.
class LogoLayer final : public engine::Layer {
public:
    enum class Next { DailyBonus, MoreGames, Lobby };
    // Builds the screen that follows.
    using Route = std::function<std::unique_ptr<engine::Scene>(Next next)>;

    // moreGamesReady answers whether the more-games list can be shown (none: it cannot).
    LogoLayer(Route route, std::function<bool()> moreGamesReady);
    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(
        Route route, std::function<bool()> moreGamesReady = {});

    // The choice the timer makes, with its effect on the time file: on a new day the date goes
    // into the first four bytes of the time record, the bonus cool-down is cleared and the file
    // written.
    [[nodiscard]] static Next chooseNext(bool moreGamesReady);

    void Callback_LogoTimer(float dt);

private:
    Route m_route;
    std::function<bool()> m_moreGamesReady;
    engine::Sprite* m_logo = nullptr;
};
