#include "app/shell/StartUp.h"

#include "app/PlayerState.h"
#include "app/Sound.h"
#include "engine/AppIdentity.h"

void setGameIdentity() {
    // The stored files depend on these exact names.
    engine::setAppIdentity({.name = "zentavo",
                            .userAgent = "Zentavo",
                            .settingsFormat = "zentavo-settings",
                            .windowTitle = "Zentavo"});
}

void startUp() {
    preloadAllEffect();
    // After the platform, so that a headless run reads the state with its virtual clock.
    loadPlayerState();
    ex_bYouTubeShow = 1;
}

void shutDown() { (void)saveHandNumbers(); }
