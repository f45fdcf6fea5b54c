#include "host/ConsentCalls.h"

#include <array>

#include "host/HostBridge.h"
#include "host/HostMethods.h"

std::string gdpr_getDeviceCountry() {
    return host::callHostForText(host::kConsentClass, "gdpr_getCountry", "()Ljava/lang/String;", {})
        .value_or(std::string());
}

void gdpr_openUrl(const std::string& url) {
    const std::array<host::HostValue, 1> arguments{url};
    (void)host::callHostClass(host::kConsentClass, "gdpr_openUrl", "(Ljava/lang/String;)V", arguments);
}
