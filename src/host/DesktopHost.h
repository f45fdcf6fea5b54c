#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "host/DesktopFeeds.h"
#include "host/DesktopLocale.h"
#include "host/HostBridge.h"
#include "host/HostReplies.h"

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

// Chips the desktop's sandbox store grants per purchase index (0-4 the shop's packs, 5 the special
// offer). On the phone the store decides; the sandbox gives what the pack pictures promise.
inline constexpr std::array<std::int32_t, 6> kDesktopPackChips = {10000,  60000,   150000,
                                                                  400000, 1000000, 2000000};
// Chips a rewarded advertisement grants on the desktop (it shows none).
inline constexpr std::int32_t kDesktopAdReward = 1000;
// What the sandbox store lists for each of the six packs: everything is free there.
inline constexpr std::string_view kDesktopPriceList = "Free|Free|Free|Free|Free|Free";

// How the desktop answers calls that expect a later event. The delays stand for the store's and
// the game service's round trips; tests set them to 0 so that nothing depends on timing.
struct DesktopAnswers {
    HostReplies* replies = nullptr;  // not owned, must outlive the host; none: those calls are only logged
    std::chrono::milliseconds purchaseDelay{500};  // doCharge and the rewarded advertisement
    std::chrono::milliseconds signInDelay{300};    // doLogin and doLogout
    // Headless runs: a delay is counted on the engine's clock (the virtual one, frame by frame)
    // and its answer given on the main thread at the first frame past it, so a scripted run sees
    // a purchase land at the same frame every time. Answers without delay are given at once on
    // the calling thread. Every call is then made on the main thread, as the game makes them.
    bool onGameClock = false;
    // The edition sells no chips: without the sandbox store (--store sandbox; tests and the
    // simulation's purchases) the host offers no store, lists no prices and grants no pack.
    bool sandboxStore = false;
};

// The host of the desktop build: it answers every method of the activity. Links open through the
// opener it is given (the engine's browser call once a window exists); without one they are only
// logged. With replies, purchases, rewards and sign-in are answered the way the phone would, from
// the host's own worker thread and only through the replies (never by touching game state);
// without, those phone services are logged.
class DesktopHost final : public HostBridge {
public:
    using LinkOpener = std::function<bool(const std::string& url)>;
    // Shows the game's own hand-rankings screen for a rules page; false when it cannot.
    using RulesScreen = std::function<bool(int page)>;

    explicit DesktopHost(LinkOpener opener = {}, DesktopLinks links = {}, DesktopAnswers answers = {});
    // Stops the worker; answers still waiting for their delay are dropped, as when the phone's
    // activity ends.
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    [[nodiscard]] std::optional<StaticMethod> findStaticMethod(std::string_view className,
                                                               std::string_view name,
                                                               std::string_view signature) override;
    void callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) override;
    // The privacy helper's country: the one reportStart was given (none before it).
    [[nodiscard]] std::optional<std::string> callStaticStringMethod(
        const StaticMethod& method, std::span<const HostValue> arguments) override;

    // The store only with the sandbox; no game service (no sign-in, boards or achievements).
    [[nodiscard]] bool offers(HostService service) const override;

    void setLinkOpener(LinkOpener opener) { m_opener = std::move(opener); }
    // The rules page is answered with this screen, which needs no network; without one (or when
    // it cannot be shown) the page opens in the browser as on the phone.
    void setRulesScreen(RulesScreen screen) { m_rulesScreen = std::move(screen); }
    // The last link opened or logged (empty before any).
    [[nodiscard]] const std::string& lastLink() const { return m_lastLink; }

    // What the phone reports as the game starts: the device's country and language, then the
    // price list. The country goes out in lower case, as the flag pictures are named. Nothing
    // is sent without replies; the privacy helper answers with the country from here on either way.
    void reportStart(const DesktopLocale& locale);
    // What the phone's feed helpers do at start: the installed packages, then the more-games feed
    // (Android keys, WebP pictures, the portrait layout, never suppressed; country as reportStart
    // was given), each through the feed replies; none of it without an address or a file. The
    // promotion list's pictures are fetched with the engine's HTTP client into the writable
    // directory and the list written to the settings store once they are back, then
    // nativeCrossSet. Main thread, once the engine runs (the answers come through its queue).
    void reportFeeds(const DesktopFeeds& feeds, FeedReplies& replies);
    // Blocks until every answer asked for so far has been given (tests; a clean end).
    void waitUntilAnswered();

private:
    using Answer = std::function<void(HostReplies&)>;
    using AnswerClock = std::chrono::steady_clock;

    void openLink(const std::string& url);
    // True when the call was one that the replies answer or that is logged at every call.
    bool answerCall(std::string_view name, std::span<const HostValue> arguments);
    void answerLater(std::chrono::milliseconds delay, Answer answer);
    void answerOnGameClock(std::chrono::milliseconds delay, Answer answer);
    void runAnswers();

    LinkOpener m_opener;
    RulesScreen m_rulesScreen;
    DesktopLinks m_links;
    DesktopAnswers m_answers;
    std::string m_lastLink;
    std::optional<std::string> m_deviceCountry;   // as reportStart was given it; main thread only
    std::optional<std::string> m_deviceLanguage;  // likewise
    std::unique_ptr<DesktopCrossList> m_crossList;
    std::set<std::string> m_reported;  // phone services already noted in the log

    std::mutex m_answerMutex;
    std::condition_variable m_answerChanged;
    // Answers by the time they are due; equal times keep the order in which they were asked for.
    std::multimap<AnswerClock::time_point, Answer> m_dueAnswers;  // guarded by m_answerMutex
    bool m_answering = false;                                     // guarded by m_answerMutex
    bool m_stopping = false;                                      // guarded by m_answerMutex
    std::thread m_worker;  // declared last: it starts once everything it uses exists
};

// The language tag as the phone reports it: Indonesian goes out under its old code "in", which
// is the one the game's language table knows.
[[nodiscard]] std::string phoneLanguageTag(std::string_view tag);

// True for a store package identifier such as "com.norvela.zentavo": dot-separated segments of
// ASCII letters, digits and underscores, each starting with a letter; nothing else may reach a URL.
[[nodiscard]] bool isValidPackageName(std::string_view package);

}  // namespace host
