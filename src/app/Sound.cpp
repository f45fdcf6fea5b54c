#include "app/Sound.h"

#include "app/PlayerState.h"
#include "engine/Audio.h"

namespace {

bool soundOn() { return ex_cInfo[kInfoSound] == 1; }

}  // namespace

void playBackgroundMusic(const char* file) {
    if (!soundOn() || file == nullptr) {
        return;
    }
    engine::Audio& audio = engine::audio();
    audio.setBackgroundMusicVolume(0.5f);
    if (!audio.isBackgroundMusicPlaying()) {
        audio.playBackgroundMusic(file, true);
    }
}

void stopBackgroundMusic() {
    engine::Audio& audio = engine::audio();
    if (audio.isBackgroundMusicPlaying()) {
        audio.stopBackgroundMusic();
    }
}

void playEffect(const char* file) {
    if (!soundOn() || file == nullptr) {
        return;
    }
    engine::Audio& audio = engine::audio();
    audio.setEffectsVolume(0.5f);
    (void)audio.playEffect(file, 1.0f, 0.0f, 1.0f);
}

void stopEffect() { engine::audio().stopAllEffects(); }

void preloadAllEffect() {
    for (const char* effect : kGameEffects) {
        engine::audio().preloadEffect(effect);
    }
}

void releaseAllEffect() {
    for (const char* effect : kGameEffects) {
        engine::audio().unloadEffect(effect);
    }
}
