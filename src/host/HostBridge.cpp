#include "host/HostBridge.h"

#include <algorithm>

namespace host {

namespace {

HostBridge* g_host = nullptr;

}  // namespace

HostBridge* currentHost() { return g_host; }

bool hostOffers(HostService service) { return g_host == nullptr || g_host->offers(service); }

void setCurrentHost(HostBridge* bridge) { g_host = bridge; }

namespace {

constexpr std::string_view kString = "Ljava/lang/String;";

// Whether the arguments fit the parameters of a signature whose return part is given.
bool parametersMatch(std::string_view signature, std::string_view returns,
                     std::span<const HostValue> arguments) {
    if (signature.size() < returns.size() + 2 || signature.front() != '(' || !signature.ends_with(returns) ||
        signature[signature.size() - returns.size() - 1] != ')') {
        return false;
    }
    std::string_view rest = signature.substr(1, signature.size() - returns.size() - 2);
    std::size_t index = 0;
    while (!rest.empty()) {
        if (index >= arguments.size()) {
            return false;
        }
        const HostValue& value = arguments[index++];
        bool fits = false;
        std::size_t used = 1;
        switch (rest.front()) {
            case 'I':
                fits = std::holds_alternative<std::int32_t>(value);
                break;
            case 'J':
                fits = std::holds_alternative<std::int64_t>(value);
                break;
            case 'Z':
                fits = std::holds_alternative<bool>(value);
                break;
            case 'B':
                fits = std::holds_alternative<std::int8_t>(value);
                break;
            case 'L':
                fits =
                    rest.substr(0, kString.size()) == kString && std::holds_alternative<std::string>(value);
                used = kString.size();
                break;
            default:
                return false;
        }
        if (!fits) {
            return false;
        }
        rest.remove_prefix(std::min(used, rest.size()));
    }
    return index == arguments.size();
}

}  // namespace

bool argumentsMatchSignature(std::string_view signature, std::span<const HostValue> arguments) {
    return parametersMatch(signature, "V", arguments);
}

bool argumentsMatchTextSignature(std::string_view signature, std::span<const HostValue> arguments) {
    return parametersMatch(signature, kString, arguments);
}

bool callHost(std::string_view name, std::string_view signature, std::span<const HostValue> arguments) {
    return callHostClass(kActivityClass, name, signature, arguments);
}

bool callHostClass(std::string_view className, std::string_view name, std::string_view signature,
                   std::span<const HostValue> arguments) {
    HostBridge* bridge = currentHost();
    if (bridge == nullptr) {
        return false;
    }
    const std::optional<StaticMethod> method = bridge->findStaticMethod(className, name, signature);
    if (!method) {
        return false;
    }
    bridge->callStaticVoidMethod(*method, arguments);
    return true;
}

std::optional<std::string> callHostForText(std::string_view className, std::string_view name,
                                           std::string_view signature, std::span<const HostValue> arguments) {
    HostBridge* bridge = currentHost();
    if (bridge == nullptr) {
        return std::nullopt;
    }
    const std::optional<StaticMethod> method = bridge->findStaticMethod(className, name, signature);
    if (!method) {
        return std::nullopt;
    }
    return bridge->callStaticStringMethod(*method, arguments);
}

}  // namespace host
