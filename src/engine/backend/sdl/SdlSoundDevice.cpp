#include "engine/backend/sdl/SdlSoundDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/sdl/SdlAudio.h"

namespace engine {
namespace {

// What the game asked of the stand-in device while the real one opened: the effects it loaded, the
// volumes and the music, so the real device starts where the silent one is.
void handOver(const HeadlessAudio& from, Audio& to) {
    to.setBackgroundMusicVolume(from.getBackgroundMusicVolume());
    to.setEffectsVolume(from.getEffectsVolume());
    std::vector<std::string> loaded;
    for (const HeadlessAudio::Record& r : from.records()) {
        if (r.call == HeadlessAudio::Call::PreloadEffect) {
            if (std::find(loaded.begin(), loaded.end(), r.name) == loaded.end()) loaded.push_back(r.name);
        } else if (r.call == HeadlessAudio::Call::UnloadEffect) {
            loaded.erase(std::remove(loaded.begin(), loaded.end(), r.name), loaded.end());
        }
    }
    for (const std::string& name : loaded) to.preloadEffect(name);
    if (from.isBackgroundMusicPlaying() || from.musicPaused()) {
        to.playBackgroundMusic(from.musicName(), from.musicLoops());
        if (from.musicPaused()) to.pauseBackgroundMusic();
    }
}

}  // namespace

SdlSoundDevice::SdlSoundDevice()
    : m_sdlAudio(std::make_unique<SdlAudio>()), m_silentAudio(std::make_unique<HeadlessAudio>()) {
    setAudio(m_silentAudio.get());
    m_opener = std::thread([this] {
        m_opened = m_sdlAudio->open();
        SDL_TLSCleanup();  // what SDL kept for this thread (its error text) goes with it
        m_openerDone.store(true, std::memory_order_release);
    });
}

SdlSoundDevice::~SdlSoundDevice() {
    if (m_opener.joinable()) m_opener.join();
    setAudio(nullptr);
    m_sdlAudio.reset();
    m_silentAudio.reset();
}

void SdlSoundDevice::take() {
    if (!m_opener.joinable() || !m_openerDone.load(std::memory_order_acquire)) return;
    m_opener.join();
    if (!m_opened) {
        m_sdlAudio.reset();
        return;
    }
    m_sdlAudio->setPathResolver(
        [silent = m_silentAudio.get()](const std::string& name) { return silent->resolvePath(name); });
    handOver(*m_silentAudio, *m_sdlAudio);
    setAudio(m_sdlAudio.get());
}

void SdlSoundDevice::waitForIt() {
    while (m_opener.joinable() && !m_openerDone.load(std::memory_order_acquire)) SDL_Delay(1);
    take();
}

bool SdlSoundDevice::hasDevice() const { return m_sdlAudio != nullptr && !m_opener.joinable(); }

}  // namespace engine
