#include <gtest/gtest.h>

#include "PlayerStateFixture.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "app/StackRecovery.h"
#include "engine/FileSystem.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "shell/StartUp.h"

namespace {

class RunEnds : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::setAudio(&audio);
        startUp();
    }
    void TearDown() override {
        engine::setAudio(nullptr);
        PlayerStateFixture::TearDown();
    }
    engine::HeadlessAudio audio;
};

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
