#pragma once

namespace assetgen::sound {

// Attack, decay, sustain and release of one note, as a function of time (seconds since the note
// began) and of how long the key is held. The attack is linear, decay and release fall
// exponentially; the release ends at exact zero, so a note never stops with a step.
struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.1;     // seconds to come within 1 % of the sustain level
    double sustain = 0.0;   // level while held, 0..1
    double release = 0.05;  // seconds from key-up to silence

    [[nodiscard]] double at(double t, double held) const;
    // Time after which the note is silent.
    [[nodiscard]] double end(double held) const { return held + release; }
};

}  // namespace assetgen::sound
