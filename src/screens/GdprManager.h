#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

// The stored answers of the privacy consent, in the engine's settings store.
inline constexpr const char* kGdprCountryKey = "GDPR_COUNTRY";   // the device's country, every start
inline constexpr const char* kGdprAgreeKey = "GDPR_AGREE";       // the player has agreed
inline constexpr const char* kGdprCheckOnKey = "GDPR_CHECK_ON";  // ask at the next start

// True when the country code begins, in any letter case, with one of the 31 codes of the European
// Union, the European Economic Area and the United Kingdom.
[[nodiscard]] bool isConsentCountry(std::string_view country);

// Decides at start whether a player must agree to the privacy terms, from the device's country and
// the answers kept in the settings store, and records the player's answer there (every write is
// flushed at once). One per run, made by the start-up code through getInstance and released at the
// end; tests make their own on a store of their own. Main thread only.
class GdprManager {
public:
    // The web server of the privacy-detail page that Learn more opens, and the page itself.
    static constexpr std::string_view kDetailServer = "https://privacy.norvela.com";
    static constexpr std::string_view kDetailPage = "/GdprServer/aosdesc.html";

    // store: not owned, outlives the manager.
    explicit GdprManager(engine::KeyValueStore& store, std::string detailServer = std::string(kDetailServer));
    GdprManager(const GdprManager&) = delete;
    GdprManager& operator=(const GdprManager&) = delete;

    // The run's manager on the engine's settings store, made and initialised at the first call.
    [[nodiscard]] static GdprManager* getInstance();
    static void purgeGdprManager();

    // Asks the host for the device's country, stores it, and takes in the stored agreement.
    void init();
    // The stored country is one of the consent countries.
    [[nodiscard]] bool isEuCountry();
    // Whether the consent screen is the first screen of this start. A known country outside the
    // list is settled for good (never asked, no privacy button); a country the host could not
    // tell is answered for this start only, so the next start looks again.
    [[nodiscard]] bool checkGdprOn();
    // The stored agreement (false when missing or not a bool).
    [[nodiscard]] bool getGdprAgree();
    // Record the answer; false when it could not be written. An agreement then holds for this run
    // only (the next start asks again); a withdrawal is undone, since the file still says agreed.
    bool setAgree();
    [[nodiscard]] bool setDisAgree();
    // Asks the host to open the privacy-detail page; nothing is stored.
    void goDetailView();

    [[nodiscard]] std::string detailAddress() const { return m_detailServer + std::string(kDetailPage); }
    // The options offer the privacy button only while this is set.
    [[nodiscard]] bool isAgreed() const { return m_bAgreed; }
    [[nodiscard]] bool showsConsent() const { return m_bShowConsent; }
    [[nodiscard]] bool isInList() const { return m_bInList; }
    [[nodiscard]] bool hasNoCountry() const { return m_bNoCountry; }

private:
    engine::KeyValueStore& m_store;
    std::string m_detailServer;
    bool m_bInList = false;       // the stored country is a consent country
    bool m_bNoCountry = false;    // the host told no country (empty or "null")
    bool m_bAgreed = false;       // the player's agreement as this run knows it
    bool m_bShowConsent = false;  // the consent screen is this start's first screen
};
