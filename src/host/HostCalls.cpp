/*
 * Gives the game one plain function per activity method, each turning its parameters into host
 * values and naming the method with its JNI signature. They all go through one helper that drops
 * the found-or-not result, so a missing host or method goes unnoticed by the caller. Name and
 * signature must match the host's method table exactly, or the lookup finds nothing.
 */
#include "host/HostCalls.h"

#include <initializer_list>
#include <string>

#include "host/HostBridge.h"

namespace {

// The span views the braced list, which lives only until the wrapper's statement ends; a host that
// needs the values later has to copy them.
void call(const char* name, const char* signature, std::initializer_list<host::HostValue> arguments = {}) {
    (void)host::callHost(name, signature,
                         std::span<const host::HostValue>(arguments.begin(), arguments.size()));
}

// Null becomes empty text, because a std::string must not be built from a null pointer.
std::string text(const char* value) { return value != nullptr ? std::string(value) : std::string(); }

}  // namespace

void doLogin() { call("doLogin", "()V"); }
void doLogout() { call("doLogout", "()V"); }
void doTitle(int screen) { call("doTitle", "(I)V", {std::int32_t{screen}}); }
void doCharge(int pack) { call("doCharge", "(I)V", {std::int32_t{pack}}); }
void doReward(const char* playerId) { call("doReward", "(Ljava/lang/String;)V", {text(playerId)}); }
void doAchievement() { call("doAchievement", "()V"); }
void doLeaderboards() { call("doLeaderboards", "()V"); }
void doRecommand() { call("doRecommand", "()V"); }
void doHomepageCall() { call("doHomepageCall", "()V"); }
void doFacebookNorvela() { call("doFacebookNorvela", "()V"); }
void doYoutubeNorvela() { call("doYoutubeNorvela", "()V"); }
void doHoldemRules(int page) { call("doHoldemRulePage", "(I)V", {std::int32_t{page}}); }
void doGameCall(const char* package) { call("doGameCall", "(Ljava/lang/String;)V", {text(package)}); }
void doEtcLink() { call("doEtcLink", "()V"); }
void doHoldemResult(std::int8_t result) { call("doHoldemResult", "(B)V", {result}); }
void doHoldemAchieve(int category, int flag) {
    call("doHoldemAchieve", "(II)V", {std::int32_t{category}, std::int32_t{flag}});
}
// The variant alternative has to be the 64-bit one, as the letter J accepts nothing else.
void doMyMoney(long long bankroll) { call("doMyMoney", "(J)V", {std::int64_t{bankroll}}); }
void doAdOff() { call("doAdOff", "()V"); }
void doMiddleAdOn() { call("doMiddleAdOn", "()V"); }
void doMiddleAdOff() { call("doMiddleAdOff", "()V"); }
void doFullAdOn() { call("doFullAdOn", "()V"); }
void doRewardAdOn() { call("doRewardAdOn", "()V"); }
void doPlusBtn_visible(bool first, bool second) { call("doPlusBtn_visible", "(ZZ)V", {first, second}); }

int rulePageForLanguage(int language) {
    switch (language) {
        case 2:   // ja
        case 4:   // es
        case 5:   // ru
        case 6:   // pt_br
        case 7:   // fr
        case 8:   // de
        case 9:   // zh_hans
        case 10:  // it
        case 11:  // th
        case 12:  // id
        case 15:  // tr
            return language;
        // Indexes outside the list, negative ones included, get page 1: 8 stays 8, while 3 and 13
        // give 1.
        default:
            return 1;
    }
}
