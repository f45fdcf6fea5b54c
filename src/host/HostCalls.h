#pragma once

#include <cstdint>

// The game's calls to the host activity, one per static method of the activity. Each looks its
// method up on the current host bridge and does nothing when the host lacks it; no call returns a
// result, and outcomes come back later as host events.

void doLogin();
void doLogout();
void doTitle(int screen);  // 0 lobby, 1 five-seat table, 2 nine-seat table
void doCharge(int pack);   // chip pack 0-4 of the shop, 5 the special offer
void doReward(const char* playerId);
void doAchievement();
void doLeaderboards();
void doRecommand();
void doHomepageCall();
void doFacebookNorvela();
void doYoutubeNorvela();
void doHoldemRules(int page);  // calls the host's "doHoldemRulePage"
void doGameCall(const char* package);
void doEtcLink();
void doHoldemResult(std::int8_t result);
void doHoldemAchieve(int category, int flag);
void doMyMoney(long long bankroll);
void doAdOff();
void doMiddleAdOn();
void doMiddleAdOff();
void doFullAdOn();
void doRewardAdOn();
void doPlusBtn_visible(bool first, bool second);

// The rules page the host opens for a language index: the pages that exist in that language,
// else the English one (1).
[[nodiscard]] int rulePageForLanguage(int language);
