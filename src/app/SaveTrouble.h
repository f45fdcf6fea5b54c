#pragma once

#include <functional>

// A save of the player's files that failed (a full disk, a file that cannot be replaced). The
// game plays on with what it holds in memory, but the player must hear of it once: what is on
// disk is then older than what he holds. Every writer of the player's files reports its failures
// here; the shell listens and shows the notice. Main thread only.

// A save failed. The listener hears the first failure of a run only.
void reportSaveFailure();
// Whether a save failed this run.
[[nodiscard]] bool saveFailedThisRun();

using SaveFailureListener = std::function<void()>;
void setSaveFailureListener(SaveFailureListener listener);
// Forgets the failures of the run (tests).
void resetSaveTrouble();
