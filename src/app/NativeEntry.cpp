#include "app/NativeEntry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "app/HostEvents.h"
#include "app/Localisation.h"
#include "engine/TaskQueue.h"
#include "host/MessageQueue.h"

namespace {

// The array's bytes copied into a zero-filled buffer of N bytes, when 1 to N - 1 of them came;
// a bad length leaves the buffer empty.
template <std::size_t N>
std::array<char, N> boundedCopy(ZentavoByteArray array) {
    std::array<char, N> buffer{};
    if (array.bytes != nullptr && array.length >= 1 && static_cast<std::size_t>(array.length) < N) {
        std::memcpy(buffer.data(), array.bytes, static_cast<std::size_t>(array.length));
    }
    return buffer;
}

void onMainThread(std::function<void()> effect) { engine::mainThreadTasks().post(std::move(effect)); }

ZentavoByteArray byteArray(std::string_view text) {
    const auto length = std::min<std::size_t>(text.size(), std::numeric_limits<ZentavoInt>::max());
    return {reinterpret_cast<const std::int8_t*>(text.data()), static_cast<ZentavoInt>(length)};
}

}  // namespace

extern "C" {

void Java_com_norvela_zentavo_ZentavoActivity_setCountryLang(ZentavoNativeEnv* /*env*/,
                                                             ZentavoObject /*self*/, ZentavoByteArray country,
                                                             ZentavoByteArray languageTag) {
    std::array<char, 4> code = boundedCopy<4>(country);
    const std::array<char, 16> tag = boundedCopy<16>(languageTag);
    const auto index = static_cast<char>(languageForReportedTag(tag.data()));
    onMainThread([code, index]() mutable { setLanguage(index, code[0] != '\0' ? code.data() : nullptr); });
}

void Java_com_norvela_zentavo_ZentavoActivity_setMyMoney(ZentavoNativeEnv* /*env*/, ZentavoObject /*self*/,
                                                         ZentavoLong bankroll) {
    onMainThread([bankroll] { setMyMoney(bankroll); });
}

void Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(ZentavoNativeEnv* /*env*/,
                                                                ZentavoObject /*self*/, ZentavoInt code,
                                                                ZentavoInt value) {
    // The queue is locked, so this is the one effect that need not wait for the main thread.
    setMessage(static_cast<char>(code & 0xff), static_cast<char>(value & 0xff));
}

void Java_com_norvela_zentavo_ZentavoActivity_completedAchievement(ZentavoNativeEnv* /*env*/,
                                                                   ZentavoObject /*self*/,
                                                                   ZentavoInt achievement) {
    onMainThread([achievement] { setAchievement(achievement); });
}

void Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(ZentavoNativeEnv* /*env*/,
                                                              ZentavoObject /*self*/,
                                                              ZentavoByteArray prices) {
    if (prices.bytes == nullptr || prices.length <= 0) {
        return;
    }
    // One byte longer than the array, for the terminator the price reader needs.
    std::string text(static_cast<std::size_t>(prices.length) + 1, '\0');
    std::memcpy(text.data(), prices.bytes, static_cast<std::size_t>(prices.length));
    onMainThread([text = std::move(text)] { setChargePrices(text.c_str()); });
}

void Java_com_norvela_zentavo_ZentavoActivity_setMoneyCharge(ZentavoNativeEnv* /*env*/,
                                                             ZentavoObject /*self*/, ZentavoInt chips) {
    onMainThread([chips] { setMoneyCharge(chips); });
}

void Java_com_norvela_zentavo_ZentavoActivity_setReward(ZentavoNativeEnv* /*env*/, ZentavoObject /*self*/,
                                                        ZentavoInt chips) {
    onMainThread([chips] { setMoneyReward(chips); });
}

void Java_com_norvela_zentavo_ZentavoActivity_setRewardAd(ZentavoNativeEnv* /*env*/, ZentavoObject /*self*/,
                                                          ZentavoInt chips) {
    onMainThread([chips] { setMoneyRewardAd(chips); });
}

}  // extern "C"

void NativeEntryReplies::setCountryLang(std::string_view country, std::string_view languageTag) {
    Java_com_norvela_zentavo_ZentavoActivity_setCountryLang(nullptr, nullptr, byteArray(country),
                                                            byteArray(languageTag));
}

void NativeEntryReplies::setMyMoney(std::int64_t bankroll) {
    Java_com_norvela_zentavo_ZentavoActivity_setMyMoney(nullptr, nullptr, bankroll);
}

void NativeEntryReplies::setGooPlayMessage(std::int32_t code, std::int32_t value) {
    Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(nullptr, nullptr, code, value);
}

void NativeEntryReplies::completedAchievement(std::int32_t achievement) {
    Java_com_norvela_zentavo_ZentavoActivity_completedAchievement(nullptr, nullptr, achievement);
}

void NativeEntryReplies::setChargePrices(std::string_view prices) {
    Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(nullptr, nullptr, byteArray(prices));
}

void NativeEntryReplies::setMoneyCharge(std::int32_t chips) {
    Java_com_norvela_zentavo_ZentavoActivity_setMoneyCharge(nullptr, nullptr, chips);
}

void NativeEntryReplies::setReward(std::int32_t chips) {
    Java_com_norvela_zentavo_ZentavoActivity_setReward(nullptr, nullptr, chips);
}

void NativeEntryReplies::setRewardAd(std::int32_t chips) {
    Java_com_norvela_zentavo_ZentavoActivity_setRewardAd(nullptr, nullptr, chips);
}
