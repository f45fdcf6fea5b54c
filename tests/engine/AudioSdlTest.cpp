#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/backend/sdl/SdlAudio.h"

namespace {

// Encodes a mono sine tone as Ogg Vorbis, the format of the game's sounds; false on any failure.
bool writeOggTone(const std::string& path, double seconds) {
    constexpr long kRate = 44100;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    auto writePage = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
                       static_cast<std::size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
                       static_cast<std::size_t>(page.body_len);
    };

    vorbis_info info;
    vorbis_info_init(&info);
    ok = vorbis_encode_init_vbr(&info, 1, kRate, 0.1f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header;
        ogg_packet commentPacket;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentPacket);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage(page);
        }

        const int frames = static_cast<int>(seconds * kRate);
        float** buffer = vorbis_analysis_buffer(&dsp, frames);
        for (int i = 0; i < frames; ++i) {
            buffer[0][i] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * 440.0 * i / kRate));
        }
        vorbis_analysis_wrote(&dsp, frames);
        vorbis_analysis_wrote(&dsp, 0);  // end of stream
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                }
            }
        }
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage(page);
        }
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0 && ok;
}

// A temporary asset root holding sound/tone.ogg, written once for the suite, and an SdlAudio on
// SDL's dummy driver resolving names against it. The tone lasts long enough that nothing ends on
// its own during a test.
class SdlAudioTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/zentavo-audio-XXXXXX";
        s_root = ::mkdtemp(pattern);
        s_toneWritten = std::system(("mkdir -p '" + s_root + "/sound'").c_str()) == 0 &&
                        writeOggTone(s_root + "/sound/tone.ogg", 10.0);
    }
    static void TearDownTestSuite() { (void)std::system(("rm -rf '" + s_root + "'").c_str()); }

    void SetUp() override {
        ASSERT_TRUE(s_toneWritten);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_audio.setPathResolver([](const std::string& name) { return s_root + "/" + name; });
    }
    void TearDown() override { m_audio.close(); }

    static inline std::string s_root;
    static inline bool s_toneWritten = false;
    engine::SdlAudio m_audio;
};

TEST_F(SdlAudioTest, OpenFailsCleanlyWithoutADevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::ScopedLogCapture log;
    EXPECT_FALSE(m_audio.open());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(m_audio.isOpen());
    EXPECT_EQ(m_audio.playEffect("sound/tone.ogg"), 0u);
    m_audio.playBackgroundMusic("sound/tone.ogg", true);
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 1u);

    // The same object opens once a device is there.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(m_audio.open());
}

TEST_F(SdlAudioTest, EffectsPlayOverlapAreCountedAndStop) {
    ASSERT_TRUE(m_audio.open());
    m_audio.preloadEffect("sound/tone.ogg");
    EXPECT_EQ(m_audio.cachedSoundCount(), 1u);

    const unsigned id = m_audio.playEffect("sound/tone.ogg", 1.0f, -0.5f, 0.8f);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(m_audio.playingEffectCount(), 1);
    m_audio.stopEffect(id);
    EXPECT_EQ(m_audio.playingEffectCount(), 0);

    // More overlapping effects than the mixer starts with channels: every one sounds.
    std::set<unsigned> ids;
    for (int i = 0; i < 40; ++i) {
        ids.insert(m_audio.playEffect("sound/tone.ogg"));
    }
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(ids.count(0u), 0u);
    EXPECT_EQ(m_audio.playingEffectCount(), 40);
    EXPECT_GE(m_audio.channelCount(), 40);

    // A stale id (its channel was reused) must not stop the effect now on that channel.
    m_audio.stopAllEffects();
    const unsigned fresh = m_audio.playEffect("sound/tone.ogg");
    m_audio.stopEffect(id);
    EXPECT_EQ(m_audio.playingEffectCount(), 1);
    m_audio.stopEffect(fresh);
    EXPECT_EQ(m_audio.playingEffectCount(), 0);
}

