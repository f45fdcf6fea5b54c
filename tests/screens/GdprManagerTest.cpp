#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "PlayerStateFixture.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "host/RecordingHost.h"
#include "screens/GdprManager.h"

namespace {

void wipe(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

TEST(ConsentCountries, TheFirstTwoLettersDecideInAnyCase) {
    const struct {
        const char* country;
        bool asked;
    } cases[] = {
        {"DE", true}, {"de", true},    {"dE", true},   {"DEU", true},  {"de-AT", true},
        {"GB", true}, {"no", true},    {"IS", true},   {"LI", true},   {"AT", true},
        {"SK", true}, {"US", false},   {"KR", false},  {"CH", false},  {"D", false},
        {"", false},  {"null", false}, {"XDE", false}, {" DE", false}, {"TR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(isConsentCountry(c.country), c.asked);
    }
}

TEST(ConsentCountries, AllThirtyOneCodesAreAsked) {
    int asked = 0;
    for (char first = 'A'; first <= 'Z'; ++first) {
        for (char second = 'A'; second <= 'Z'; ++second) {
            asked += isConsentCountry(std::string{first, second}) ? 1 : 0;
        }
    }
    EXPECT_EQ(asked, 31);
}

// A manager on a store of its own, with the recording host answering the device's country.
class ConsentCheck : public testsupport::PlayerStateFixture {
protected:
    [[nodiscard]] std::string storePath() const { return dir.file("settings.json"); }

    // One start of the game: a fresh store read from disk, the country asked, the check made.
    bool start(std::optional<std::string> country) {
        hostCalls.setTextAnswer("gdpr_getCountry", std::move(country));
        store = std::make_unique<engine::KeyValueStore>(storePath());
        consent = std::make_unique<GdprManager>(*store);
        consent->init();
        return consent->checkGdprOn();
    }
    // The stored pair as the next start reads it from disk: (agree, check on).
    std::pair<std::optional<bool>, std::optional<bool>> storedPair() {
        engine::KeyValueStore disk(storePath());
        auto read = [&disk](const char* key) -> std::optional<bool> {
            if (!disk.hasKey(key)) {
                return std::nullopt;
            }
            // A key of another type reads as both defaults differ: report it as missing.
            const bool a = disk.getBool(key, false);
            const bool b = disk.getBool(key, true);
            return a == b ? std::optional<bool>(a) : std::nullopt;
        };
        return {read(kGdprAgreeKey), read(kGdprCheckOnKey)};
    }
    void storeAnswers(bool agree, bool checkOn) {
        engine::KeyValueStore disk(storePath());
        disk.setBool(kGdprAgreeKey, agree);
        disk.setBool(kGdprCheckOnKey, checkOn);
        ASSERT_TRUE(disk.flush());
    }

    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<GdprManager> consent;
};

using Pair = std::pair<std::optional<bool>, std::optional<bool>>;

TEST_F(ConsentCheck, EachStoredStateAndCountryAtStart) {
    const struct {
        const char* name;
        std::optional<Pair> stored;  // none: a first install
        const char* country;
        bool asked;
        Pair after;
        bool agreed;
    } cases[] = {
        {"first install in the list", std::nullopt, "DE", true, {std::nullopt, std::nullopt}, true},
        {"first install outside the list", std::nullopt, "US", false, {false, false}, false},
        {"withdrawn, in the list", Pair{false, true}, "fr", true, {false, true}, true},
        {"agreed, in the list", Pair{true, false}, "DE", false, {true, false}, true},
        {"settled outside the list, moved into it", Pair{false, false}, "DE", false, {false, false}, false},
        {"agreed, now outside the list", Pair{true, false}, "US", false, {true, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wipe(storePath());
        if (c.stored) {
            storeAnswers(*c.stored->first, *c.stored->second);
        }
        EXPECT_EQ(start(c.country), c.asked);
        EXPECT_EQ(consent->showsConsent(), c.asked);
        EXPECT_EQ(consent->isAgreed(), c.agreed);
        EXPECT_EQ(storedPair(), c.after);
        EXPECT_EQ(engine::KeyValueStore(storePath()).getString(kGdprCountryKey, "?"), c.country)
            << "the country is rewritten at every start";
    }
}

TEST_F(ConsentCheck, AStartWithoutACountryIsAnsweredForThatStartOnly) {
    // The host cannot call its helper, gives nothing back, or reports an empty or "null" country:
    // the player is not asked this time, nothing is settled, and the next start in the list asks.
    const struct {
        const char* name;
        std::optional<std::string> country;
        bool removeMethod;
    } cases[] = {
        {"no such host method", "DE", true},
        {"no answer", std::nullopt, false},
        {"empty", "", false},
        {"null", "null", false},
        {"NULL", "NULL", false},
        {"Null", "Null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wipe(storePath());
        host::RecordingHost lookUp;
        if (c.removeMethod) {
            lookUp.removeMethod("gdpr_getCountry");
        }
        lookUp.setTextAnswer("gdpr_getCountry", c.country);
        host::setCurrentHost(&lookUp);
        engine::KeyValueStore first(storePath());
        GdprManager manager(first);
        manager.init();
        EXPECT_TRUE(manager.hasNoCountry());
        EXPECT_FALSE(manager.checkGdprOn());
        EXPECT_FALSE(manager.isAgreed());
        EXPECT_EQ(storedPair(), Pair(std::nullopt, std::nullopt)) << "still the defaults (false, true)";
        host::setCurrentHost(&hostCalls);

        EXPECT_TRUE(start("DE")) << "asked at the next start that knows the country";
    }
}

TEST_F(ConsentCheck, ADamagedStoreAsksAgainInTheList) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"no file", [](const std::string& path) { wipe(path); }},
        {"not a settings file",
         [](const std::string& path) {
             testsupport::plantFile(path, {'{', '"', 'G', 'D', 'P', 'R'});
         }},
        {"a folder in its place",
         [](const std::string& path) {
             wipe(path);
             ASSERT_TRUE(engine::makeDirectories(path));
         }},
        {"check-on holding a number",
         [](const std::string& path) {
             wipe(path);
             engine::KeyValueStore disk(path);
             disk.setBool(kGdprAgreeKey, true);
             disk.setInt(kGdprCheckOnKey, 0);
             ASSERT_TRUE(disk.flush());
         }},
        {"check-on holding text",
         [](const std::string& path) {
             wipe(path);
             engine::KeyValueStore disk(path);
             disk.setString(kGdprAgreeKey, "true");
             disk.setString(kGdprCheckOnKey, "false");
             ASSERT_TRUE(disk.flush());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage(storePath());
        EXPECT_TRUE(start("DE"));
        EXPECT_TRUE(consent->showsConsent());
        wipe(storePath());
    }
}

TEST_F(ConsentCheck, AgreeingAndWithdrawingAreStoredAtOnce) {
    ASSERT_TRUE(start("DE"));
    EXPECT_TRUE(consent->setAgree());
    EXPECT_EQ(storedPair(), Pair(true, false));
    EXPECT_TRUE(consent->isAgreed());
    EXPECT_FALSE(start("DE")) << "an agreed player is not asked again";
    EXPECT_TRUE(consent->getGdprAgree());

    EXPECT_TRUE(consent->setDisAgree());
    EXPECT_EQ(storedPair(), Pair(false, true));
    EXPECT_FALSE(consent->isAgreed());
    EXPECT_TRUE(start("DE")) << "a player who withdrew is asked at the next start";
}

TEST_F(ConsentCheck, AWithdrawalThatCannotBeWrittenLeavesTheAgreementStanding) {
    storeAnswers(true, false);
    ASSERT_FALSE(start("DE"));
    ASSERT_TRUE(consent->isAgreed());
    // The store's file now sits under a plain file: every write fails.
    testsupport::plantFile(dir.file("blocked"), {'x'});
    engine::KeyValueStore blocked(dir.file("blocked/settings.json"));
    blocked.setBool(kGdprAgreeKey, true);
    blocked.setBool(kGdprCheckOnKey, false);
    GdprManager manager(blocked);

    EXPECT_FALSE(manager.setDisAgree());
    EXPECT_TRUE(manager.getGdprAgree()) << "memory keeps what the disk would say";
    EXPECT_FALSE(blocked.getBool(kGdprCheckOnKey, true));

    EXPECT_FALSE(manager.setAgree()) << "a failed agreement is reported too";
    EXPECT_TRUE(manager.isAgreed()) << "yet it holds for the run";
}

TEST_F(ConsentCheck, LearnMoreOpensTheDetailPageAndStoresNothing) {
    ASSERT_TRUE(start("DE"));
    const auto before = testsupport::fileBytes(storePath());
    hostCalls.clear();
    consent->goDetailView();
    const auto opened = hostCalls.callsNamed("gdpr_openUrl");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::get<std::string>(opened[0].arguments.at(0)),
              "https://privacy.norvela.com/GdprServer/aosdesc.html");
    EXPECT_EQ(hostCalls.mismatchedCalls(), 0);
    EXPECT_EQ(testsupport::fileBytes(storePath()), before);
    EXPECT_TRUE(consent->showsConsent());

    GdprManager elsewhere(*store, "http://127.0.0.1:8080");
    elsewhere.goDetailView();
    EXPECT_EQ(std::get<std::string>(hostCalls.callsNamed("gdpr_openUrl").back().arguments.at(0)),
              "http://127.0.0.1:8080/GdprServer/aosdesc.html");
}

}  // namespace
