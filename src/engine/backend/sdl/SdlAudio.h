#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

// The desktop sound device on SDL_mixer: Ogg Vorbis effects cached by name after their preload or
// first play, as many mixer channels as overlapping effects need, and one music track. SDL_mixer
// cannot change pitch, so each distinct pitch (to 1/100) of an effect is resampled once and cached:
// the raise slider plays its tick at many pitches. Pitch changes speed and length together, as a
// tape would. Created and used on the main thread by the desktop platform.
class SdlAudio final : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;

    // Opens SDL's audio subsystem and the mixer (44.1 kHz, stereo, 16-bit). On failure writes one
    // log line and stays closed, so the platform can fall back to HeadlessAudio. Until it is open
    // every effect returns 0 and music does not start.
    [[nodiscard]] bool open();
    // Stops all sound and releases the device and every cached sound. open() may be called again.
    void close();
    [[nodiscard]] bool isOpen() const;

    [[nodiscard]] bool isBackgroundMusicPlaying() const override;

    // Effects sounding right now; mixer channels allocated; effect sounds cached (pitched copies
    // included). For the debug overlay and tests.
    [[nodiscard]] int playingEffectCount() const;
    [[nodiscard]] int channelCount() const;
    [[nodiscard]] std::size_t cachedSoundCount() const;
    // The mixer level (0..1) of a playing effect: its gain times the effects volume. -1 once it
    // has stopped.
    [[nodiscard]] float effectLevel(unsigned id) const;

    // Interleaved 16-bit frames played back pitch times faster: linear interpolation, length
    // frames / pitch (at least one frame when there was any input).
    [[nodiscard]] static std::vector<std::int16_t> resampleS16(std::span<const std::int16_t> samples,
                                                               int channels, float pitch);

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
    struct Device;  // SDL_mixer state, kept out of this header

    std::unique_ptr<Device> m_device;
};

}  // namespace engine
