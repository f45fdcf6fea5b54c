#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sound/Audio.h"

namespace assetgen {

// Renders the game's 21 sounds and writes them as Ogg Vorbis under assetRoot + "/sound/",
// creating the folder. A file that already holds the same bytes is left alone. On any failure
// it writes a line saying what failed to standard error (through the engine log) and returns false.
[[nodiscard]] bool writeSounds(const std::string& assetRoot);

namespace sound {

// One sound file of the game: its name under sound/ and how it is made.
struct SoundRecipe {
    const char* fileName;  // "button.ogg"
    Audio (*render)();
    bool loops;  // background music: no fades, its ends join
};

[[nodiscard]] std::span<const SoundRecipe> soundRecipes();

// Renders one sound ready to encode: effects get click-free fades and the common level; the
// music loop only its level, so its seam stays intact.
[[nodiscard]] Audio renderFinished(const SoundRecipe& recipe);

// Encodes one finished sound with the game's settings (quality, a serial number derived from the
// name so every file is reproducible).
[[nodiscard]] bool encodeSound(const SoundRecipe& recipe, const Audio& audio, std::vector<std::uint8_t>& out);

// The common levels, in dBFS.
inline constexpr double kEffectPeakDb = -1.0;
inline constexpr double kEffectLoudnessDb = -12.0;
inline constexpr double kMusicPeakDb = -1.0;
inline constexpr double kMusicLoudnessDb = -14.0;

}  // namespace sound
}  // namespace assetgen
