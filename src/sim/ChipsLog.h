#pragma once

#include <string>

// The --chips-log file of a simulated run: every value the run holds (bankroll and table stack)
// just before a save that changes it, one a line, and "failed" after such a save that did not
// land, for the kill trials to hold against the save files. TableSimulation opens it before the start-up
// reads the save files and closes it at its end.

// Opens (appends to) the file and watches the held chips; false, with a line on standard error,
// when it cannot be written.
bool openChipsLog(const std::string& path);
// Stops watching and closes the file; nothing when none is open.
void closeChipsLog();
