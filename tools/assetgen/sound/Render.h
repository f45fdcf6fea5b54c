#pragma once

#include <algorithm>
#include <cstddef>

#include "sound/Audio.h"

namespace assetgen::sound {

// Renders a mono layer by calling sample(t) once per frame, in order, so the callable can keep
// oscillator and filter state. The last 4 ms fade to zero: a layer cut while still sounding
// would otherwise click when it is mixed into a longer sound.
template <typename Sample>
[[nodiscard]] Audio renderLayer(double seconds, Sample&& sample) {
    Audio audio = silence(seconds);
    const std::size_t frames = audio.samples.size();
    const std::size_t fade = std::min(framesFor(0.004), frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double value = sample(static_cast<double>(i) / kSampleRateF);
        const std::size_t left = frames - 1 - i;
        audio.samples[i] =
            left < fade ? value * static_cast<double>(left) / static_cast<double>(fade) : value;
    }
    return audio;
}

}  // namespace assetgen::sound
