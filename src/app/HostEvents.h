#pragma once

#include <cstdint>

// The game's side of the host's news: the setters behind the native entry points, and the lobby's
// intake of what they left behind. Everything here runs on the main thread; the entry points
// carry the host's calls over (see NativeEntry.h). The message queue itself (setMessage,
// getMessageCount) lives with the host bridge, in host/MessageQueue.h.

// A bankroll the host keeps for the player (its cloud save); the lobby adopts it when larger.
void setMyMoney(long long money);
// A purchase was paid: the chips go onto the bankroll at once and the file is written. A negative
// amount (a refund) lowers the bankroll, never below 0; a credit stops at the 64-bit limit.
void setMoneyCharge(int chips);
// A reward: recorded for the lobby, and credited (and saved) only when positive.
void setMoneyReward(int chips);
void setMoneyRewardAd(int chips);
// The six packs' display prices, "|" between them; see the .cpp for how odd lists are read.
void setChargePrices(const char* text);
// The game keeps no achievements of its own.
void setAchievement(int id);
// Takes the head message into ex_cMsg. The code byte is cleared first, so with an empty queue
// ex_cMsg reads as "no message" (code 0) and keeps its old value byte.
void getMessage();

// What the lobby must show after one tick of host intake.
struct HostPollResult {
    bool moneyChanged = false;      // redraw the bankroll (the grade was already recomputed)
    bool signInChanged = false;     // a message was taken: set the sign-in buttons from signedIn
    bool signedIn = false;          // ex_cLogin == 1: show sign-out and hide sign-in, else the reverse
    bool plusButtonHidden = false;  // "doPlusBtn_visible"(false, false) was called for signed out
};

// The host intake of one lobby tick (every 0.1 s), before the lobby's own blinking and bonus
// cool-down:
// 1. a cloud bankroll (ex_lCloudMoney >= 1) larger than ex_lMyMoney replaces it, the money file
//    is written and the grade recomputed; any positive cloud value is then cleared;
// 2. a credited purchase (ex_cCharge == 1) is cleared and the grade recomputed;
// 3. a recorded reward (ex_nRewardMoney != 0) is cleared, the display refreshed when positive;
// 4. at most one host message is taken (getMessage). Code 103 sets ex_cLogin to its value; any
//    message then refreshes the sign-in buttons, and while signed out this calls
//    "doPlusBtn_visible"(false, false) itself.
// Main thread only.
[[nodiscard]] HostPollResult pollHostEvents();

// The bankroll after a host credit: stops at the 64-bit limit, and a negative amount takes it
// down to 0 at most (a bankroll already at or below 0 is left alone).
[[nodiscard]] std::int64_t creditedBankroll(std::int64_t bankroll, std::int64_t chips);
