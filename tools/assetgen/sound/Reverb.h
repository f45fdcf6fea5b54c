#pragma once

#include <cstddef>
#include <vector>

#include "sound/OnePole.h"

namespace assetgen::sound {

struct Audio;

// A small room: parallel feedback combs with damped feedback, then series all-passes to smear
// the echoes into a tail. Two instances with different spreads give a stereo pair.
class Reverb {
public:
    // decaySeconds is the time to fall by 60 dB; damping (Hz) darkens the tail as it decays;
    // spread (0, 1, ...) lengthens every delay a little, to decorrelate left and right.
    Reverb(double decaySeconds, double dampingHz, int spread = 0);

    [[nodiscard]] double process(double in);

private:
    struct Comb {
        std::vector<double> line;
        std::size_t position = 0;
        double feedback = 0.0;
        OnePole damping;
    };
    struct AllPass {
        std::vector<double> line;
        std::size_t position = 0;
    };

    std::vector<Comb> m_combs;
    std::vector<AllPass> m_allPasses;
};

// Adds a reverb tail to the whole sound (both channels for stereo), growing it by tailSeconds so
// the tail is not cut off. wet is the level of the reverb against the dry sound.
void addReverb(Audio& audio, double decaySeconds, double wet, double tailSeconds, double dampingHz = 5000.0);

// A repeating echo: each repeat delaySeconds later and feedback times quieter, darkened a little.
void addEcho(Audio& audio, double delaySeconds, double feedback, double wet, double tailSeconds);

}  // namespace assetgen::sound
