#include <gtest/gtest.h>

#include "PlayerStateFixture.h"
#include "app/PlayerState.h"
#include "app/SaveTrouble.h"
#include "app/Sound.h"
#include "app/StackRecovery.h"
#include "cards/Random.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "screens/BonusLayer.h"
#include "shell/StartUp.h"
#include "ui/SaveFailureNotice.h"

namespace {

class RunEnds : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::setAssetRoot(ZENTAVO_TEST_ASSET_ROOT);  // the notice's pictures
        engine::setAudio(&audio);
        startUp();
    }
    void TearDown() override {
        engine::setAudio(nullptr);
        engine::setAssetRoot("");
        PlayerStateFixture::TearDown();
    }
    engine::HeadlessAudio audio;
};

int noticesOn(const engine::Scene* screen) {
    int count = 0;
    for (const auto& child : screen->children()) {
        count += dynamic_cast<const SaveFailureNotice*>(child.get()) != nullptr ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST_F(RunEnds, ClosingTheWindowAtATableEndsLikeTheQuitPopupAndKeepsTheStack) {
    ex_lMyMoney = 1000 - 400;  // sitting at a table with a buy-in of 400
    ex_lMyInGameMoney = 400;
    keepBuyIn();
    playBackgroundMusic("sound/bgm.ogg");
    shutDown();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.count(engine::HeadlessAudio::Call::UnloadEffect), 21u) << "effects released";
    EXPECT_EQ(testsupport::fileBytes(dir.file(kStackFileName)),
              (std::vector<unsigned char>{0x90, 0x01, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                          0xff, 0xff}));

    // The next run starts with the stack back in the bankroll.
    resetPlayerState();
    startUp();
    EXPECT_EQ(ex_lMyMoney, 1000) << "600 on disk and the 400 kept";
    EXPECT_FALSE(engine::fileExists(dir.file(kStackFileName)));
}

TEST_F(RunEnds, GoingToTheBackgroundKeepsAStackOnlyAtATable) {
    ex_lMyInGameMoney = 0;
    toBackground();
    EXPECT_FALSE(engine::fileExists(dir.file(kStackFileName))) << "nothing in play, nothing written";
    ex_lMyInGameMoney = 250;
    toBackground();
    EXPECT_TRUE(engine::fileExists(dir.file(kStackFileName)));
}

// The day's bonus is marked used before its prize is paid: a run that ends, or goes to the
// background, on the bonus screen after the draw pays the prize the player was shown, once.
TEST_F(RunEnds, ADrawnBonusPrizeIsPaidWhenTheRunEndsOrGoesToTheBackground) {
    struct Case {
        const char* name;
        void (*end)();
    };
    for (const Case& c : {Case{"to the background", &toBackground}, Case{"the run ends", &shutDown}}) {
        SCOPED_TRACE(c.name);
        ex_lMyMoney = 1000;
        ScriptedRand rand({0, 0}, [] { return std::int64_t{1767268800}; });
        BonusServices services;
        services.rand = &rand;
        engine::Director director;
        std::unique_ptr<engine::Scene> scene = BonusLayer::createScene(false, std::move(services));
        auto* bonus = dynamic_cast<BonusLayer*>(scene->children().front().get());
        ASSERT_NE(bonus, nullptr);
        director.runScene(std::move(scene));
        director.step(1.0 / 60.0);
        c.end();
        EXPECT_EQ(ex_lMyMoney, 1000) << "nothing drawn yet, nothing paid";

        engine::InputEvent back;
        back.type = engine::InputEvent::Type::KeyReleased;
        back.key = engine::KeyCode::Back;
        director.queueInput(back);  // Skip: the draw is made and shown
        director.step(1.0 / 60.0);
        ASSERT_TRUE(bonus->result().drawn());
        const std::int64_t prize = bonus->result().prize();
        ASSERT_GT(prize, 0);
        c.end();
        EXPECT_EQ(ex_lMyMoney, 1000 + prize);
        (void)moneyInfoRead();
        EXPECT_EQ(ex_lMyMoney, 1000 + prize) << "in the money file";

        bonus->Pre_ReplaceScene();  // Get afterwards, when the player comes back
        c.end();
        EXPECT_EQ(ex_lMyMoney, 1000 + prize) << "paid once";
    }
}

// A save may fail while a screen is being replaced (leaving a table writes the money file): the
// player is told at the next frame, over the screen that runs then, and once a run.
TEST_F(RunEnds, TheFirstFailedSaveIsToldOverTheScreenThatRunsAtTheNextFrame) {
    engine::ScopedLogCapture log;
    engine::Director director;
    auto leaving = engine::Scene::create();
    engine::Scene* leavingScreen = leaving.get();
    director.runScene(std::move(leaving));
    engine::Scene* next = nullptr;
    leavingScreen->scheduleOnce(
        [&director, &next](float) {
            director.replaceScene([&next] {
                auto scene = engine::Scene::create();
                next = scene.get();
                return scene;
            });
            reportSaveFailure();
        },
        0.0f, "leave");
    director.step(1.0 / 60.0);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(director.runningScene(), next);
    EXPECT_EQ(noticesOn(next), 0) << "not before the frame after the failure";
    director.step(1.0 / 60.0);
    EXPECT_EQ(noticesOn(next), 1);

    reportSaveFailure();
    director.step(1.0 / 60.0);
    EXPECT_EQ(noticesOn(next), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("save"), std::string::npos) << log.lines()[0];
}
