#pragma once

// The start-up sequence, once the platform is up (clock, audio and asset root installed) and
// before the first screen: the sound effects are loaded and the player's state is read.
void startUp();

// The end of a run, once the last frame is drawn: what is kept only in memory is written.
void shutDown();
