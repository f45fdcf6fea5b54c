/*
 * Stands in for the phone by writing down the calls it receives instead of carrying them out.
 * Lookups use the shared method tables, and both kinds of call go through record, which resolves
 * the number and checks the arguments.
 */
#include "host/RecordingHost.h"

#include "host/HostMethods.h"

namespace host {

std::optional<StaticMethod> RecordingHost::findStaticMethod(std::string_view className, std::string_view name,
                                                            std::string_view signature) {
    // A removed name is refused in every class, so callers see a host that lacks the method and
    // nothing is recorded.
    if (m_removed.count(name) != 0) {
        return std::nullopt;
    }
    return lookUpHostMethod(className, name, signature);
}

void RecordingHost::record(const StaticMethod& method, std::span<const HostValue> arguments,
                           bool returnsText) {
    const std::optional<HostMethodInfo> info = hostMethodInfo(method);
    if (!info) {
        // An unknown number has no name to store, so it is only counted.
        ++m_mismatched;
        return;
    }
    const bool fits = returnsText ? argumentsMatchTextSignature(info->signature, arguments)
                                  : argumentsMatchSignature(info->signature, arguments);
    if (!fits) {
        // A call with wrong arguments, or made through the wrong return kind, is counted and still
        // recorded.
        ++m_mismatched;
    }
    m_calls.push_back(
        {std::string(info->name), std::string(info->signature), {arguments.begin(), arguments.end()}});
}

void RecordingHost::callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) {
    record(method, arguments, false);
}

std::optional<std::string> RecordingHost::callStaticStringMethod(const StaticMethod& method,
                                                                 std::span<const HostValue> arguments) {
    record(method, arguments, true);
    const std::optional<HostMethodInfo> info = hostMethodInfo(method);
    if (!info) {
        return std::nullopt;
    }
    // Answers are keyed by name alone; a method without an entry gives no text.
    const auto answer = m_textAnswers.find(info->name);
    return answer == m_textAnswers.end() ? std::nullopt : answer->second;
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
