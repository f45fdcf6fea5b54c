#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "sound/Music.h"
#include "sound/Sounds.h"

namespace assetgen::sound {
namespace {

namespace fs = std::filesystem;

const SoundRecipe& recipe(const std::string& fileName) {
    for (const SoundRecipe& r : soundRecipes()) {
        if (fileName == r.fileName) return r;
    }
    ADD_FAILURE() << "no sound " << fileName;
    return soundRecipes().front();
}

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::temp_directory_path() /
                 ("zentavo-sound-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] std::string path() const { return m_path.string(); }

private:
    fs::path m_path;
};

// What a player's decoder gets back from one of our files.
struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved
};

struct MemoryReader {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t position = 0;
};

Decoded decode(const std::vector<std::uint8_t>& bytes) {
    MemoryReader reader{&bytes, 0};
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* out, std::size_t size, std::size_t count, void* source) -> std::size_t {
        auto* r = static_cast<MemoryReader*>(source);
        const std::size_t wanted = size * count;
        const std::size_t left = r->bytes->size() - r->position;
        const std::size_t n = std::min(wanted, left);
        std::memcpy(out, r->bytes->data() + r->position, n);
        r->position += n;
        return size == 0 ? 0 : n / size;
    };
    callbacks.seek_func = [](void* source, ogg_int64_t offset, int whence) -> int {
        auto* r = static_cast<MemoryReader*>(source);
        const auto size = static_cast<ogg_int64_t>(r->bytes->size());
        ogg_int64_t target = offset;
        if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(r->position);
        if (whence == SEEK_END) target += size;
        if (target < 0 || target > size) return -1;
        r->position = static_cast<std::size_t>(target);
        return 0;
    };
    callbacks.tell_func = [](void* source) -> long {
        return static_cast<long>(static_cast<MemoryReader*>(source)->position);
    };

    Decoded result;
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return result;
    const vorbis_info* info = ov_info(&file, -1);
    result.channels = info->channels;
    result.rate = info->rate;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames < 0) {
            ov_clear(&file);
            return result;
        }
        if (frames == 0) break;
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < result.channels; ++c) result.samples.push_back(pcm[c][i]);
        }
    }
    ov_clear(&file);
    result.ok = true;
    return result;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    return engine::readWholeFile(path).value_or(std::vector<std::uint8_t>{});
}

// Every sound the game opens from sound/.
const std::set<std::string> kGameSounds = {
    "all_in.ogg",   "atten_1roullet.ogg", "atten_2slot.ogg", "atten_3result.ogg", "bgm.ogg",
    "button.ogg",   "card_flip.ogg",      "card_send.ogg",   "chip_add.ogg",      "chip_send.ogg",
    "command1.ogg", "command2.ogg",       "error.ogg",       "max_all.ogg",       "moneydown.ogg",
    "moneyup.ogg",  "popup.ogg",          "slot_result.ogg", "slot_spin.ogg",     "turn.ogg",
    "win.ogg",
};

TEST(Sounds, EveryEffectIsShortCleanAndLevelled) {
    double quietest = 0.0;
    double loudest = -300.0;
    std::set<std::vector<double>> distinct;
    for (const SoundRecipe& r : soundRecipes()) {
        if (r.loops) continue;
        SCOPED_TRACE(r.fileName);
        const Audio audio = renderFinished(r);
        ASSERT_EQ(audio.channels, 1);
        EXPECT_GE(audio.seconds(), 0.03);
        EXPECT_LE(audio.seconds(), 3.0);
        ASSERT_TRUE(std::all_of(audio.samples.begin(), audio.samples.end(),
                                [](double s) { return std::isfinite(s); }));
        // Near silence at both ends: the effect swells in over a millisecond and is cut at zero.
        for (std::size_t i = 0; i < 5; ++i) EXPECT_LT(std::abs(audio.samples[i]), 0.05) << "start " << i;
        for (std::size_t i = 0; i < framesFor(0.0005); ++i) {
            EXPECT_LT(std::abs(audio.samples[audio.samples.size() - 1 - i]), 0.01) << "end " << i;
        }
        EXPECT_LE(gainToDb(peak(audio)), kEffectPeakDb + 1e-9);
        const double loudness = gainToDb(loudestWindowRms(audio));
        EXPECT_LE(loudness, kEffectLoudnessDb + 1e-9);
        quietest = std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
        EXPECT_TRUE(distinct.insert(audio.samples).second) << "the same sound as another file";
    }
    // Comparable loudness: no effect far quieter than the others.
    EXPECT_LT(loudest - quietest, 8.0);
}

