#pragma once

class RandSource;

// Fills deck[0..count-1] with a random order of the codes 0..count-1 and returns count.
// The draw starts from the four aces, then the four deuces ... up to the four kings (for 52
// cards), and takes r = rng.rand() % (count - i) for each place i, so a scripted source fixes
// the deal exactly. With reseed the source is first restarted from its clock in whole seconds.
// count must be even and 2..52 and deck non-null; otherwise returns 0, draws nothing and leaves
// deck untouched.
short Shuffle_Card(char* deck, short count, bool reseed, RandSource& rng);
