#include "app/HostEvents.h"

#include <algorithm>
#include <cstring>

#include "app/Chips.h"
#include "app/PlayerState.h"
#include "host/HostCalls.h"
#include "host/HostReplies.h"
#include "host/MessageQueue.h"

namespace {

constexpr int kPriceSlots = 6;
constexpr std::size_t kPriceBytes = sizeof ex_szChargeMoney[0] - 1;  // 15, the terminator excluded

// Copies a price into its slot when it fits whole. An over-long price is left out rather than cut,
// so a slot never ends inside a multi-byte UTF-8 character.
void storePrice(int slot, const char* price, std::size_t length) {
    if (length >= 1 && length <= kPriceBytes) {
        std::memcpy(ex_szChargeMoney[slot], price, length);
    }
}

void creditReward(int chips) {
    ex_nRewardMoney = chips;
    if (chips > 0) {
        ex_lMyMoney = creditedBankroll(ex_lMyMoney, chips);
        (void)moneyInfoWrite();
    }
}

}  // namespace

std::int64_t creditedBankroll(std::int64_t bankroll, std::int64_t chips) {
    if (chips >= 0) {
        return addChips(bankroll, chips);
    }
    if (bankroll <= 0) {
        return bankroll;
    }
    return std::max<std::int64_t>(0, bankroll + chips);
}

void setMyMoney(long long money) { ex_lCloudMoney = money; }

void setMoneyCharge(int chips) {
    ex_cCharge = 1;
    ex_lMyMoney = creditedBankroll(ex_lMyMoney, chips);
    (void)moneyInfoWrite();
}

void setMoneyReward(int chips) { creditReward(chips); }

void setMoneyRewardAd(int chips) { creditReward(chips); }

void setChargePrices(const char* text) {
    std::memset(ex_szChargeMoney, 0, sizeof ex_szChargeMoney);
    if (text == nullptr) {
        return;
    }
    const char* position = text;
    for (int slot = 0; slot < kPriceSlots - 1; ++slot) {
        const char* bar = std::strchr(position, '|');
        if (bar == nullptr) {
            // Fewer separators than slots: the last price belongs to the special offer's slot.
            break;
        }
        storePrice(slot, position, static_cast<std::size_t>(bar - position));
        // Past the separator even when the price was left out, so one bad price cannot shift the
        // rest of the list into the wrong packs.
        position = bar + 1;
    }
    storePrice(kPriceSlots - 1, position, std::strlen(position));
}

void setAchievement(int id) { (void)id; }

void getMessage() {
    ex_cMsg[0] = 0;
    _MSGDATA message;
    if (popMessage(message)) {
        ex_cMsg[0] = message.code;
        ex_cMsg[1] = message.value;
    }
}

HostPollResult pollHostEvents() {
    HostPollResult result;
    if (ex_lCloudMoney >= 1) {
        if (ex_lCloudMoney > ex_lMyMoney) {
            ex_lMyMoney = ex_lCloudMoney;
            (void)moneyInfoWrite();
            result.moneyChanged = true;
            check_level();
        }
        ex_lCloudMoney = 0;
    }
    if (ex_cCharge == 1) {
        ex_cCharge = 0;
        result.moneyChanged = true;
        check_level();
    }
    if (ex_nRewardMoney != 0) {
        if (ex_nRewardMoney > 0) {
            result.moneyChanged = true;
        }
        ex_nRewardMoney = 0;
    }
    if (getMessageCount() >= 1) {
        getMessage();
        if (ex_cMsg[0] == static_cast<char>(host::kSignInMessage)) {
            ex_cLogin = static_cast<std::int8_t>(ex_cMsg[1]);
        }
        result.signInChanged = true;
        result.signedIn = ex_cLogin == 1;
        if (!result.signedIn) {
            doPlusBtn_visible(false, false);
            result.plusButtonHidden = true;
        }
    }
    return result;
}
