#include "screens/GdprManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "host/ConsentCalls.h"

namespace {

constexpr std::array<std::string_view, 31> kConsentCountries = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE",
    "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "IS", "LI", "NO",
};

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool isNoCountry(std::string_view country) {
    if (country.empty()) {
        return true;
    }
    constexpr std::string_view kNull = "NULL";
    return country.size() == kNull.size() && std::equal(country.begin(), country.end(), kNull.begin(),
                                                        [](char a, char b) { return upper(a) == b; });
}

std::unique_ptr<GdprManager>& instance() {
    static std::unique_ptr<GdprManager> manager;
    return manager;
}

}  // namespace

bool isConsentCountry(std::string_view country) {
    if (country.size() < 2) {
        return false;
    }
    const std::array<char, 2> code{upper(country[0]), upper(country[1])};
    return std::any_of(kConsentCountries.begin(), kConsentCountries.end(), [&code](std::string_view listed) {
        return listed[0] == code[0] && listed[1] == code[1];
    });
}

GdprManager::GdprManager(engine::KeyValueStore& store, std::string detailServer)
    : m_store(store), m_detailServer(std::move(detailServer)) {}

GdprManager* GdprManager::getInstance() {
    std::unique_ptr<GdprManager>& manager = instance();
    if (manager == nullptr) {
        manager = std::make_unique<GdprManager>(engine::settings());
        manager->init();
    }
    return manager.get();
}

void GdprManager::purgeGdprManager() { instance().reset(); }

void GdprManager::init() {
    const std::string country = gdpr_getDeviceCountry();
    m_store.setString(kGdprCountryKey, country);
    (void)m_store.flush();  // only a record of the last start; the decision uses the value in hand
    m_bAgreed = getGdprAgree();
    m_bInList = isEuCountry();
    m_bNoCountry = isNoCountry(country);
    m_bShowConsent = false;
}

bool GdprManager::isEuCountry() { return isConsentCountry(m_store.getString(kGdprCountryKey, "")); }

bool GdprManager::checkGdprOn() {
    if (!m_store.getBool(kGdprCheckOnKey, true)) {
        return false;
    }
    if (!m_bNoCountry && m_bInList) {
        m_bAgreed = true;
        m_bShowConsent = true;
        return true;
    }
    if (m_bNoCountry) {
        // The host could not tell where the player is: no screen this time, but nothing is
        // settled, or a player in the list who started once without a country would never be asked.
        return false;
    }
    m_store.setBool(kGdprAgreeKey, false);
    m_store.setBool(kGdprCheckOnKey, false);
    if (!m_store.flush()) {
        engine::logLine("privacy: the answer for a country outside the list could not be kept");
    }
    m_bAgreed = false;
    return false;
}

bool GdprManager::getGdprAgree() { return m_store.getBool(kGdprAgreeKey, false); }

bool GdprManager::setAgree() {
    m_store.setBool(kGdprAgreeKey, true);
    m_store.setBool(kGdprCheckOnKey, false);
    m_bAgreed = true;
    if (!m_store.flush()) {
        // The agreement holds for this run; the next start finds none and asks again.
        engine::logLine("privacy: the agreement could not be written; it is asked again next start");
        return false;
    }
    return true;
}

bool GdprManager::setDisAgree() {
    const bool agreedBefore = getGdprAgree();
    const bool checkBefore = m_store.getBool(kGdprCheckOnKey, true);
    m_store.setBool(kGdprAgreeKey, false);
    m_store.setBool(kGdprCheckOnKey, true);
    if (m_store.flush()) {
        m_bAgreed = false;
        return true;
    }
    // The file still says agreed, so the next start would not ask: the withdrawal has not happened
    // and this run must not act as if it had.
    m_store.setBool(kGdprAgreeKey, agreedBefore);
    m_store.setBool(kGdprCheckOnKey, checkBefore);
    engine::logLine("privacy: the withdrawal could not be written; the agreement stands");
    return false;
}

void GdprManager::goDetailView() { gdpr_openUrl(detailAddress()); }
