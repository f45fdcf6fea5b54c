#include "sound/Sounds.h"

#include <cstdint>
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
        hash ^= static_cast<std::uint8_t>(*c);
        hash *= 16777619u;
    }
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
    const std::string folder = assetRoot + "/sound/";
    if (!engine::makeDirectories(folder)) {
        engine::logf("assetgen: cannot create the sound folder %s", folder.c_str());
        return false;
    }
    for (const sound::SoundRecipe& recipe : sound::soundRecipes()) {
        const std::string path = folder + recipe.fileName;
        std::vector<std::uint8_t> bytes;
        if (!sound::encodeSound(recipe, sound::renderFinished(recipe), bytes)) {
            engine::logf("assetgen: cannot encode %s as Ogg Vorbis", path.c_str());
            return false;
        }
        // Unchanged files keep their time stamps, so nothing downstream rebuilds for nothing.
        const auto existing = engine::readWholeFile(path);
        if (existing && *existing == bytes) continue;
        if (!engine::writeFileAtomically(path, bytes)) {
            engine::logf("assetgen: cannot write %s", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
