#include "app/SaveTrouble.h"

#include <utility>

namespace {

bool g_failed = false;
SaveFailureListener g_listener;

}  // namespace

void reportSaveFailure() {
    if (g_failed) {
        return;
    }
    g_failed = true;
    if (g_listener) {
        g_listener();
    }
}

bool saveFailedThisRun() { return g_failed; }

void setSaveFailureListener(SaveFailureListener listener) { g_listener = std::move(listener); }

void resetSaveTrouble() { g_failed = false; }
