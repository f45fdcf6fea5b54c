#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

// The sound device the game talks to: effects (short, cached, overlapping) and one background
// music track. Names are asset names ("sound/button.ogg"), turned into file paths by the path
// resolver. The public calls check and clamp their arguments, then hand them to the backend, so
// every backend sees the same sane values. Main thread only.
class Audio {
public:
    using PathResolver = std::function<std::string(const std::string& name)>;

    virtual ~Audio() = default;
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Loads an effect ahead of its first play, so the first tap of a button has no delay.
    void preloadEffect(const std::string& name) { doPreloadEffect(name); }
    void unloadEffect(const std::string& name) { doUnloadEffect(name); }

    // Plays an effect once. pitch 1 is the recorded speed (clamped to 0.25..4; 2 is an octave up),
    // pan -1 left .. 0 centre .. 1 right, gain 0..1 on top of the effects volume; a value that is
    // not a number takes its neutral value. Returns an id for stopEffect, 0 when it could not play.
    unsigned playEffect(const std::string& name, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    // Stops one playing effect; an id that has finished (or is 0) is ignored.
    void stopEffect(unsigned id) { doStopEffect(id); }
    void stopAllEffects() { doStopAllEffects(); }

    // Starts a music track, replacing the current one; asking again for the track that is already
    // playing with the same loop flag leaves it playing, so a scene change does not restart it.
    void playBackgroundMusic(const std::string& name, bool loop) { doPlayBackgroundMusic(name, loop); }
    void stopBackgroundMusic() { doStopBackgroundMusic(); }
    void pauseBackgroundMusic() { doPauseBackgroundMusic(); }
    void resumeBackgroundMusic() { doResumeBackgroundMusic(); }
    // True while a track is audible: started, not paused and not stopped or finished.
    [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;

    // Volumes 0..1 (clamped; not a number counts as 0). The effects volume scales every effect's
    // gain, also for effects already playing where the backend can.
    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);
    [[nodiscard]] float getBackgroundMusicVolume() const { return m_musicVolume; }
    [[nodiscard]] float getEffectsVolume() const { return m_effectsVolume; }

    // Maps asset names to file paths; the application points it at the asset root. An empty
    // resolver uses the name as given.
    void setPathResolver(PathResolver resolver) { m_resolver = std::move(resolver); }
    [[nodiscard]] std::string resolvePath(const std::string& name) const;

    // The argument rules of playEffect and the volume setters, for backends and tests.
    [[nodiscard]] static float clampPitch(float pitch);
    [[nodiscard]] static float clampPan(float pan);
    [[nodiscard]] static float clampUnit(float value);

protected:
    virtual void doPreloadEffect(const std::string& name) = 0;
    virtual void doUnloadEffect(const std::string& name) = 0;
    virtual unsigned doPlayEffect(const std::string& name, float pitch, float pan, float gain) = 0;
    virtual void doStopEffect(unsigned id) = 0;
    virtual void doStopAllEffects() = 0;
    virtual void doPlayBackgroundMusic(const std::string& name, bool loop) = 0;
    virtual void doStopBackgroundMusic() = 0;
    virtual void doPauseBackgroundMusic() = 0;
    virtual void doResumeBackgroundMusic() = 0;
    // Called after the stored volume changed; the new value is already readable through the getter.
    virtual void onBackgroundMusicVolumeChanged() = 0;
    virtual void onEffectsVolumeChanged() = 0;

private:
    PathResolver m_resolver;
    float m_musicVolume = 1.0f;    // 0..1
    float m_effectsVolume = 1.0f;  // 0..1
};

// The device the game plays through. Until the platform installs one (SdlAudio, HeadlessAudio),
// a silent device: it keeps the volumes, effects return 0 and music never reports playing.
[[nodiscard]] Audio& audio();
// nullptr restores the silent device. The caller keeps ownership and keeps it alive while installed.
void setAudio(Audio* device);

}  // namespace engine
