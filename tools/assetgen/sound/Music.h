#pragma once

#include "sound/Audio.h"

namespace assetgen::sound {

// The lobby's background music: a calm, swung lounge tune on electric piano, soft bass,
// vibraphone and brushes, 16 bars at 90 beats a minute (about 42.7 s), stereo. The loop is
// seamless: notes and reverb still sounding at the end are wrapped round onto the beginning,
// so the last sample runs straight into the first.
[[nodiscard]] Audio renderLoungeLoop();

// Length of the loop in frames.
[[nodiscard]] std::size_t loungeLoopFrames();

}  // namespace assetgen::sound
