#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PlayerStateFixture.h"
#include "app/PlayerState.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "shell/LogoLayer.h"

namespace {

class Logo : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        loadPlayerState();
        (void)timeInfoRead();  // names the time file
    }
    void startOn(const char* when) { ASSERT_TRUE(clock.setLocal(when)); }
};

}  // namespace

TEST_F(Logo, TheDailyBonusOnTheFirstRunOfADayThenTheLobbyOrTheMoreGames) {
    struct Step {
        const char* when;
        bool moreGamesReady;
        LogoLayer::Next expected;
    };
    const Step steps[] = {
        {"2026-03-04 09:00:00", false, LogoLayer::Next::DailyBonus},  // no time file yet
        {"2026-03-04 18:00:00", false, LogoLayer::Next::Lobby},
        {"2026-03-04 23:59:59", true, LogoLayer::Next::MoreGames},
        {"2026-03-05 00:00:01", true, LogoLayer::Next::DailyBonus},  // a new day
        {"2027-03-05 10:00:00", false, LogoLayer::Next::Lobby},      // the same month and day of another year
        {"2026-12-31 10:00:00", false, LogoLayer::Next::DailyBonus},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        startOn(step.when);
        std::memset(ex_cTimeInfo, 0x55, sizeof ex_cTimeInfo);  // a new run reads the file afresh
        EXPECT_EQ(LogoLayer::chooseNext(step.moreGamesReady), step.expected);
    }
    ASSERT_TRUE(timeInfoRead());
    EXPECT_EQ(std::string(ex_cTimeInfo, 4), "1231");
    EXPECT_EQ(std::vector<char>(ex_cTimeInfo + 4, ex_cTimeInfo + 12), std::vector<char>(8, 0))
        << "a new day clears the bonus cool-down";
}

TEST_F(Logo, TheLogoStaysTwoSecondsThenReplacesItselfOnce) {
    engine::Director director;
    std::vector<LogoLayer::Next> routed;
    director.runScene(LogoLayer::createScene([&routed](LogoLayer::Next next) {
        routed.push_back(next);
        return engine::Scene::create();
    }));
    for (int frame = 0; frame < 119; ++frame) {
        director.step(1.0 / 60.0);
    }
    EXPECT_TRUE(routed.empty()) << "1.98 s";
    for (int frame = 0; frame < 3; ++frame) {
        director.step(1.0 / 60.0);
    }
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0], LogoLayer::Next::DailyBonus);
    EXPECT_TRUE(engine::fileExists(g_strTimeInfoName));
    for (int frame = 0; frame < 200; ++frame) {
        director.step(1.0 / 60.0);
    }
    EXPECT_EQ(routed.size(), 1u);
}
