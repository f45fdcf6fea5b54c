#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "PlayerStateFixture.h"
#include "TempDir.h"
#include "engine/KeyValueStore.h"
#include "engine/TaskQueue.h"
#include "host/CrossCalls.h"
#include "promo/CrossManager.h"

namespace {

class CrossManagerTest : public testsupport::PlayerStateFixture {
protected:
    void TearDown() override {
        CrossManager::purgeCrossManager();
        engine::mainThreadTasks().clear();
        PlayerStateFixture::TearDown();
    }

    // What a later start reads back from the file.
    std::unique_ptr<engine::KeyValueStore> reread() {
        auto again = std::make_unique<engine::KeyValueStore>();
        EXPECT_TRUE(again->loadFrom(storeFile()));
        return again;
    }

    [[nodiscard]] std::string storeFile() const { return dir.file("promo.json"); }

    engine::KeyValueStore store{dir.file("promo.json")};
};

TEST_F(CrossManagerTest, AFreshInstallationHasNoPromotions) {
    CrossManager cross(store);
    EXPECT_FALSE(cross.getCrossOn());
    EXPECT_EQ(cross.getCrossCnt(), 0);
    EXPECT_EQ(cross.getCrossIndex(), 0);
    EXPECT_EQ(cross.getCrossUrl(0), "empty");
    EXPECT_EQ(cross.getCrossPackage(0), "empty");
}

TEST_F(CrossManagerTest, KeysCarryTheIndexInDecimal) {
    store.setString("CDN_CROSS_URL3", "http://cdn/cross3.webp");
    store.setString("CDN_CROSS_PACKAGE12", "com.maker.twelve");
    store.setString("CDN_CROSS_URL", "no index");
    store.setInt("CDN_CROSS_PACKAGE1", 5);  // not a string: unset
    CrossManager cross(store);
    EXPECT_EQ(cross.getCrossUrl(3), "http://cdn/cross3.webp");
    EXPECT_EQ(cross.getCrossPackage(12), "com.maker.twelve");
    EXPECT_EQ(cross.getCrossUrl(12), "empty");
    EXPECT_EQ(cross.getCrossPackage(1), "empty");
    EXPECT_EQ(crossUrlKey(3), "CDN_CROSS_URL3");
    EXPECT_EQ(crossPackageKey(12), "CDN_CROSS_PACKAGE12");
}

TEST_F(CrossManagerTest, InitCountsTheStartAndRecordsCountryAndLanguage) {
    hostCalls.setTextAnswer("cross_getCountry", "kr");
    hostCalls.setTextAnswer("cross_getLanguage", "ko-KR");
    store.setInt("CDN_CROSS_PLCNT", 41);
    CrossManager cross(store);
    cross.init();
    auto saved = reread();
    EXPECT_EQ(saved->getInt("CDN_CROSS_PLCNT"), 42);
    EXPECT_EQ(saved->getString("CDN_CROSS_COUNTRY"), "kr");
    EXPECT_EQ(saved->getString("CDN_CROSS_LANG"), "ko-KR");

    // A host that cannot tell leaves them empty.
    hostCalls.removeMethod("cross_getCountry");
    hostCalls.setTextAnswer("cross_getLanguage", std::nullopt);
    cross.init();
    saved = reread();
    EXPECT_EQ(saved->getInt("CDN_CROSS_PLCNT"), 43);
    EXPECT_EQ(saved->getString("CDN_CROSS_COUNTRY", "x"), "");
    EXPECT_EQ(saved->getString("CDN_CROSS_LANG", "x"), "");
    EXPECT_EQ(hostCalls.mismatchedCalls(), 0);
}

TEST_F(CrossManagerTest, EachStartCountsOnceHoweverOftenTheManagerIsAskedFor) {
    engine::settings().setInt("CDN_CROSS_PLCNT", 7);
    // The host's entry point from threads of its own, and the game's own calls.
    std::thread first([] {
        Java_com_norvela_util_CrossManager_NativeCrossSet(nullptr, nullptr, "a", "b", "c", 1, "e", "f", 2);
    });
    std::thread second([] {
        Java_com_norvela_util_CrossManager_NativeCrossSet(nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                                          nullptr, nullptr, 0);
    });
    first.join();
    second.join();
    EXPECT_EQ(CrossManager::existingInstance(), nullptr);  // made on the main thread, not there
    EXPECT_EQ(engine::mainThreadTasks().runPending(), 2u);
    CrossManager* made = CrossManager::existingInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CrossManager::getInstance(), made);
    EXPECT_EQ(CrossManager::getInstance(), made);
    EXPECT_EQ(engine::settings().getInt("CDN_CROSS_PLCNT"), 8);

