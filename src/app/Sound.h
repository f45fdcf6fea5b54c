#pragma once

#include <array>

// The sound operations every screen uses. Music and effects play only while the sound setting
// (byte 1 of ex_cInfo) is 1; stopping and unloading work whatever it is.

// The game's effects, preloaded at start in this order and unloaded together.
inline constexpr std::array<const char*, 21> kGameEffects = {
    "sound/all_in.ogg",   "sound/atten_1roullet.ogg", "sound/atten_2slot.ogg", "sound/atten_3result.ogg",
    "sound/bgm.ogg",      "sound/button.ogg",         "sound/card_flip.ogg",   "sound/card_send.ogg",
    "sound/chip_add.ogg", "sound/chip_send.ogg",      "sound/command1.ogg",    "sound/command2.ogg",
    "sound/error.ogg",    "sound/max_all.ogg",        "sound/moneydown.ogg",   "sound/moneyup.ogg",
    "sound/popup.ogg",    "sound/slot_result.ogg",    "sound/slot_spin.ogg",   "sound/turn.ogg",
    "sound/win.ogg",
};

// Music at half volume, looping; music already playing is never restarted, even for another file.
void playBackgroundMusic(const char* file);
void stopBackgroundMusic();
// One effect at half volume, pitch 1, centred.
void playEffect(const char* file);
// Stops every effect that is playing.
void stopEffect();
void preloadAllEffect();
void releaseAllEffect();