TEST(Sounds, RepeatedEffectsEndBeforeTheirNextRepeat) {
    // The mini-game reel tick repeats every 0.1 s, the wheel tick every few frames, the slider
    // sounds every few percent of a drag: longer sounds would pile up into a smear.
    const struct {
        const char* fileName;
        double maxSeconds;
    } kCases[] = {
        {"slot_spin.ogg", 0.1}, {"atten_1roullet.ogg", 0.06}, {"moneyup.ogg", 0.15}, {"moneydown.ogg", 0.15}};
    for (const auto& c : kCases) {
        EXPECT_LE(renderFinished(recipe(c.fileName)).seconds(), c.maxSeconds) << c.fileName;
    }
}

TEST(Sounds, MusicLoopJoinsSeamlessly) {
    const Audio music = renderFinished(recipe("bgm.ogg"));
    ASSERT_EQ(music.channels, 2);
    EXPECT_EQ(music.frames(), loungeLoopFrames());
    EXPECT_GE(music.seconds(), 30.0);
    EXPECT_LE(music.seconds(), 60.0);
    EXPECT_LE(gainToDb(peak(music)), kMusicPeakDb + 1e-9);

    for (std::size_t c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        std::vector<double> channel;
        for (std::size_t i = c; i < music.samples.size(); i += 2) channel.push_back(music.samples[i]);
        std::vector<double> steps;
        for (std::size_t i = 1; i < channel.size(); ++i)
            steps.push_back(std::abs(channel[i] - channel[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                         steps.end());
        const double usualLargeStep = steps[steps.size() * 999 / 1000];
        // The step from the last sample into the first is an ordinary one.
        EXPECT_LE(std::abs(channel.front() - channel.back()), usualLargeStep);

        // No fade at either end: the music plays on through the seam at its normal level.
        auto rmsDb = [&](std::size_t from, std::size_t count) {
            double sum = 0.0;
            for (std::size_t i = from; i < from + count; ++i) sum += channel[i] * channel[i];
            return gainToDb(std::sqrt(sum / static_cast<double>(count)));
        };
        const std::size_t half = framesFor(0.5);
        const double whole = rmsDb(0, channel.size());
        EXPECT_GT(rmsDb(0, half), whole - 10.0);
        EXPECT_GT(rmsDb(channel.size() - half, half), whole - 10.0);
    }

    // Around the seam the loop must sound just like the tune played straight on, with the notes
    // and reverb still ringing from the end over the first bars, and the notes played a touch
    // early for the first beat already in the last bar. The loop is levelled, so compare up to one
    // gain; the straight renders start early enough that nothing from before them still sounds.
    const std::size_t bar = loungeBarFrames() * 2;
    const std::size_t lead = loungeLeadInFrames() * 2;
    auto residualDb = [&](std::size_t loopFrom, const Audio& straight, std::size_t straightFrom,
                          std::size_t count) {
        double cross = 0.0;
        double power = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            cross += music.samples[loopFrom + i] * straight.samples[straightFrom + i];
            power += straight.samples[straightFrom + i] * straight.samples[straightFrom + i];
        }
        const double gain = cross / power;
        double residual = 0.0;
        double signal = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double d = music.samples[loopFrom + i] - gain * straight.samples[straightFrom + i];
            residual += d * d;
            signal += music.samples[loopFrom + i] * music.samples[loopFrom + i];
        }
        return gain > 0.0 ? gainToDb(std::sqrt(residual / signal)) : 0.0;
    };
    // Bars 14-16 then 1-4: the loop's first three and a half bars (the straight render stops
    // before bar 5, whose early notes would be missing from its last half bar).
    const Audio intoTheStart = renderLoungeBars(kLoungeBars - 3, 7);
    EXPECT_LT(residualDb(0, intoTheStart, lead + 3 * bar, 3 * bar + bar / 2), -80.0);
    // Bars 13-16 then 1: the loop's last two bars.
    const Audio outOfTheEnd = renderLoungeBars(kLoungeBars - 4, 5);
    EXPECT_LT(residualDb(music.samples.size() - 2 * bar, outOfTheEnd, lead + 2 * bar, 2 * bar), -80.0);
}

