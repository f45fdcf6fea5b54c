#pragma once

#include "sound/Audio.h"
#include "sound/Envelope.h"

namespace assetgen::sound {

class Noise;

// The instruments the effects and the music are played on. Each returns one mono note that
// starts at time 0 and lasts until it has died away. Notes are MIDI numbers (60 = middle C).

// Bright brass: two slightly detuned band-limited saws through a low-pass that opens with the
// note, with a late, gentle vibrato. For fanfares and stings.
[[nodiscard]] Audio brassNote(double note, double held, double brightness = 1.0);

// A struck chime: a sine with a faint octave and an inharmonic FM strike that fades first.
[[nodiscard]] Audio bellNote(double note, double decaySeconds);

// One clay chip hitting another: a very short noise burst ringing through three narrow
// resonances, tuned a little differently each time by the noise source.
[[nodiscard]] Audio chipClack(Noise& noise, double size = 1.0);

// A metal coin ping for payouts: two inharmonic partials with a quick decay.
[[nodiscard]] Audio coinPing(double frequency, double decaySeconds);

// An electric piano: a 1:1 FM pair whose brightness falls after the hammer, plus a short
// high tine at the start. velocity 0..1.
[[nodiscard]] Audio electricPiano(double note, double held, double velocity);

// A soft, round upright-like bass: sine with a touch of triangle, low-passed.
[[nodiscard]] Audio softBass(double note, double held, double velocity);

// A vibraphone-like mallet voice for the melody: sine, a quiet fourth partial, soft tremolo.
[[nodiscard]] Audio mallet(double note, double held, double velocity);

// Brushes on a snare: band-passed noise with a soft attack; lengthSeconds sets the stroke.
[[nodiscard]] Audio brushStroke(Noise& noise, double lengthSeconds, double centreHz);

// A light ride-cymbal tick: high-passed noise with a faint metallic ring.
[[nodiscard]] Audio rideTick(Noise& noise);

// A soft felt kick: a sine that drops from 90 to 50 Hz.
[[nodiscard]] Audio softKick();

}  // namespace assetgen::sound
