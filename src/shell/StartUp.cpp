#include "shell/StartUp.h"

#include "app/GameFiles.h"
#include "app/PlayerState.h"
#include "app/SaveTrouble.h"
#include "app/Sound.h"
#include "app/StackRecovery.h"
#include "engine/AppIdentity.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "promo/CrossManager.h"
#include "screens/BonusLayer.h"
#include "screens/GdprManager.h"
#include "screens/MoreManager.h"
#include "table/TableServices.h"
#include "table/ZentavoBaseLayer.h"
#include "ui/SaveFailureNotice.h"

void setGameIdentity() {
    // The stored files depend on these exact names.
    engine::setAppIdentity({.name = "zentavo",
                            .userAgent = "Zentavo",
                            .settingsFormat = "zentavo-settings",
                            .windowTitle = "Zentavo"});
    // Its own files too: the settings store's, and the names no download may take.
    handGameFilesToEngine();
}

void startUp() {
    // The first failed save of the run is told over whichever screen runs at the next frame: a
    // save may fail while a screen is being replaced (leaving a table writes the money file).
    setSaveFailureListener([] {
        engine::logLine("save: a save of the player's files failed; play goes on with what is held");
        engine::mainThreadTasks().post([] { (void)showSaveFailureNotice(); });
    });
    preloadAllEffect();
    // After the platform, so that a headless run reads the state with its virtual clock.
    loadPlayerState();
    (void)recoverStackInPlay();  // a table the last run never left
    ex_bYouTubeShow = 1;
    // The more-games screen draws its order from the game's one rand() source.
    MoreServices more;
    more.rand = &gameRand();
    MoreManager::setDefaultServices(more);
}

namespace {

// Each screen layer of kind S in the running scene.
template <class S, class F>
void forRunningLayers(F&& f) {
    engine::Director* director = engine::Director::current();
    engine::Scene* scene = director != nullptr ? director->runningScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    for (const std::unique_ptr<engine::Node>& child : scene->children()) {
        if (auto* layer = dynamic_cast<S*>(child.get())) {
            f(*layer);
        }
    }
}

}  // namespace

void toBackground() {
    // The player may never come back: the stack at a table is kept as it stands, and a bonus prize
    // already drawn is his (the day is marked used).
    if (ex_lMyInGameMoney > 0) {
        keepStackInPlay();
    }
    savePlayerFigures();
    forRunningLayers<BonusLayer>([](BonusLayer& bonus) { bonus.payDrawnPrize(); });
}

void shutDown() {
    // A table still open ends its hand in the history, as leaving it would; its stack is kept.
    forRunningLayers<ZentavoBaseLayer>([](ZentavoBaseLayer& table) { table.runEnds(); });
    // Closing the window ends the game as the quit popup's yes does; the state is on disk.
    toBackground();
    stopBackgroundMusic();
    releaseAllEffect();
    (void)saveHandNumbers();
    CrossManager::purgeCrossManager();
    MoreManager::closeInstance();
    GdprManager::purgeGdprManager();
}
