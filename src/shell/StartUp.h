#pragma once

// Names the game to the engine: its data folder, HTTP user agent, settings format and window
// title, and its own files (the settings file, the names downloads may not take). Before anything
// asks for a path.
void setGameIdentity();

// The start-up sequence, once the platform is up (clock, audio and asset root installed) and
// before the first screen: the notice of a failed save is put in place, the sound effects are
// loaded and the player's state is read.
void startUp();

// Going to the background: what is only in memory and matters is written.
void toBackground();

// The end of a run, once the last frame is drawn: what is kept only in memory is written.
void shutDown();
