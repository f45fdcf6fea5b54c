#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// The host's way back into the game: one operation per native entry point of the activity, with
// the entry point's arguments. A host that answers the game's calls (the desktop one) reports
// through this; the game side implements it on top of its native entry points. Every operation
// may be called from any thread.
class HostReplies {
public:
    virtual ~HostReplies() = default;

    // Country code and language tag as the device reports them ("de", "de-DE").
    virtual void setCountryLang(std::string_view country, std::string_view languageTag) = 0;
    virtual void setMyMoney(std::int64_t bankroll) = 0;
    virtual void setGooPlayMessage(std::int32_t code, std::int32_t value) = 0;
    virtual void completedAchievement(std::int32_t achievement) = 0;
    // The six packs' display prices joined by "|".
    virtual void setChargePrices(std::string_view prices) = 0;
    virtual void setMoneyCharge(std::int32_t chips) = 0;
    virtual void setReward(std::int32_t chips) = 0;
    virtual void setRewardAd(std::int32_t chips) = 0;
};

// The message code of the player's sign-in state; value 1 = signed in.
inline constexpr std::int32_t kSignInMessage = 103;

}  // namespace host
