#include "app/FreeChips.h"

#include "app/PlayerState.h"
#include "engine/Log.h"

FreeChipsGrant grantFreeChips() {
    FreeChipsGrant grant;
    grant.chips = freeChipsFor(ex_lMyMoney);
    ex_lMyMoney = bankrollWithFreeChips(ex_lMyMoney);
    grant.saved = moneyInfoWrite();
    if (!grant.saved) {
        engine::logf("free chips: the money file cannot be written; the bankroll of %lld is not in it",
                     static_cast<long long>(ex_lMyMoney));
    }
    // The grade follows the bankroll: 0 for a player brought up to 1000, as before, but a bankroll
    // that a purchase had already lifted keeps the stakes it earned.
    ex_cInfo[kInfoGrade] = static_cast<std::int8_t>(gradeForBankroll(ex_lMyMoney));
    if (!infoWrite()) {
        engine::logLine("free chips: the settings file cannot be written");
    }
    ex_bFreeCharge = 1;
    return grant;
}
