#pragma once

#include <string>
#include <string_view>

namespace engine {

// Moments of the game worth timing from outside, such as the table itself appearing after its
// search. The game names one as it happens; with --report-first-frame the window's loop prints
// "moment NAME <unix microseconds> <game seconds>" once the next frame reaches the screen (for
// scripts/perf-compare). Main thread only; a later mark before that frame replaces the earlier.
void markShownMoment(std::string_view name);
// The moment marked since the last call, or empty; the loop's side.
[[nodiscard]] std::string takeShownMoment();

}  // namespace engine
