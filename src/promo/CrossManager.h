#pragma once

#include <string>

#include "app/NativeEntry.h"

namespace engine {
class KeyValueStore;
}

// The game's side of the promotion list: the list itself (its length, picture addresses, store
// identifiers and the switch that enables it) is put in the settings store by the host side, and
// the pictures in the writable directory; the lobby reads it, walks it and switches it off. The
// manager also records the device's country and language and the number of starts for the host
// side. Everything it knows lives in the store; every write is flushed at once. Main thread only.
class CrossManager {
public:
    // store: not owned, outlives the manager.
    explicit CrossManager(engine::KeyValueStore& store);
    CrossManager(const CrossManager&) = delete;
    CrossManager& operator=(const CrossManager&) = delete;

    // The run's manager on the engine's settings store, made and initialised at the first call:
    // so the start count rises once a run, however often this is called.
    [[nodiscard]] static CrossManager* getInstance();
    [[nodiscard]] static CrossManager* existingInstance();
    static void purgeCrossManager();

    // One more start; the device's country and language as the host tells them.
    void init();

    [[nodiscard]] bool getCrossOn();
    void setCrossOn(bool on);
    [[nodiscard]] int getCrossCnt();
    [[nodiscard]] int getCrossIndex();
    void setCrossIndex(int index);
    // "empty" when unset (or not a string).
    [[nodiscard]] std::string getCrossUrl(int index);
    [[nodiscard]] std::string getCrossPackage(int index);
    // false: the sequence off, count and index 0 (nothing is written when they already are);
    // true: nothing.
    void setCrossCDNEnable(bool on);
    // A promotion picture that does not decode: deleted, so that the host side fetches it again,
    // when the host side fetched it (kCrossFetchedKey); any other file of that name is left as it
    // is. True when it was deleted.
    bool removeBrokenPicture(const std::string& file);

private:
    void store(const char* key, bool value);
    void store(const char* key, int value);

    engine::KeyValueStore& m_store;
};

// The native entry point of the host's cross-promotion helper class. The values are not used: it
// only makes sure the run's manager exists. The host may call it on any thread; the manager is
// made on the main thread.
extern "C" void Java_com_norvela_util_CrossManager_NativeCrossSet(ZentavoNativeEnv* env, ZentavoObject self,
                                                                  ZentavoString a, ZentavoString b,
                                                                  ZentavoString c, ZentavoInt d,
                                                                  ZentavoString e, ZentavoString f,
                                                                  ZentavoInt g);
