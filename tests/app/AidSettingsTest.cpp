#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "app/AidSettings.h"
#include "engine/KeyValueStore.h"

namespace {

TEST(AidSettings, DefaultsAreOffAtNormalSpeedAndValuesSurviveARestart) {
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    {
        engine::KeyValueStore store(file);
        const AidSettings defaults = AidSettings::load(store);
        EXPECT_EQ(defaults, AidSettings{});
        EXPECT_DOUBLE_EQ(defaults.speedFactor(), 1.0);

        AidSettings changed;
        changed.handHelper = true;
        changed.fourColourDeck = true;
        changed.speed = AidSettings::Speed::OneAndHalf;
        changed.misclickGuard = true;
        changed.sharpOpponents = true;
        ASSERT_TRUE(changed.save(store));
    }
    engine::KeyValueStore reread(file);
    const AidSettings back = AidSettings::load(reread);
    EXPECT_TRUE(back.handHelper && back.fourColourDeck && back.misclickGuard && back.sharpOpponents);
    EXPECT_EQ(back.speed, AidSettings::Speed::OneAndHalf);
    EXPECT_DOUBLE_EQ(back.speedFactor(), 1.5);
}

TEST(AidSettings, ASpeedOutsideTheFourStepsOrOfAnotherTypeIsNormal) {
    testsupport::TempDir dir;
    engine::KeyValueStore store(dir.path() + "/settings.json");
    for (const int stored : {-1, 4, 1000}) {
        store.setInt(std::string(AidSettings::kSpeedKey), stored);
        EXPECT_EQ(AidSettings::load(store).speed, AidSettings::Speed::Normal) << stored;
    }
    store.setInt(std::string(AidSettings::kSpeedKey), 3);
    EXPECT_DOUBLE_EQ(AidSettings::load(store).speedFactor(), 3.0);
    store.setString(std::string(AidSettings::kSpeedKey), "3");
    EXPECT_EQ(AidSettings::load(store).speed, AidSettings::Speed::Normal);
}

TEST(AidSettings, TheTableControlsAreOffTogetherOnWithOneSwitchAndEachIsKept) {
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    AidSettings aids;
    EXPECT_FALSE(aids.allTableControls());
    EXPECT_EQ(aids.turnSeconds(), 12) << "the book's clock";
    aids.setAllTableControls(true);
    EXPECT_TRUE(aids.allTableControls());
    EXPECT_EQ(aids.turnSeconds(), 30);
    aids.table.potOdds = false;
    EXPECT_FALSE(aids.allTableControls()) << "one control off is no longer all of them";
    aids.table.turnClock = AidSettings::TurnClock::Twenty;
    {
        engine::KeyValueStore store(file);
        ASSERT_TRUE(aids.save(store));
    }
    engine::KeyValueStore reread(file);
    const AidSettings back = AidSettings::load(reread);
    EXPECT_EQ(back, aids);
    EXPECT_EQ(back.turnSeconds(), 20);
    aids.setAllTableControls(false);
    EXPECT_EQ(aids.table, AidSettings::TableControls{}) << "the switch off is the book's table";

    for (const int stored : {-1, 3, 99}) {
        reread.setInt(std::string(AidSettings::kTurnClockKey), stored);
        EXPECT_EQ(AidSettings::load(reread).turnSeconds(), 12) << stored;
    }
}

}  // namespace
