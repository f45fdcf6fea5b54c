/*
 * Holds the table that pairs each sound file with the function rendering it, and turns that table
 * into files on disk. writeSounds has each recipe rendered and levelled by renderFinished, then
 * encoded by encodeSound, and keeps the results in memory. Only when all of them have succeeded
 * does a second pass compare them with the files on disk and write those that differ.
 */
#include "sound/Sounds.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "sound/Effects.h"
#include "sound/Music.h"
#include "sound/OggVorbis.h"

namespace assetgen {
namespace sound {
namespace {

constexpr float kQuality = 0.4f;
constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.01;
constexpr double kEffectMaxLimitDb = 8.0;

// The file name also feeds the serial number, so renaming an entry changes the encoded bytes as
// well as the path.
constexpr SoundRecipe kRecipes[] = {
    {"all_in.ogg", renderAllIn, false},
    {"atten_1roullet.ogg", renderWheelTick, false},
    {"atten_2slot.ogg", renderReelStart, false},
    {"atten_3result.ogg", renderReelResult, false},
    {"bgm.ogg", renderLoungeLoop, true},
    {"button.ogg", renderButton, false},
    {"card_flip.ogg", renderCardFlip, false},
    {"card_send.ogg", renderCardSend, false},
    {"chip_add.ogg", renderChipAdd, false},
    {"chip_send.ogg", renderChipSend, false},
    {"command1.ogg", renderCommandConfirm, false},
    {"command2.ogg", renderCommandToggle, false},
    {"error.ogg", renderError, false},
    {"max_all.ogg", renderMaxAll, false},
    {"moneydown.ogg", renderMoneyDown, false},
    {"moneyup.ogg", renderMoneyUp, false},
    {"popup.ogg", renderPopup, false},
    {"slot_result.ogg", renderSlotResult, false},
    {"slot_spin.ogg", renderSlotSpin, false},
    {"turn.ogg", renderTurn, false},
    {"win.ogg", renderWin, false},
};

// FNV-1a of the name: a fixed, distinct Ogg serial number for each file.
int serialFor(const char* name) {
    std::uint32_t hash = 2166136261u;
    for (const char* c = name; *c != '\0'; ++c) {
        // The cast keeps the hash the same whether char is signed or not; a negative char would
        // otherwise flip the upper bits too.
        hash ^= static_cast<std::uint8_t>(*c);
        hash *= 16777619u;
    }
    // Dropping the top bit keeps the result a non-negative int.
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

}  // namespace

std::span<const SoundRecipe> soundRecipes() { return kRecipes; }

Audio renderFinished(const SoundRecipe& recipe) {
    Audio audio = recipe.render();
    if (recipe.loops) {
        normalise(audio, kMusicPeakDb, kMusicLoudnessDb);
        return audio;
    }
    // The order matters: removing an offset after the fades would lift the faded ends off zero
    // again. Levelling comes last, so it works on the sound with its fades in place.
    removeDc(audio);
    applyFades(audio, kFadeInSeconds, kFadeOutSeconds);
    levelEffect(audio, kEffectPeakDb, kEffectLoudnessDb, kEffectMaxLimitDb);
    return audio;
}

bool encodeSound(const SoundRecipe& recipe, const Audio& audio, std::vector<std::uint8_t>& out) {
    return encodeOggVorbis(audio, kQuality, serialFor(recipe.fileName), out);
}

}  // namespace sound

bool writeSounds(const std::string& assetRoot) {
    if (assetRoot.empty()) {
        // An empty root would put the sounds under /sound/.
        engine::logLine("assetgen: no asset root given for the sounds");
        return false;
    }
    const std::string folder = assetRoot + "/sound/";
    if (!engine::makeDirectories(folder)) {
        engine::logf("assetgen: cannot create the sound folder %s", folder.c_str());
        return false;
    }
    // Everything is encoded before anything is written, so a sound that cannot be made leaves
    // the files as they were.
    std::vector<std::vector<std::uint8_t>> encoded;
    for (const sound::SoundRecipe& recipe : sound::soundRecipes()) {
        std::vector<std::uint8_t> bytes;
        if (!sound::encodeSound(recipe, sound::renderFinished(recipe), bytes)) {
            engine::logf("assetgen: cannot encode sound/%s as Ogg Vorbis", recipe.fileName);
            return false;
        }
        encoded.push_back(std::move(bytes));
    }

    // Both passes walk the same table in the same order, so encoded[i] belongs to recipes[i].
    const auto recipes = sound::soundRecipes();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const std::string path = folder + recipes[i].fileName;
        // Unchanged files keep their time stamps, so nothing downstream rebuilds for nothing.
        const auto existing = engine::readWholeFile(path);
        // When there is no content to compare, as with a file that does not exist yet, the sound
        // is written.
        if (existing && *existing == encoded[i]) continue;
        // A failure here leaves the files already written in place; the next run finds them equal
        // and goes on to the rest.
        if (!engine::writeFileAtomically(path, encoded[i])) {
            engine::logf("assetgen: cannot write %s", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
