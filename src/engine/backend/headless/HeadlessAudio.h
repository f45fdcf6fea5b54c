#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

// The audio device of headless runs and tests: plays nothing and writes down every call in order,
// so a test can check which sounds a screen asked for and with what pitch, pan and gain. Values are
// recorded after Audio's clamping, as a real device would receive them.
class HeadlessAudio final : public Audio {
public:
    enum class Call {
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        EffectsVolume,
    };

    // One call. Fields that do not apply to its kind keep their initial values.
    struct Record {
        Call call = Call::PlayEffect;
        std::string name;       // effect or music asset name
        float pitch = 1.0f;     // PlayEffect
        float pan = 0.0f;       // PlayEffect
        float gain = 1.0f;      // PlayEffect
        bool loop = false;      // PlayMusic
        unsigned effectId = 0;  // PlayEffect (the id returned), StopEffect (the id asked for)
        float volume = 0.0f;    // MusicVolume, EffectsVolume
    };

    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return m_musicPlaying; }

    // The most recent calls, oldest first; past kKeptRecords the older half is dropped.
    static constexpr std::size_t kKeptRecords = 100000;
    [[nodiscard]] const std::vector<Record>& records() const { return m_records; }
    // The names of the effects played, in order.
    [[nodiscard]] std::vector<std::string> playedEffects() const;
    [[nodiscard]] std::size_t count(Call call) const;
    // The track last started, empty before any (stopping does not clear it).
    [[nodiscard]] const std::string& musicName() const { return m_musicName; }
    [[nodiscard]] bool musicLoops() const { return m_musicLoop; }
    [[nodiscard]] bool musicPaused() const { return m_musicPaused; }
    // Forgets the records; the music state and the volumes stay as they are.
    void clear() { m_records.clear(); }

protected:
    void doPreloadEffect(const std::string& name) override;
    void doUnloadEffect(const std::string& name) override;
    unsigned doPlayEffect(const std::string& name, float pitch, float pan, float gain) override;
    void doStopEffect(unsigned id) override;
    void doStopAllEffects() override;
    void doPlayBackgroundMusic(const std::string& name, bool loop) override;
    void doStopBackgroundMusic() override;
    void doPauseBackgroundMusic() override;
    void doResumeBackgroundMusic() override;
    void onBackgroundMusicVolumeChanged() override;
    void onEffectsVolumeChanged() override;

private:
    void add(Call call, const std::string& name = {});

    std::vector<Record> m_records;
    unsigned m_lastEffectId = 0;  // ids count up from 1
    std::string m_musicName;
    bool m_musicLoop = false;
    bool m_musicPlaying = false;  // started and not stopped or paused
    bool m_musicPaused = false;
};

}  // namespace engine
