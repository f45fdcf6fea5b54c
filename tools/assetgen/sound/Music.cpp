#include "sound/Music.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/Noise.h"
#include "sound/Reverb.h"
#include "sound/Voices.h"

namespace assetgen::sound {
namespace {

constexpr double kBeat = 60.0 / 90.0;  // seconds
constexpr int kBars = kLoungeBars;
constexpr int kBeatsPerBar = 4;
// The off-beat eighth falls two thirds into the beat: the swing.
constexpr double kSwing = 2.0 / 3.0;
// Notes and reverb still ringing after the last bar; wrapped onto the start.
constexpr double kTail = 6.0;
// Room before the first bar for notes played a touch early; wrapped onto the end of the loop.
constexpr double kLeadIn = 0.02;

struct Chord {
    double bass;
    std::array<double, 4> voicing;  // rootless voicing around middle C
    double fifth;                   // the bass's second note of the bar
};

// Fmaj9 Dm9 Gm9 C13 | Am9 D9 Gm9 C9sus | Bbmaj9 Eb9 Am7 D7b9 | Gm9 C13 Fmaj9 C9sus
constexpr Chord kChords[kBars] = {
    {41, {57, 60, 64, 67}, 48}, {38, {53, 57, 60, 64}, 45}, {43, {58, 62, 65, 69}, 50},
    {36, {52, 57, 58, 62}, 43}, {45, {60, 64, 67, 71}, 40}, {38, {54, 60, 64, 69}, 45},
    {43, {58, 62, 65, 69}, 50}, {36, {58, 62, 65, 67}, 43}, {34, {62, 65, 69, 72}, 41},
    {39, {55, 61, 65, 70}, 46}, {33, {55, 60, 64, 69}, 40}, {38, {54, 60, 63, 69}, 45},
    {43, {58, 62, 65, 69}, 50}, {36, {52, 57, 58, 62}, 43}, {41, {57, 60, 64, 67}, 48},
    {36, {58, 62, 65, 67}, 43},
};

struct MelodyNote {
    int bar;
    double beat;
    double note;
    double beats;
};

// A sparse vibraphone line on the chord tones, answering the piano.
constexpr MelodyNote kMelody[] = {
    {0, 1.0, 72, 1.0},   {0, 2.0, 69, 0.67},  {0, 2.67, 67, 1.3},  {1, 0.0, 69, 1.5},   {1, 2.0, 65, 0.67},
    {1, 2.67, 64, 1.3},  {2, 1.0, 70, 0.67},  {2, 1.67, 69, 0.67}, {2, 2.33, 65, 1.5},  {3, 0.0, 64, 2.5},
    {3, 3.0, 67, 1.0},   {4, 1.0, 76, 1.0},   {4, 2.0, 72, 0.67},  {4, 2.67, 71, 1.3},  {5, 0.0, 72, 1.5},
    {5, 2.0, 69, 0.67},  {5, 2.67, 66, 1.3},  {6, 1.0, 70, 1.0},   {6, 2.0, 74, 0.67},  {6, 2.67, 72, 1.3},
    {7, 0.0, 70, 2.0},   {7, 3.0, 67, 1.0},   {8, 1.0, 74, 1.0},   {8, 2.0, 72, 0.67},  {8, 2.67, 69, 1.3},
    {9, 0.0, 70, 1.5},   {9, 2.0, 67, 0.67},  {9, 2.67, 65, 1.3},  {10, 1.0, 72, 1.0},  {10, 2.0, 76, 0.67},
    {10, 2.67, 67, 1.3}, {11, 0.0, 66, 1.5},  {11, 2.0, 69, 0.67}, {11, 2.67, 72, 1.3}, {12, 1.0, 70, 1.0},
    {12, 2.0, 69, 0.67}, {12, 2.67, 65, 1.3}, {13, 0.0, 64, 1.5},  {13, 2.0, 69, 0.67}, {13, 2.67, 70, 1.3},
    {14, 0.0, 69, 3.5},  {15, 2.0, 67, 0.67}, {15, 2.67, 70, 1.3},
};

// Where the piano comps in a bar, in beats, and how long it holds; two patterns alternate.
struct Hit {
    double beat;
    double beats;
    double velocity;
};
constexpr Hit kCompA[] = {{0.0, 1.4, 0.55}, {1.0 + kSwing, 2.0, 0.42}};
constexpr Hit kCompB[] = {{0.0 + kSwing, 0.9, 0.45}, {2.0, 0.6, 0.4}, {3.0 + kSwing, 0.3, 0.32}};

double barStart(int bar) { return bar * kBeatsPerBar * kBeat; }

}  // namespace

std::size_t loungeLoopFrames() { return framesFor(barStart(kBars)); }

std::size_t loungeBarFrames() { return framesFor(barStart(1)); }

std::size_t loungeLeadInFrames() { return framesFor(kLeadIn); }

Audio renderLoungeBars(int firstBar, int barCount) {
    Audio mix = silence(kLeadIn + barStart(barCount) + kTail, 2);

    for (int played = 0; played < barCount; ++played) {
        const int bar = (firstBar + played) % kBars;
        const Chord& chord = kChords[bar];
        const double start = kLeadIn + barStart(played);
        // Each bar of the tune draws its looseness from its own seed, so it sounds the same
        // whichever bar the rendering started from.
        Noise human(2024 + static_cast<std::uint64_t>(bar));

        // Piano comping, a few milliseconds loose so it breathes, the chord rolled slightly.
        const bool patternA = bar % 2 == 0;
        const auto* hits = patternA ? kCompA : kCompB;
        const std::size_t hitCount = patternA ? std::size(kCompA) : std::size(kCompB);
        for (std::size_t h = 0; h < hitCount; ++h) {
            const Hit& hit = hits[h];
            const double at = start + hit.beat * kBeat + human.range(-0.006, 0.006);
            for (std::size_t v = 0; v < chord.voicing.size(); ++v) {
                const double velocity = hit.velocity * human.range(0.9, 1.05);
                mixInto(mix, electricPiano(chord.voicing[v], hit.beats * kBeat, velocity),
                        at + 0.008 * static_cast<double>(v), 0.3, -0.3 + 0.12 * static_cast<double>(v));
            }
        }

        // Bass: root, fifth, and a swung pickup a semitone under the next bar's root.
        const double nextRoot = kChords[(bar + 1) % kBars].bass;
        mixInto(mix, softBass(chord.bass, 1.8 * kBeat, 0.9), start, 0.38);
        mixInto(mix, softBass(chord.fifth, 1.2 * kBeat, 0.75), start + 2.0 * kBeat, 0.38);
        mixInto(mix, softBass(nextRoot - 1.0, 0.28 * kBeat, 0.55), start + (3.0 + kSwing) * kBeat, 0.38);

        // Brushes: a stroke on 2 and 4, a quiet sweep on 1 and 3, a ride on the swung eighths.
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const double at = start + beat * kBeat;
            if (beat % 2 == 1) {
                mixInto(mix, brushStroke(human, 0.22, 3200.0), at, 0.8, 0.15);
            } else {
                mixInto(mix, brushStroke(human, 0.55, 2400.0), at, 0.35, -0.15);
                mixInto(mix, softKick(), at, beat == 0 ? 0.25 : 0.15);
            }
            mixInto(mix, rideTick(human), at, 0.25, 0.4);
            if (beat % 2 == 1) mixInto(mix, rideTick(human), at + kSwing * kBeat, 0.16, 0.4);
        }

        for (const MelodyNote& m : kMelody) {
            if (m.bar != bar) continue;
            const double at = start + m.beat * kBeat + human.range(-0.005, 0.005);
            mixInto(mix, mallet(m.note + 12.0, m.beats * kBeat, human.range(0.8, 1.0)), at, 0.26, 0.3);
        }
    }

    addReverb(mix, 1.8, 0.22, 0.0, 4500.0);
    return mix;
}

Audio renderLoungeLoop() {
    const Audio straight = renderLoungeBars(0, kBars);
    // Fold both ends round: notes played a touch before the first beat are heard at the end of
    // the loop, and whatever still sounds after the last bar over the first bars, exactly as
    // when the music loops.
    const std::size_t lead = loungeLeadInFrames() * 2;
    const std::size_t length = loungeLoopFrames() * 2;
    Audio loop = silence(0.0, 2);
    loop.samples.assign(straight.samples.begin() + static_cast<std::ptrdiff_t>(lead),
                        straight.samples.begin() + static_cast<std::ptrdiff_t>(lead + length));
    for (std::size_t i = 0; i < lead; ++i) loop.samples[length - lead + i] += straight.samples[i];
    for (std::size_t i = lead + length; i < straight.samples.size(); ++i) {
        loop.samples[i - lead - length] += straight.samples[i];
    }
    return loop;
}

}  // namespace assetgen::sound
