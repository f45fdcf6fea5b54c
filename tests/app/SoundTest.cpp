#include <gtest/gtest.h>

#include "PlayerStateFixture.h"
#include "app/Sound.h"
#include "engine/backend/headless/HeadlessAudio.h"

namespace {

using Call = engine::HeadlessAudio::Call;

class Sound : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        engine::setAudio(&audio);
    }
    void TearDown() override {
        engine::setAudio(nullptr);
        PlayerStateFixture::TearDown();
    }
    engine::HeadlessAudio audio;
};

TEST_F(Sound, EffectsAndMusicPlayOnlyWithTheSoundOn) {
    ex_cInfo[kInfoSound] = 0;
    playEffect("sound/button.ogg");
    playBackgroundMusic("sound/bgm.ogg");
    EXPECT_TRUE(audio.records().empty()) << "with the sound off not even a volume is set";

    ex_cInfo[kInfoSound] = 1;
    playEffect("sound/button.ogg");
    ASSERT_EQ(audio.records().size(), 2u);
    EXPECT_EQ(audio.records()[0].call, Call::EffectsVolume);
    EXPECT_FLOAT_EQ(audio.records()[0].volume, 0.5f);
    EXPECT_EQ(audio.records()[1].call, Call::PlayEffect);
    EXPECT_EQ(audio.records()[1].name, "sound/button.ogg");
    EXPECT_FLOAT_EQ(audio.records()[1].pitch, 1.0f);

    ex_cInfo[kInfoSound] = 5;  // anything but 1 is silent
    playEffect("sound/win.ogg");
    EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"sound/button.ogg"});
}

TEST_F(Sound, MusicIsNeverRestartedWhilePlaying) {
    playBackgroundMusic("sound/bgm.ogg");
    playBackgroundMusic("sound/other.ogg");
    EXPECT_EQ(audio.count(Call::PlayMusic), 1u);
    EXPECT_EQ(audio.musicName(), "sound/bgm.ogg");
    EXPECT_TRUE(audio.musicLoops());
    ex_cInfo[kInfoSound] = 0;
    stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "stopping works with the sound off";
    stopBackgroundMusic();
    EXPECT_EQ(audio.count(Call::StopMusic), 1u);
}

TEST_F(Sound, AllTwentyOneEffectsLoadAndUnloadTogether) {
    ex_cInfo[kInfoSound] = 0;
    preloadAllEffect();
    releaseAllEffect();
    stopEffect();
    EXPECT_EQ(audio.count(Call::PreloadEffect), 21u);
    EXPECT_EQ(audio.count(Call::UnloadEffect), 21u);
    EXPECT_EQ(audio.count(Call::StopAllEffects), 1u);
    EXPECT_EQ(audio.records().front().name, "sound/all_in.ogg");
}

}  // namespace
