#include "host/DesktopHost.h"

#include "engine/Log.h"
#include "host/HostMethods.h"

namespace host {

namespace {

std::string describe(std::string_view name, std::span<const HostValue> arguments) {
    std::string text(name);
    text += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        std::visit(
            [&text](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    text += '"' + value + '"';
                } else if constexpr (std::is_same_v<T, bool>) {
                    text += value ? "true" : "false";
                } else {
                    text += std::to_string(static_cast<long long>(value));
                }
            },
            arguments[i]);
    }
    text += ')';
    return text;
}

// Puts a value in place of a {token} of a link pattern; the pattern is never used as a format.
std::string substitute(const std::string& pattern, std::string_view token, const std::string& value) {
    const std::size_t at = pattern.find(token);
    if (at == std::string::npos) {
        return pattern;
    }
    return pattern.substr(0, at) + value + pattern.substr(at + token.size());
}

}  // namespace

bool isValidPackageName(std::string_view package) {
    if (package.empty() || package.size() > 255) {
        return false;
    }
    bool segmentStart = true;
    for (const char c : package) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (segmentStart) {
                return false;
            }
            segmentStart = true;
            continue;
        }
        if (segmentStart ? !letter : !(letter || digit || c == '_')) {
            return false;
        }
        segmentStart = false;
    }
    return !segmentStart;
}

DesktopHost::DesktopHost(LinkOpener opener, DesktopLinks links)
    : m_opener(std::move(opener)), m_links(std::move(links)) {}

std::optional<StaticMethod> DesktopHost::findStaticMethod(std::string_view className, std::string_view name,
                                                          std::string_view signature) {
    return lookUpActivityMethod(className, name, signature);
}

void DesktopHost::callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) {
    const auto methods = activityMethods();
    if (method.id >= methods.size() || !argumentsMatchSignature(methods[method.id].signature, arguments)) {
        engine::logLine("host: call with a wrong method or arguments ignored");
        return;
    }
    const std::string_view name = methods[method.id].name;
    if (name == "doHomepageCall") {
        openLink(m_links.homepage);
    } else if (name == "doFacebookNorvela") {
        openLink(m_links.socialPage);
    } else if (name == "doYoutubeNorvela") {
        openLink(m_links.videoChannel);
    } else if (name == "doEtcLink") {
        openLink(m_links.otherLinks);
    } else if (name == "doRecommand") {
        openLink(substitute(m_links.storePage, "{package}", m_links.ownPackage));
    } else if (name == "doHoldemRulePage") {
        openLink(
            substitute(m_links.rulesPage, "{page}", std::to_string(std::get<std::int32_t>(arguments[0]))));
    } else if (name == "doGameCall") {
        const std::string& package = std::get<std::string>(arguments[0]);
        if (isValidPackageName(package)) {
            openLink(substitute(m_links.storePage, "{package}", package));
        } else {
            engine::logLine("host: doGameCall with an invalid package name ignored");
        }
    } else if (name != "doMyMoney" && name != "doTitle" && m_reported.insert(std::string(name)).second) {
        // The phone's own services have nothing to do here; each is noted once, not at every call.
        engine::logLine("host: " + describe(name, arguments) + " is a phone service; the desktop skips it");
    }
}

void DesktopHost::openLink(const std::string& url) {
    m_lastLink = url;
    if (!m_opener || !m_opener(url)) {
        engine::logLine("host: open " + url);
    }
}

}  // namespace host