TEST(Sounds, EncodingIsReproducibleAndDecodesToTheSameSound) {
    for (const char* name : {"button.ogg", "win.ogg"}) {
        SCOPED_TRACE(name);
        const SoundRecipe& r = recipe(name);
        const Audio audio = renderFinished(r);
        std::vector<std::uint8_t> first;
        std::vector<std::uint8_t> second;
        ASSERT_TRUE(encodeSound(r, audio, first));
        ASSERT_TRUE(encodeSound(r, renderFinished(r), second));
        EXPECT_EQ(first, second);

        const Decoded decoded = decode(first);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.channels, 1);
        EXPECT_EQ(decoded.rate, 44100);
        ASSERT_EQ(decoded.samples.size(), audio.samples.size());
        // Lossy, but the same sound, sample for sample: the difference stays well below the signal
        // (a shift of one sample already brings it to about -12 dB).
        double signal = 0.0;
        double error = 0.0;
        for (std::size_t i = 0; i < audio.samples.size(); ++i) {
            signal += audio.samples[i] * audio.samples[i];
            const double d = audio.samples[i] - static_cast<double>(decoded.samples[i]);
            error += d * d;
        }
        EXPECT_LT(gainToDb(std::sqrt(error / signal)), -18.0);
    }
}

TEST(Sounds, RejectsWhatCannotBeEncoded) {
    const SoundRecipe& r = recipe("button.ogg");
    std::vector<std::uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(encodeSound(r, Audio{}, out));
    Audio tooManyChannels = silence(0.1, 3);
    EXPECT_FALSE(encodeSound(r, tooManyChannels, out));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Sounds, WritesEveryGameSoundTheSameOnEveryRun) {
    TempFolder folder;
    const std::string soundFolder = folder.path() + "/sound/";
    ASSERT_TRUE(writeSounds(folder.path()));

    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(soundFolder))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, kGameSounds);
    for (const std::string& name : kGameSounds) {
        SCOPED_TRACE(name);
        const Decoded decoded = decode(readFile(soundFolder + name));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.channels, name == "bgm.ogg" ? 2 : 1);
        EXPECT_FALSE(decoded.samples.empty());
        // The codec overshoots a little on sharp attacks; the headroom keeps that off full scale.
        float loudest = 0.0f;
        for (float s : decoded.samples) loudest = std::max(loudest, std::abs(s));
        EXPECT_LT(gainToDb(loudest), -0.1);
        // The player loops what it decodes: not one frame more or less than the loop.
        if (name == "bgm.ogg") {
            EXPECT_EQ(decoded.samples.size(), loungeLoopFrames() * 2);
        }
    }

    // Run again over the same folder with one file spoilt. Only files whose bytes differ are
    // written, so every other file keeping its old time stamp shows the run made the same bytes.
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'o', 'g', 'g'};
    ASSERT_TRUE(engine::writeFileAtomically(soundFolder + "turn.ogg", junk));
    const auto backThen = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& name : kGameSounds) fs::last_write_time(soundFolder + name, backThen);
    ASSERT_TRUE(writeSounds(folder.path()));
    for (const std::string& name : kGameSounds) {
        SCOPED_TRACE(name);
        if (name == "turn.ogg") {
            EXPECT_NE(fs::last_write_time(soundFolder + name), backThen);
            EXPECT_TRUE(decode(readFile(soundFolder + name)).ok);
        } else {
            EXPECT_EQ(fs::last_write_time(soundFolder + name), backThen);
        }
    }
}

TEST(Sounds, ReportsARootItCannotUse) {
    TempFolder folder;
    // A plain file where the asset root should be, and no root at all.
    const std::string plainFile = folder.path() + "/root";
    { std::ofstream(plainFile) << "x"; }
    for (const std::string& root : {plainFile, std::string()}) {
        SCOPED_TRACE(root);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(writeSounds(root));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(root.empty() ? "no asset root" : root), std::string::npos);
    }
    EXPECT_EQ(readFile(plainFile), (std::vector<std::uint8_t>{'x'}));
}

}  // namespace
}  // namespace assetgen::sound