TEST_F(SdlAudioTest, EffectLevelIsGainTimesEffectsVolumeAndFollowsIt) {
    ASSERT_TRUE(m_audio.open());
    constexpr float kStep = 1.0f / 128;  // the mixer's volume resolution
    m_audio.setEffectsVolume(0.5f);
    const unsigned quiet = m_audio.playEffect("sound/tone.ogg", 1.0f, 0.0f, 0.8f);
    const unsigned full = m_audio.playEffect("sound/tone.ogg");
    EXPECT_NEAR(m_audio.effectLevel(quiet), 0.4f, kStep);
    EXPECT_NEAR(m_audio.effectLevel(full), 0.5f, kStep);
    m_audio.setEffectsVolume(1.0f);  // reaches effects already sounding
    EXPECT_NEAR(m_audio.effectLevel(quiet), 0.8f, kStep);
    EXPECT_NEAR(m_audio.effectLevel(full), 1.0f, kStep);
    m_audio.setEffectsVolume(0.0f);
    EXPECT_NEAR(m_audio.effectLevel(full), 0.0f, kStep);
    m_audio.stopEffect(quiet);
    EXPECT_FLOAT_EQ(m_audio.effectLevel(quiet), -1.0f);
}

TEST_F(SdlAudioTest, EachDistinctPitchIsResampledOnceAndUnloadReleasesAll) {
    ASSERT_TRUE(m_audio.open());
    EXPECT_NE(m_audio.playEffect("sound/tone.ogg", 1.5f), 0u);
    EXPECT_NE(m_audio.playEffect("sound/tone.ogg", 1.5f), 0u);
    EXPECT_NE(m_audio.playEffect("sound/tone.ogg", 1.501f), 0u);  // same hundredth
    EXPECT_NE(m_audio.playEffect("sound/tone.ogg", 0.5f), 0u);
    EXPECT_NE(m_audio.playEffect("sound/tone.ogg", 1.0f), 0u);
    EXPECT_EQ(m_audio.cachedSoundCount(), 3u);  // the original and two pitched copies
    EXPECT_EQ(m_audio.playingEffectCount(), 5);

    m_audio.unloadEffect("sound/tone.ogg");
    EXPECT_EQ(m_audio.cachedSoundCount(), 0u);
    EXPECT_EQ(m_audio.playingEffectCount(), 0);
}

TEST_F(SdlAudioTest, MissingSoundsFailWithOneLogLineEach) {
    ASSERT_TRUE(m_audio.open());
    engine::ScopedLogCapture log;
    EXPECT_EQ(m_audio.playEffect("sound/missing.ogg"), 0u);
    EXPECT_EQ(m_audio.playEffect("sound/missing.ogg"), 0u);
    m_audio.playBackgroundMusic("sound/missing-bgm.ogg", true);
    m_audio.playBackgroundMusic("sound/missing-bgm.ogg", true);
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SdlAudioTest, MusicLoopsPausesResumesAndStops) {
    ASSERT_TRUE(m_audio.open());
    m_audio.setBackgroundMusicVolume(0.5f);
    m_audio.playBackgroundMusic("sound/tone.ogg", true);
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.pauseBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.resumeBackgroundMusic();
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.playBackgroundMusic("sound/tone.ogg", true);  // already playing: keeps going
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
    m_audio.stopBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.resumeBackgroundMusic();
    EXPECT_FALSE(m_audio.isBackgroundMusicPlaying());
    m_audio.playBackgroundMusic("sound/tone.ogg", false);
    EXPECT_TRUE(m_audio.isBackgroundMusicPlaying());
}

TEST(SdlAudioResample, LengthAndInterpolationPerChannel) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> in;
        int channels;
        float pitch;
        std::vector<std::int16_t> out;
    };
    const Case cases[] = {
        {"unchanged", {5, -7, 9}, 1, 1.0f, {5, -7, 9}},
        {"octave up halves", {0, 100, 200, 300}, 1, 2.0f, {0, 200}},
        {"octave down doubles and interpolates", {0, 100}, 1, 0.5f, {0, 50, 100, 100}},
        {"stereo keeps channels apart",
         {0, 1000, 10, 1010, 20, 1020, 30, 1030},
         2,
         2.0f,
         {0, 1000, 20, 1020}},
        {"extremes do not wrap", {32767, -32768}, 1, 0.5f, {32767, -1, -32768, -32768}},
        {"one frame stays one frame", {42, 43}, 2, 3.0f, {42, 43}},
        {"empty", {}, 2, 1.5f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::SdlAudio::resampleS16(c.in, c.channels, c.pitch), c.out);
    }
}

}  // namespace
