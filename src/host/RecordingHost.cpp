#include "host/RecordingHost.h"

#include "host/HostMethods.h"

namespace host {

std::optional<StaticMethod> RecordingHost::findStaticMethod(std::string_view className, std::string_view name,
                                                            std::string_view signature) {
    if (m_removed.count(name) != 0) {
        return std::nullopt;
    }
    return lookUpActivityMethod(className, name, signature);
}

void RecordingHost::callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) {
    const auto methods = activityMethods();
    if (method.id >= methods.size()) {
        ++m_mismatched;
        return;
    }
    const HostMethodInfo& info = methods[method.id];
    if (!argumentsMatchSignature(info.signature, arguments)) {
        ++m_mismatched;
    }
    m_calls.push_back(
        {std::string(info.name), std::string(info.signature), {arguments.begin(), arguments.end()}});
}

std::vector<HostCall> RecordingHost::callsNamed(std::string_view name) const {
    std::vector<HostCall> found;
    for (const HostCall& call : m_calls) {
        if (call.name == name) {
            found.push_back(call);
        }
    }
    return found;
}

}  // namespace host
