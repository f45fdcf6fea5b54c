#include "promo/CrossManager.h"

#include <memory>

#include "engine/CacheFile.h"
#include "engine/KeyValueStore.h"
#include "engine/TaskQueue.h"
#include "host/CrossCalls.h"

namespace {

std::unique_ptr<CrossManager>& instance() {
    static std::unique_ptr<CrossManager> manager;
    return manager;
}

}  // namespace

CrossManager::CrossManager(engine::KeyValueStore& store) : m_store(store) {}

CrossManager* CrossManager::getInstance() {
    std::unique_ptr<CrossManager>& manager = instance();
    if (manager == nullptr) {
        manager = std::make_unique<CrossManager>(engine::settings());
        manager->init();
    }
    return manager.get();
}

CrossManager* CrossManager::existingInstance() { return instance().get(); }

void CrossManager::purgeCrossManager() { instance().reset(); }

void CrossManager::init() {
    store(kCrossStartsKey, m_store.getInt(kCrossStartsKey, 0) + 1);
    m_store.setString(kCrossCountryKey, cross_getDeviceCountry());
    (void)m_store.flush();
    m_store.setString(kCrossLanguageKey, cross_getDeviceLanguage());
    (void)m_store.flush();
}

void CrossManager::store(const char* key, bool value) {
    m_store.setBool(key, value);
    (void)m_store.flush();
}

void CrossManager::store(const char* key, int value) {
    m_store.setInt(key, value);
    (void)m_store.flush();
}

bool CrossManager::getCrossOn() { return m_store.getBool(kCrossOnKey, false); }

void CrossManager::setCrossOn(bool on) { store(kCrossOnKey, on); }

int CrossManager::getCrossCnt() { return m_store.getInt(kCrossCountKey, 0); }

int CrossManager::getCrossIndex() { return m_store.getInt(kCrossIndexKey, 0); }

void CrossManager::setCrossIndex(int index) { store(kCrossIndexKey, index); }

std::string CrossManager::getCrossUrl(int index) {
    return m_store.getString(crossUrlKey(index), std::string(kCrossUnset));
}

std::string CrossManager::getCrossPackage(int index) {
    return m_store.getString(crossPackageKey(index), std::string(kCrossUnset));
}

void CrossManager::setCrossCDNEnable(bool on) {
    if (on) {
        return;
    }
    // The lobby calls this on every entry without promotions: a store already off is not
    // rewritten (and flushed) each time.
    if (!getCrossOn() && getCrossCnt() == 0 && getCrossIndex() == 0) {
        return;
    }
    store(kCrossOnKey, false);
    store(kCrossCountKey, 0);
    store(kCrossIndexKey, 0);
}

bool CrossManager::removeBrokenPicture(const std::string& file) {
    const bool removed = engine::DownloadRecord(m_store, kCrossFetchedKey).removeIfFetched(file);
    if (removed) {
        (void)m_store.flush();
    }
    return removed;
}

extern "C" void Java_com_norvela_util_CrossManager_NativeCrossSet(ZentavoNativeEnv* /*env*/,
                                                                  ZentavoObject /*self*/, ZentavoString /*a*/,
                                                                  ZentavoString /*b*/, ZentavoString /*c*/,
                                                                  ZentavoInt /*d*/, ZentavoString /*e*/,
                                                                  ZentavoString /*f*/, ZentavoInt /*g*/) {
    engine::mainThreadTasks().post([] { (void)CrossManager::getInstance(); });
}
