#pragma once

#include <functional>
#include <set>
#include <string>

#include "host/HostBridge.h"

namespace host {

// Where the desktop build sends the player for the host's outside links.
struct DesktopLinks {
    std::string homepage = "https://www.norvela.com/";
    std::string socialPage = "https://www.facebook.com/norvela";
    std::string videoChannel = "https://www.youtube.com/@norvela";
    std::string otherLinks = "https://www.norvela.com/games";
    // {page} stands for the rules page number.
    std::string rulesPage = "https://www.norvela.com/holdem/rules/{page}.html";
    // {package} stands for a store package identifier.
    std::string storePage = "https://play.google.com/store/apps/details?id={package}";
    std::string ownPackage = "com.norvela.zentavo";
};

// The host of the desktop build: it answers every method of the activity. Links open through the
// opener it is given (the engine's browser call once a window exists); without one they are only
// logged. The phone-only services (store, advertisements, sign-in) are logged.
class DesktopHost final : public HostBridge {
public:
    using LinkOpener = std::function<bool(const std::string& url)>;

    explicit DesktopHost(LinkOpener opener = {}, DesktopLinks links = {});

    [[nodiscard]] std::optional<StaticMethod> findStaticMethod(std::string_view className,
                                                               std::string_view name,
                                                               std::string_view signature) override;
    void callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) override;

    void setLinkOpener(LinkOpener opener) { m_opener = std::move(opener); }
    // The last link opened or logged (empty before any).
    [[nodiscard]] const std::string& lastLink() const { return m_lastLink; }

private:
    void openLink(const std::string& url);

    LinkOpener m_opener;
    DesktopLinks m_links;
    std::string m_lastLink;
    std::set<std::string> m_reported;  // phone services already noted in the log
};

// True for a store package identifier such as "com.norvela.zentavo": dot-separated segments of
// ASCII letters, digits and underscores, each starting with a letter; nothing else may reach a URL.
[[nodiscard]] bool isValidPackageName(std::string_view package);

}  // namespace host
