#include "app/shell/StartUp.h"

#include "app/PlayerState.h"
#include "app/Sound.h"

void startUp() {
    preloadAllEffect();
    // After the platform, so that a headless run reads the state with its virtual clock.
    loadPlayerState();
    ex_bYouTubeShow = 1;
}

void shutDown() { (void)saveHandNumbers(); }
