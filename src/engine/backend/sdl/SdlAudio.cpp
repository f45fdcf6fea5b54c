/*
 * Plays effects and music through SDL_mixer, with all device state held in a Device struct. open
 * brings up SDL audio, the decoder and the mixer in that order, and close takes them down in
 * reverse after freeing each sound. An effect is loaded once and cached; playing it picks a
 * resampled copy if the pitch asks for one, finds or adds a channel, sets volume and panning, and
 * returns an id that is remembered per channel. Later calls find a sound by that id. While the
 * device is closed, requests do nothing and play calls return 0.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kFirstChannels = 16;
// Channels grow by doubling from the first 16, through 32, 64 and 128, up to this limit; past it a
// new effect is dropped.
constexpr int kMaxChannels = 256;

// Pitches are cached to the hundredth: close enough to hear no difference, few enough copies.
int pitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 100.0f)); }

// Maps 0..1 to the mixer's 0..128, so 0.25 becomes 32. Values outside the range are clamped, which
// also caps a gain above 1.
int mixerVolume(float unit) {
    return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// One resampled copy of an effect. The mixer chunk points into samples, which it does not own.
struct PitchedCopy {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> samples;
};

// Has no destructor that frees its chunks: Device::freeEffect must run before an Effect is erased.
// The pitched copies are keyed by pitchKey.
struct Effect {
    Mix_Chunk* chunk = nullptr;  // as loaded, converted to the device format
    std::map<int, PitchedCopy> pitched;
};

}  // namespace

// The mixer state behind SdlAudio. channelEffect and channelGain run in parallel with one slot per
// mixer channel, and channelCount() reads their size, so they must be resized together with the
// mixer's own channels. An id of 0 marks a slot with no effect to find.
struct SdlAudio::Device {
    bool open = false;
    int deviceChannels = 2;
    bool pitchable = false;  // device samples are 16-bit, which the resampler handles
    std::map<std::string, Effect> effects;
    std::set<std::string> failedNames;    // effects that did not load, logged once; unloadEffect forgets
    std::set<std::string> failedMusic;    // tracks that did not load, logged once
    std::vector<unsigned> channelEffect;  // effect id last started on each channel
    std::vector<float> channelGain;       // that effect's own gain
    unsigned lastEffectId = 0;
    Mix_Music* music = nullptr;
    std::string musicName;
    bool musicLoop = false;

    void freeEffect(Effect& effect) {
        // Freeing a chunk halts the channels still playing it, so the samples can go after it.
        for (auto& [key, copy] : effect.pitched) {
            Mix_FreeChunk(copy.chunk);
        }
        effect.pitched.clear();
        Mix_FreeChunk(effect.chunk);
        effect.chunk = nullptr;
    }

    // The effect's own gain and the overall volume multiply: 0.5 and 0.5 give 0.25, which is 32
    // for the mixer. The channel must have a slot in channelGain.
    void applyChannelVolume(int channel, float effectsVolume) {
        Mix_Volume(channel, mixerVolume(channelGain[static_cast<std::size_t>(channel)] * effectsVolume));
    }
};

SdlAudio::SdlAudio() : m_device(std::make_unique<Device>()) {}

SdlAudio::~SdlAudio() { close(); }

// Calling it again while open changes nothing. Each failure undoes the steps already taken, so a
// later call can start afresh, and leaves open false, which keeps the other methods silent.
bool SdlAudio::open() {
    if (m_device->open) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf("audio: no audio device (%s); playing silently", SDL_GetError());
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        logf("audio: the mixer cannot decode Ogg Vorbis (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        logf("audio: cannot open the audio device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may not match what was asked for, so the real format is read back. The resampler
    // needs the true channel count, and pitch changes are skipped unless samples are 16-bit.
    Mix_QuerySpec(&frequency, &format, &channels);
    m_device->deviceChannels = std::max(1, channels);
    m_device->pitchable = format == AUDIO_S16SYS;
    const int allocated = Mix_AllocateChannels(kFirstChannels);
    m_device->channelEffect.assign(static_cast<std::size_t>(allocated), 0);
    m_device->channelGain.assign(static_cast<std::size_t>(allocated), 1.0f);
    Mix_VolumeMusic(mixerVolume(getBackgroundMusicVolume()));
    m_device->open = true;
    return true;
}

// Chunks and music are freed while the mixer is still open, and only then is it closed. Clearing
// the channel lists brings channelCount() to 0, so loops over channels do nothing afterwards. The
// failed names are forgotten too, so reopening tries those files again.
void SdlAudio::close() {
    Device& d = *m_device;
    if (!d.open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (d.music != nullptr) {
        Mix_FreeMusic(d.music);
        d.music = nullptr;
    }
    d.musicName.clear();
    for (auto& [name, effect] : d.effects) {
        d.freeEffect(effect);
    }
    d.effects.clear();
    d.failedNames.clear();
    d.failedMusic.clear();
    d.channelEffect.clear();
    d.channelGain.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}

bool SdlAudio::isOpen() const { return m_device->open; }

bool SdlAudio::isBackgroundMusicPlaying() const {
    // The mixer still reports paused music as playing, so both questions are needed.
    return m_device->open && m_device->music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

int SdlAudio::playingEffectCount() const { return m_device->open ? Mix_Playing(-1) : 0; }

int SdlAudio::channelCount() const { return static_cast<int>(m_device->channelEffect.size()); }

std::size_t SdlAudio::cachedSoundCount() const {
    std::size_t count = 0;
    for (const auto& [name, effect] : m_device->effects) {
        // One for the loaded sound plus its copies: an effect played at two other pitches counts
        // as 3.
        count += 1 + effect.pitched.size();
    }
    return count;
}

// Returns the channel's volume as 0..1, or -1 when the effect is not playing. A finished effect
// leaves its id in the slot, hence the check with Mix_Playing; id 0 is refused because empty slots
// hold it. Passing -1 to Mix_Volume reads the volume without changing it.
float SdlAudio::effectLevel(unsigned id) const {
    const Device& d = *m_device;
    for (std::size_t i = 0; i < d.channelEffect.size(); ++i) {
        if (id != 0 && d.channelEffect[i] == id && Mix_Playing(static_cast<int>(i)) != 0) {
            return static_cast<float>(Mix_Volume(static_cast<int>(i), -1)) / MIX_MAX_VOLUME;
        }
    }
    return -1.0f;
}

// Changes pitch by stepping through the frames at a different rate and blending neighbours
// linearly, so length changes too: 4 frames at pitch 2 become 2. At pitch 0.5 the mono samples 0,
// 100 become 0, 50, 100, 100, the last one holding because there is no next frame. The samples are
// interleaved, and a partial frame at the end is dropped.
std::vector<std::int16_t> SdlAudio::resampleS16(std::span<const std::int16_t> samples, int channels,
                                                float pitch) {
    // Written as a negated comparison so that NaN is caught as well as zero and negative pitches;
    // these return the samples unchanged.
    if (channels <= 0 || !(pitch > 0.0f)) {
        return {samples.begin(), samples.end()};
    }
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / width;
    if (frames == 0) {
        return {};
    }
    const auto outFrames = std::max<std::size_t>(
        1, static_cast<std::size_t>(static_cast<double>(frames) / static_cast<double>(pitch)));
    std::vector<std::int16_t> out(outFrames * width);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * static_cast<double>(pitch);
        // Both indexes stop at the last frame. There a and b are the same sample, so the weight no
        // longer matters.
        const auto first = std::min(static_cast<std::size_t>(position), frames - 1);
        const std::size_t second = std::min(first + 1, frames - 1);
        const double weight = position - static_cast<double>(first);
        for (std::size_t c = 0; c < width; ++c) {
            const double a = samples[first * width + c];
            const double b = samples[second * width + c];
            out[i * width + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

// Loads an effect once. A name that failed is not tried again until doUnloadEffect or close
// forgets it, so a missing file costs one load and one log line however often it is played.
void SdlAudio::doPreloadEffect(const std::string& name) {
    Device& d = *m_device;
    if (!d.open || d.effects.count(name) != 0 || d.failedNames.count(name) != 0) {
        return;
    }
    const std::string path = resolvePath(name);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        logf("audio: cannot load the effect %s (%s)", path.c_str(), Mix_GetError());
        d.failedNames.insert(name);
        return;
    }
    d.effects[name].chunk = chunk;
}

void SdlAudio::doUnloadEffect(const std::string& name) {
    Device& d = *m_device;
    d.failedNames.erase(name);
    const auto it = d.effects.find(name);
    if (it != d.effects.end()) {
        // Freed before the erase, since erasing the entry alone would leak the chunks and leave
        // them pointing at released samples.
        d.freeEffect(it->second);
        d.effects.erase(it);
    }
}

// Returns the new effect's id, or 0 when nothing was started. Loading on demand means a preload is
// optional; on a closed device the load does nothing, the lookup finds no entry and the result is
// 0.
unsigned SdlAudio::doPlayEffect(const std::string& name, float pitch, float pan, float gain) {
    Device& d = *m_device;
    doPreloadEffect(name);
    const auto found = d.effects.find(name);
    if (found == d.effects.end()) {
        return 0;
    }
    Effect& effect = found->second;
    Mix_Chunk* chunk = effect.chunk;
    const int key = pitchKey(pitch);
    // Key 100 is the original pitch, so 1.004 rounds to it and plays the loaded chunk with no copy
    // made.
    if (key != 100 && d.pitchable) {
        auto copy = effect.pitched.find(key);
        if (copy == effect.pitched.end()) {
            const std::span<const std::int16_t> source(
                reinterpret_cast<const std::int16_t*>(effect.chunk->abuf),
                effect.chunk->alen / sizeof(std::int16_t));
            PitchedCopy made;
            // Resamples at the rounded pitch and not the one asked for, so a shared copy does not
            // depend on who came first: 1.249 and 1.254 both use key 125 and play at 1.25.
            made.samples = resampleS16(source, d.deviceChannels, static_cast<float>(key) / 100.0f);
            made.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made.samples.data()),
                                           static_cast<Uint32>(made.samples.size() * sizeof(std::int16_t)));
            if (made.chunk == nullptr) {
                logf("audio: cannot make a pitched copy of %s (%s)", name.c_str(), Mix_GetError());
                return 0;
            }
            // Moving the vector hands over its buffer, so the chunk's pointer into the samples
            // stays good. Copying it, or resizing it later, would leave the chunk pointing at
            // freed memory.
            copy = effect.pitched.emplace(key, std::move(made)).first;
        }
        chunk = copy->second.chunk;
    }

    // A free channel, or more channels when every one is busy: overlapping taps must all sound.
    int channel = -1;
    for (int i = 0; i < channelCount(); ++i) {
        if (Mix_Playing(i) == 0) {
            channel = i;
            break;
        }
    }
    if (channel < 0) {
        if (channelCount() >= kMaxChannels) {
            return 0;
        }
        // The first of the new channels has the old count as its index: with all 16 busy, the
        // count grows to 32 and this effect takes channel 16.
        channel = channelCount();
        const int allocated = Mix_AllocateChannels(std::min(kMaxChannels, channelCount() * 2));
        if (allocated <= channel) {
            return 0;
        }
        d.channelEffect.resize(static_cast<std::size_t>(allocated), 0);
        d.channelGain.resize(static_cast<std::size_t>(allocated), 1.0f);
    }
    const auto slot = static_cast<std::size_t>(channel);
    d.channelGain[slot] = gain;
    // Volume and panning are set before the start, so the effect does not begin with what the
    // channel's last sound used.
    d.applyChannelVolume(channel, getEffectsVolume());
    // Full on the near side, fading on the far side; centre leaves both at full.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        logf("audio: cannot play %s (%s)", name.c_str(), Mix_GetError());
        return 0;
    }
    // The counter can wrap to 0, which means nothing was played, so that value is skipped.
    if (++d.lastEffectId == 0) {
        d.lastEffectId = 1;
    }
    // Overwrites the id of the channel's earlier effect, so a late stop for that one no longer
    // matches and cannot cut off this sound.
    d.channelEffect[slot] = d.lastEffectId;
    return d.lastEffectId;
}

void SdlAudio::doStopEffect(unsigned id) {
    Device& d = *m_device;
    if (id == 0) {
        return;
    }
    // Only while the channel still plays this id: a finished effect's channel may carry another.
    for (std::size_t i = 0; i < d.channelEffect.size(); ++i) {
        if (d.channelEffect[i] == id) {
            d.channelEffect[i] = 0;
            Mix_HaltChannel(static_cast<int>(i));
            return;
        }
    }
}

void SdlAudio::doStopAllEffects() {
    if (m_device->open) {
        Mix_HaltChannel(-1);
        std::fill(m_device->channelEffect.begin(), m_device->channelEffect.end(), 0u);
    }
}

void SdlAudio::doPlayBackgroundMusic(const std::string& name, bool loop) {
    Device& d = *m_device;
    if (!d.open) {
        return;
    }
    // Asking for the track that is already playing with the same loop setting lets it run on
    // without a restart. A paused, stopped or finished track does not count as playing, so it is
    // loaded again and starts from the beginning.
    if (d.music != nullptr && d.musicName == name && d.musicLoop == loop && isBackgroundMusicPlaying()) {
        return;
    }
    Mix_HaltMusic();
    if (d.music != nullptr) {
        Mix_FreeMusic(d.music);
        d.music = nullptr;
        d.musicName.clear();
    }
    const std::string path = resolvePath(name);
    d.music = Mix_LoadMUS(path.c_str());
    if (d.music == nullptr) {
        // insert reports whether the name is new, so each failing track is logged once. Unlike a
        // failed effect, it is still tried on each request.
        if (d.failedMusic.insert(name).second) {
            logf("audio: cannot load the music %s (%s)", path.c_str(), Mix_GetError());
        }
        return;
    }
    d.musicName = name;
    d.musicLoop = loop;
    Mix_VolumeMusic(mixerVolume(getBackgroundMusicVolume()));
    // -1 repeats for ever; 0 plays the track once.
    if (Mix_PlayMusic(d.music, loop ? -1 : 0) != 0) {
        logf("audio: cannot play the music %s (%s)", path.c_str(), Mix_GetError());
    }
}

void SdlAudio::doStopBackgroundMusic() {
    if (m_device->open) {
        // The track stays loaded after a stop; the next play request or close frees it.
        Mix_HaltMusic();
    }
}

void SdlAudio::doPauseBackgroundMusic() {
    if (m_device->open) {
        Mix_PauseMusic();
    }
}

void SdlAudio::doResumeBackgroundMusic() {
    if (m_device->open) {
        Mix_ResumeMusic();
    }
}

void SdlAudio::onBackgroundMusicVolumeChanged() {
    if (m_device->open) {
        Mix_VolumeMusic(mixerVolume(getBackgroundMusicVolume()));
    }
}

// Reaches sounds that are already playing, combining the new volume with each channel's stored
// gain. It needs no check for an open device, because there are no channel slots without one.
void SdlAudio::onEffectsVolumeChanged() {
    Device& d = *m_device;
    for (int channel = 0; channel < channelCount(); ++channel) {
        d.applyChannelVolume(channel, getEffectsVolume());
    }
}

}  // namespace engine