    // The next start (a new process: the manager made afresh) counts one more.
    CrossManager::purgeCrossManager();
    (void)CrossManager::getInstance();
    EXPECT_EQ(engine::settings().getInt("CDN_CROSS_PLCNT"), 9);
}

TEST_F(CrossManagerTest, SwitchingOffLeavesTheSequenceOffWithCountAndIndexZero) {
    struct Case {
        const char* name;
        bool on;
        int count;
        int index;
    };
    const Case cases[] = {
        {"pending", true, 5, 2},           {"used up but still on", true, 3, 3},
        {"off with a count", false, 4, 0}, {"a negative index", true, 2, -7},
        {"off, 0 and 0", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.setBool("CDN_CROSS_ON", c.on);
        store.setInt("CDN_CROSS_CNT", c.count);
        store.setInt("CDN_CROSS_IDX", c.index);
        ASSERT_TRUE(store.flush());
        CrossManager cross(store);
        cross.setCrossCDNEnable(false);
        auto saved = reread();
        EXPECT_FALSE(saved->getBool("CDN_CROSS_ON", true));
        EXPECT_EQ(saved->getInt("CDN_CROSS_CNT", -1), 0);
        EXPECT_EQ(saved->getInt("CDN_CROSS_IDX", -1), 0);
        cross.setCrossCDNEnable(true);  // changes nothing
        EXPECT_FALSE(reread()->getBool("CDN_CROSS_ON", true));
    }
}

TEST_F(CrossManagerTest, SwitchingOffWhatIsAlreadyOffWritesNothing) {
    CrossManager cross(store);
    cross.setCrossCDNEnable(false);
    EXPECT_FALSE(engine::fileExists(storeFile()));  // a fresh store stays unwritten

    store.setBool("CDN_CROSS_ON", true);
    store.setInt("CDN_CROSS_CNT", 2);
    ASSERT_TRUE(store.flush());
    cross.setCrossCDNEnable(false);
    ASSERT_TRUE(engine::fileExists(storeFile()));
    ASSERT_EQ(std::remove(storeFile().c_str()), 0);
    cross.setCrossCDNEnable(false);  // already off, 0 and 0
    EXPECT_FALSE(engine::fileExists(storeFile()));
}

TEST_F(CrossManagerTest, TheWalkersWritesReachTheFile) {
    CrossManager cross(store);
    cross.setCrossOn(true);
    cross.setCrossIndex(4);
    auto saved = reread();
    EXPECT_TRUE(saved->getBool("CDN_CROSS_ON"));
    EXPECT_EQ(saved->getInt("CDN_CROSS_IDX"), 4);
}

TEST_F(CrossManagerTest, HostCallsUseTheHelpersNamesAndSignatures) {
    cross_goMarketApp(4, "com.maker.game");
    cross_sendAnalytics("show_noti_cross", "{}");
    ASSERT_EQ(hostCalls.calls().size(), 2u);
    EXPECT_EQ(hostCalls.calls()[0].name, "cross_goMarketApp");
    EXPECT_EQ(hostCalls.calls()[0].signature, "(ILjava/lang/String;)V");
    EXPECT_EQ(std::get<std::int32_t>(hostCalls.calls()[0].arguments[0]), 4);
    EXPECT_EQ(std::get<std::string>(hostCalls.calls()[0].arguments[1]), "com.maker.game");
    EXPECT_EQ(hostCalls.calls()[1].signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(hostCalls.mismatchedCalls(), 0);
}

}  // namespace
