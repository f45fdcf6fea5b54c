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

// The tune played straight, not wrapped: barCount bars from firstBar (counting on past the last
// bar into the first), the first bar starting after a short lead-in, with its ringing tail after
// them. The loop is this
// for all 16 bars with the tail folded back onto the start.
[[nodiscard]] Audio renderLoungeBars(int firstBar, int barCount);

// Bars in the tune, and the length of one bar in frames.
inline constexpr int kLoungeBars = 16;
[[nodiscard]] std::size_t loungeBarFrames();
[[nodiscard]] std::size_t loungeLeadInFrames();

}  // namespace assetgen::sound
