#include "host/CrossCalls.h"

#include <array>
#include <cstdint>

#include "host/HostBridge.h"
#include "host/HostMethods.h"

std::string crossUrlKey(int index) { return kCrossUrlKey + std::to_string(index); }

std::string crossPackageKey(int index) { return kCrossPackageKey + std::to_string(index); }

std::string cross_getDeviceCountry() {
    return host::callHostForText(host::kCrossClass, "cross_getCountry", "()Ljava/lang/String;", {})
        .value_or(std::string());
}

std::string cross_getDeviceLanguage() {
    return host::callHostForText(host::kCrossClass, "cross_getLanguage", "()Ljava/lang/String;", {})
        .value_or(std::string());
}

void cross_goMarketApp(int kind, const std::string& package) {
    const std::array<host::HostValue, 2> arguments{static_cast<std::int32_t>(kind), package};
    (void)host::callHostClass(host::kCrossClass, "cross_goMarketApp", "(ILjava/lang/String;)V", arguments);
}

void cross_sendAnalytics(const std::string& event, const std::string& record) {
    const std::array<host::HostValue, 2> arguments{event, record};
    (void)host::callHostClass(host::kCrossClass, "cross_sendAnalytics",
                              "(Ljava/lang/String;Ljava/lang/String;)V", arguments);
}
