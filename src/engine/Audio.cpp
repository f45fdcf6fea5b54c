#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Audio::clampPitch(float pitch) { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.25f, 4.0f); }

float Audio::clampPan(float pan) { return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f); }

float Audio::clampUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

unsigned Audio::playEffect(const std::string& name, float pitch, float pan, float gain) {
    // A gain that is not a number plays at full gain, like a call that left it out.
    return doPlayEffect(name, clampPitch(pitch), clampPan(pan), std::isnan(gain) ? 1.0f : clampUnit(gain));
}

void Audio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampUnit(volume);
    onBackgroundMusicVolumeChanged();
}

void Audio::setEffectsVolume(float volume) {
    m_effectsVolume = clampUnit(volume);
    onEffectsVolumeChanged();
}

std::string Audio::resolvePath(const std::string& name) const { return m_resolver ? m_resolver(name) : name; }

namespace {

// Plays nothing, so code that runs before the platform is up (or in a tool) can still call audio().
class SilentAudio final : public Audio {
public:
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return false; }

protected:
    void doPreloadEffect(const std::string&) override {}
    void doUnloadEffect(const std::string&) override {}
    unsigned doPlayEffect(const std::string&, float, float, float) override { return 0; }
    void doStopEffect(unsigned) override {}
    void doStopAllEffects() override {}
    void doPlayBackgroundMusic(const std::string&, bool) override {}
    void doStopBackgroundMusic() override {}
    void doPauseBackgroundMusic() override {}
    void doResumeBackgroundMusic() override {}
    void onBackgroundMusicVolumeChanged() override {}
    void onEffectsVolumeChanged() override {}
};

Audio* g_installed = nullptr;  // main thread only

}  // namespace

Audio& audio() {
    static SilentAudio silent;
    return g_installed != nullptr ? *g_installed : silent;
}

void setAudio(Audio* device) { g_installed = device; }

}  // namespace engine
