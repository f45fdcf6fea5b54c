#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/HostBridge.h"

namespace host {

// One call the game made to the host.
struct HostCall {
    std::string name;
    std::string signature;
    std::vector<HostValue> arguments;
};

// A host for tests: it finds the activity's and the privacy helper's methods as the phone would
// (exact class, name and signature), records every call with its arguments, and can be told to
// lack some methods. A method that returns text answers what it was told to (none at first).
class RecordingHost final : public HostBridge {
public:
    [[nodiscard]] std::optional<StaticMethod> findStaticMethod(std::string_view className,
                                                               std::string_view name,
                                                               std::string_view signature) override;
    void callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) override;
    [[nodiscard]] std::optional<std::string> callStaticStringMethod(
        const StaticMethod& method, std::span<const HostValue> arguments) override;

    // What a text method answers from now on; none: it gives nothing back.
    void setTextAnswer(std::string_view name, std::optional<std::string> answer) {
        m_textAnswers[std::string(name)] = std::move(answer);
    }

    // Whether the host has the service, as the phone has every one (the default) or the desktop
    // lacks some.
    [[nodiscard]] bool offers(HostService service) const override { return !m_lacking.contains(service); }
    void setOffers(HostService service, bool offered) {
        offered ? (void)m_lacking.erase(service) : (void)m_lacking.insert(service);
    }

    // Lookups of this method fail from now on, as on a host built without it.
    void removeMethod(std::string_view name) { m_removed.emplace(name); }

    [[nodiscard]] const std::vector<HostCall>& calls() const { return m_calls; }
    [[nodiscard]] std::vector<HostCall> callsNamed(std::string_view name) const;
    void clear() { m_calls.clear(); }
    // Calls whose arguments did not fit their signature (a fault in the caller).
    [[nodiscard]] int mismatchedCalls() const { return m_mismatched; }

private:
    void record(const StaticMethod& method, std::span<const HostValue> arguments, bool returnsText);

    std::vector<HostCall> m_calls;
    std::map<std::string, std::optional<std::string>, std::less<>> m_textAnswers;
    std::set<std::string, std::less<>> m_removed;
    std::set<HostService> m_lacking;
    int m_mismatched = 0;
};

}  // namespace host
