/*
 * Holds the tables of static methods the phone's three classes offer, and translates between a
 * method's class, name and signature and a single number. A lookup picks the table by class and
 * returns the position plus that table's offset; hostMethodInfo undoes this by testing the ranges
 * in the same order. Both directions must keep the same table order: activity, privacy helper,
 * cross-promotion helper.
 */
#include "host/HostMethods.h"

#include <array>

namespace host {

namespace {

// A row's position is its method number, so inserting or moving one renumbers the methods after
// it. The array size must be changed along with the rows: with too few rows, the rest would be
// filled with empty names.
constexpr std::array<HostMethodInfo, 23> kMethods{{
    {"doLogin", "()V"},
    {"doLogout", "()V"},
    {"doTitle", "(I)V"},
    {"doCharge", "(I)V"},
    {"doReward", "(Ljava/lang/String;)V"},
    {"doAchievement", "()V"},
    {"doLeaderboards", "()V"},
    {"doRecommand", "()V"},
    {"doHomepageCall", "()V"},
    {"doFacebookNorvela", "()V"},
    {"doYoutubeNorvela", "()V"},
    {"doHoldemRulePage", "(I)V"},
    {"doGameCall", "(Ljava/lang/String;)V"},
    {"doEtcLink", "()V"},
    {"doHoldemResult", "(B)V"},
    {"doHoldemAchieve", "(II)V"},
    {"doMyMoney", "(J)V"},
    {"doAdOff", "()V"},
    {"doMiddleAdOn", "()V"},
    {"doMiddleAdOff", "()V"},
    {"doFullAdOn", "()V"},
    {"doRewardAdOn", "()V"},
    {"doPlusBtn_visible", "(ZZ)V"},
}};

constexpr std::array<HostMethodInfo, 2> kConsentMethods{{
    {"gdpr_getCountry", "()Ljava/lang/String;"},
    {"gdpr_openUrl", "(Ljava/lang/String;)V"},
}};

constexpr std::array<HostMethodInfo, 4> kCrossMethods{{
    {"cross_getCountry", "()Ljava/lang/String;"},
    {"cross_getLanguage", "()Ljava/lang/String;"},
    {"cross_goMarketApp", "(ILjava/lang/String;)V"},
    {"cross_sendAnalytics", "(Ljava/lang/String;Ljava/lang/String;)V"},
}};

// With 23 activity and 2 privacy methods this is 25, so the activity has 0 to 22, the privacy
// helper 23 and 24, and the cross-promotion helper 25 to 28.
constexpr std::size_t kCrossBase = kMethods.size() + kConsentMethods.size();

}  // namespace

std::span<const HostMethodInfo> activityMethods() { return kMethods; }

std::span<const HostMethodInfo> crossMethods() { return kCrossMethods; }

std::span<const HostMethodInfo> consentMethods() { return kConsentMethods; }

std::optional<std::size_t> findActivityMethod(std::string_view name, std::string_view signature) {
    for (std::size_t i = 0; i < kMethods.size(); ++i) {
        // The signature counts as much as the name: "doTitle" with "()V" is not found.
        if (kMethods[i].name == name && kMethods[i].signature == signature) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<StaticMethod> lookUpActivityMethod(std::string_view className, std::string_view name,
                                                 std::string_view signature) {
    if (className != kActivityClass) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = findActivityMethod(name, signature);
    if (!index) {
        return std::nullopt;
    }
    return StaticMethod{*index};
}

std::optional<StaticMethod> lookUpHostMethod(std::string_view className, std::string_view name,
                                             std::string_view signature) {
    // The class is settled first, so a name that belongs to another class is not found. As an
    // example, cross_goMarketApp is at position 2 and gets number 27.
    if (className == kCrossClass) {
        for (std::size_t i = 0; i < kCrossMethods.size(); ++i) {
            if (kCrossMethods[i].name == name && kCrossMethods[i].signature == signature) {
                return StaticMethod{kCrossBase + i};
            }
        }
        return std::nullopt;
    }
    if (className != kConsentClass) {
        // A class that is neither helper ends up here, where anything but the activity's own name
        // is refused.
        return lookUpActivityMethod(className, name, signature);
    }
    for (std::size_t i = 0; i < kConsentMethods.size(); ++i) {
        if (kConsentMethods[i].name == name && kConsentMethods[i].signature == signature) {
            return StaticMethod{kMethods.size() + i};
        }
    }
    return std::nullopt;
}

std::optional<HostMethodInfo> hostMethodInfo(const StaticMethod& method) {
    if (method.id < kMethods.size()) {
        return kMethods[method.id];
    }
    // The unsigned subtraction cannot wrap, since smaller numbers returned above. Number 27 gives
    // 4 here, fails the test against 2, and becomes position 2 of the cross-promotion table below.
    if (method.id - kMethods.size() < kConsentMethods.size()) {
        return kConsentMethods[method.id - kMethods.size()];
    }
    if (method.id >= kCrossBase && method.id - kCrossBase < kCrossMethods.size()) {
        return kCrossMethods[method.id - kCrossBase];
    }
    return std::nullopt;
}

}  // namespace host
