#pragma once

#include <cstdint>
#include <string_view>

#include "host/HostReplies.h"

// The native entry points that the host activity calls, under the exact names the phone's bridge
// looks up. The argument types are our own small stand-ins for the bridge's: an opaque
// environment, the calling object (both unused by the game) and byte arrays as pointer and length.
//
// Threading: the host may call any of these from any thread at any time, before the game is up
// or in the middle of a screen switch. Only the message queue is touched on the caller's thread;
// every other effect is posted to the main thread's task queue and applied at the start of the
// next frame, where the game reads and writes its state without locks.

extern "C" {

typedef struct ZentavoNativeEnv ZentavoNativeEnv;   // the bridge's environment; never opened here
typedef struct ZentavoNativeObject* ZentavoObject;  // the activity that calls
typedef std::int32_t ZentavoInt;
typedef std::int64_t ZentavoLong;
// A string of the host: UTF-8, NUL-terminated, read during the call only; null counts as absent.
typedef const char* ZentavoString;

// A byte array of the host; length < 0 or bytes == nullptr counts as empty. The bytes are read
// during the call only.
typedef struct ZentavoByteArray {
    const std::int8_t* bytes;
    ZentavoInt length;
} ZentavoByteArray;

// Country 1 to 3 bytes, language tag 1 to 15 bytes; anything else counts as empty. The language
// follows the tag (English when empty); the flag changes only with a country.
void Java_com_norvela_zentavo_ZentavoActivity_setCountryLang(ZentavoNativeEnv* env, ZentavoObject self,
                                                             ZentavoByteArray country,
                                                             ZentavoByteArray languageTag);
void Java_com_norvela_zentavo_ZentavoActivity_setMyMoney(ZentavoNativeEnv* env, ZentavoObject self,
                                                         ZentavoLong bankroll);
// Queued at once (low bytes of code and value), on the caller's thread.
void Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(ZentavoNativeEnv* env, ZentavoObject self,
                                                                ZentavoInt code, ZentavoInt value);
void Java_com_norvela_zentavo_ZentavoActivity_completedAchievement(ZentavoNativeEnv* env, ZentavoObject self,
                                                                   ZentavoInt achievement);
// An empty array is ignored.
void Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(ZentavoNativeEnv* env, ZentavoObject self,
                                                              ZentavoByteArray prices);
void Java_com_norvela_zentavo_ZentavoActivity_setMoneyCharge(ZentavoNativeEnv* env, ZentavoObject self,
                                                             ZentavoInt chips);
void Java_com_norvela_zentavo_ZentavoActivity_setReward(ZentavoNativeEnv* env, ZentavoObject self,
                                                        ZentavoInt chips);
void Java_com_norvela_zentavo_ZentavoActivity_setRewardAd(ZentavoNativeEnv* env, ZentavoObject self,
                                                          ZentavoInt chips);

}  // extern "C"

// The host's replies delivered through the entry points above, exactly as the phone's bridge
// would call them; the desktop host answers through this. Safe from any thread.
class NativeEntryReplies final : public host::HostReplies {
public:
    void setCountryLang(std::string_view country, std::string_view languageTag) override;
    void setMyMoney(std::int64_t bankroll) override;
    void setGooPlayMessage(std::int32_t code, std::int32_t value) override;
    void completedAchievement(std::int32_t achievement) override;
    void setChargePrices(std::string_view prices) override;
    void setMoneyCharge(std::int32_t chips) override;
    void setReward(std::int32_t chips) override;
    void setRewardAd(std::int32_t chips) override;
};
