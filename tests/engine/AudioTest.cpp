#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/backend/headless/HeadlessAudio.h"

namespace {

using Call = engine::HeadlessAudio::Call;

TEST(HeadlessAudio, RecordsEveryCallInOrderWithClampedArguments) {
    engine::HeadlessAudio audio;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    audio.preloadEffect("sound/button.ogg");
    const unsigned first = audio.playEffect("sound/button.ogg");
    const unsigned second = audio.playEffect("sound/slider.ogg", 5.0f, -3.0f, nan);
    const unsigned third = audio.playEffect("sound/slider.ogg", 0.8f, 0.5f, 0.25f);
    audio.stopEffect(second);
    audio.playBackgroundMusic("sound/bgm.ogg", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-0.2f);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.unloadEffect("sound/button.ogg");

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);

    struct Expected {
        Call call;
        std::string name;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool loop = false;
        unsigned effectId = 0;
        float volume = 0.0f;
    };
    const std::vector<Expected> expected = {
        {Call::PreloadEffect, "sound/button.ogg"},
        {Call::PlayEffect, "sound/button.ogg", 1.0f, 0.0f, 1.0f, false, first},
        {Call::PlayEffect, "sound/slider.ogg", 4.0f, -1.0f, 1.0f, false, second},
        {Call::PlayEffect, "sound/slider.ogg", 0.8f, 0.5f, 0.25f, false, third},
        {Call::StopEffect, "", 1.0f, 0.0f, 1.0f, false, second},
        {Call::PlayMusic, "sound/bgm.ogg", 1.0f, 0.0f, 1.0f, true},
        {Call::PauseMusic, ""},
        {Call::ResumeMusic, ""},
        {Call::MusicVolume, "", 1.0f, 0.0f, 1.0f, false, 0, 1.0f},
        {Call::EffectsVolume, "", 1.0f, 0.0f, 1.0f, false, 0, 0.0f},
        {Call::StopAllEffects, ""},
        {Call::StopMusic, ""},
        {Call::UnloadEffect, "sound/button.ogg"},
    };
    const auto& records = audio.records();
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].call, expected[i].call);
        EXPECT_EQ(records[i].name, expected[i].name);
        EXPECT_FLOAT_EQ(records[i].pitch, expected[i].pitch);
        EXPECT_FLOAT_EQ(records[i].pan, expected[i].pan);
        EXPECT_FLOAT_EQ(records[i].gain, expected[i].gain);
        EXPECT_EQ(records[i].loop, expected[i].loop);
        EXPECT_EQ(records[i].effectId, expected[i].effectId);
        EXPECT_FLOAT_EQ(records[i].volume, expected[i].volume);
    }
    EXPECT_EQ(audio.playedEffects(),
              (std::vector<std::string>{"sound/button.ogg", "sound/slider.ogg", "sound/slider.ogg"}));
    EXPECT_EQ(audio.count(Call::PlayEffect), 3u);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);

    audio.clear();
    EXPECT_TRUE(audio.records().empty());
    EXPECT_EQ(audio.musicName(), "sound/bgm.ogg");
}

TEST(HeadlessAudio, MusicStateFollowsPlayPauseResumeStop) {
    enum class Op { Play, Pause, Resume, Stop };
    struct Step {
        Op op;
        bool playing;
        bool paused;
    };
    // Resuming a stopped track stays silent; pausing a stopped one changes nothing.
    const Step steps[] = {
        {Op::Resume, false, false}, {Op::Play, true, false},   {Op::Pause, false, true},
        {Op::Pause, false, true},   {Op::Resume, true, false}, {Op::Stop, false, false},
        {Op::Resume, false, false}, {Op::Pause, false, false}, {Op::Play, true, false},
    };
    engine::HeadlessAudio audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(index++);
        switch (step.op) {
            case Op::Play:
                audio.playBackgroundMusic("sound/bgm.ogg", index % 2 == 0);
                break;
            case Op::Pause:
                audio.pauseBackgroundMusic();
                break;
            case Op::Resume:
                audio.resumeBackgroundMusic();
                break;
            case Op::Stop:
                audio.stopBackgroundMusic();
                break;
        }
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.playing);
        EXPECT_EQ(audio.musicPaused(), step.paused);
    }
}

TEST(Audio, SilentDefaultUntilADeviceIsInstalled) {
    engine::Audio& silent = engine::audio();
    EXPECT_EQ(silent.playEffect("sound/button.ogg"), 0u);
    silent.playBackgroundMusic("sound/bgm.ogg", true);
    EXPECT_FALSE(silent.isBackgroundMusicPlaying());
    silent.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(silent.getEffectsVolume(), 0.5f);
    silent.setEffectsVolume(1.0f);

    engine::HeadlessAudio recorder;
    engine::setAudio(&recorder);
    EXPECT_NE(engine::audio().playEffect("sound/card.ogg"), 0u);
    EXPECT_EQ(recorder.playedEffects(), std::vector<std::string>{"sound/card.ogg"});
    engine::setAudio(nullptr);
    EXPECT_EQ(&engine::audio(), &silent);
}

TEST(Audio, PathResolverMapsAssetNames) {
    engine::HeadlessAudio audio;
    EXPECT_EQ(audio.resolvePath("sound/button.ogg"), "sound/button.ogg");
    audio.setPathResolver([](const std::string& name) { return "/opt/zentavo/assets/" + name; });
    EXPECT_EQ(audio.resolvePath("sound/button.ogg"), "/opt/zentavo/assets/sound/button.ogg");
    audio.setPathResolver({});
    EXPECT_EQ(audio.resolvePath("sound/button.ogg"), "sound/button.ogg");
}

TEST(HeadlessAudio, LongRunsKeepOnlyTheRecentCalls) {
    engine::HeadlessAudio audio;
    const std::size_t calls = engine::HeadlessAudio::kKeptRecords + 10;
    for (std::size_t i = 0; i < calls; ++i) {
        (void)audio.playEffect(i + 1 == calls ? "sound/win.ogg" : "sound/button.ogg");
    }
    EXPECT_LE(audio.records().size(), engine::HeadlessAudio::kKeptRecords);
    EXPECT_GE(audio.records().size(), engine::HeadlessAudio::kKeptRecords / 2);
    EXPECT_EQ(audio.records().back().name, "sound/win.ogg");
    EXPECT_EQ(audio.records().back().effectId, calls) << "ids keep counting";
}

}  // namespace
