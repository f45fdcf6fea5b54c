#include "host/DesktopHost.h"

#include <cctype>
#include <memory>

#include "engine/Clock.h"
#include "engine/Failure.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"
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

std::string phoneLanguageTag(std::string_view tag) {
    if (tag.substr(0, 2) == "id" && (tag.size() == 2 || tag[2] == '-' || tag[2] == '_')) {
        return "in" + std::string(tag.substr(2));
    }
    return std::string(tag);
}

DesktopHost::DesktopHost(LinkOpener opener, DesktopLinks links, DesktopAnswers answers)
    : m_opener(std::move(opener)), m_links(std::move(links)), m_answers(answers) {
    if (m_answers.replies != nullptr && !m_answers.onGameClock) {
        m_worker = std::thread([this] { runAnswers(); });
    }
}

DesktopHost::~DesktopHost() {
    {
        const std::lock_guard<std::mutex> hold(m_answerMutex);
        m_stopping = true;
    }
    m_answerChanged.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void DesktopHost::reportStart(const DesktopLocale& locale) {
    m_deviceCountry = locale.country;
    m_deviceLanguage = locale.languageTag;
    std::string country = locale.country;
    for (char& c : country) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string tag = phoneLanguageTag(locale.languageTag);
    answerLater(std::chrono::milliseconds{0}, [country = std::move(country), tag = std::move(tag),
                                               prices = m_answers.sandboxStore](HostReplies& replies) {
        replies.setCountryLang(country, tag);
        if (prices) {
            replies.setChargePrices(kDesktopPriceList);
        }
    });
}

void DesktopHost::reportFeeds(const DesktopFeeds& feeds, FeedReplies& replies) {
    if (!feeds.installedFile.empty()) {
        for (const std::string& package : readInstalledList(feeds.installedFile)) {
            replies.nativeInstallPackage(package);
        }
    }
    if (!feeds.moreFeed.empty()) {
        std::string country = m_deviceCountry.value_or(std::string());
        for (char& c : country) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        replies.nativeMoreSet("AOS_PACKAGE", "webp", country, feeds.ownPackage, feeds.moreFeed, 1, 0);
    }
    if (!feeds.crossList.empty()) {
        m_crossList =
            std::make_unique<DesktopCrossList>(engine::http(), engine::settings(), engine::writablePath());
        m_crossList->start(readCrossList(feeds.crossList), [&replies] { replies.nativeCrossSet(); });
    }
}

void DesktopHost::waitUntilAnswered() {
    std::unique_lock<std::mutex> hold(m_answerMutex);
    m_answerChanged.wait(hold, [this] { return m_stopping || (m_dueAnswers.empty() && !m_answering); });
}

void DesktopHost::answerLater(std::chrono::milliseconds delay, Answer answer) {
    if (m_answers.replies == nullptr) {
        return;
    }
    if (m_answers.onGameClock) {
        answerOnGameClock(delay, std::move(answer));
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(m_answerMutex);
        m_dueAnswers.emplace(AnswerClock::now() + delay, std::move(answer));
    }
    m_answerChanged.notify_all();
}

namespace {

std::int64_t gameClockMicros() {
    const engine::Clock& clock = engine::currentClock();
    return clock.unixSeconds() * 1000000 + clock.microseconds();
}

// Looks once a frame (a task re-posted while the queue runs waits for the next frame) until the
// engine's clock has reached the answer's time. Holds the replies, not the host: they outlive it.
void answerWhenDue(HostReplies* replies, std::int64_t dueMicros,
                   std::shared_ptr<std::function<void(HostReplies&)>> answer) {
    engine::mainThreadTasks().post([replies, dueMicros, answer = std::move(answer)]() mutable {
        if (gameClockMicros() < dueMicros) {
            answerWhenDue(replies, dueMicros, std::move(answer));
            return;
        }
        (*answer)(*replies);
    });
}

}  // namespace

void DesktopHost::answerOnGameClock(std::chrono::milliseconds delay, Answer answer) {
    if (delay.count() <= 0) {
        answer(*m_answers.replies);
        return;
    }
    const std::int64_t due = gameClockMicros() + std::chrono::microseconds(delay).count();
    answerWhenDue(m_answers.replies, due, std::make_shared<Answer>(std::move(answer)));
}

void DesktopHost::runAnswers() {
    std::unique_lock<std::mutex> hold(m_answerMutex);
    while (!m_stopping) {
        if (m_dueAnswers.empty()) {
            m_answerChanged.wait(hold);
            continue;
        }
        const auto due = m_dueAnswers.begin()->first;
        if (AnswerClock::now() < due) {
            m_answerChanged.wait_until(hold, due);
            continue;
        }
        Answer answer = std::move(m_dueAnswers.begin()->second);
        m_dueAnswers.erase(m_dueAnswers.begin());
        m_answering = true;
        // The game's side may take its own locks; never hold ours while it runs.
        hold.unlock();
        try {
            answer(*m_answers.replies);
        } catch (...) {
            // An escape would end the game; a host that cannot answer is one that stays silent.
            engine::logLine("host: an answer failed: " + engine::describeCurrentException());
        }
        hold.lock();
        m_answering = false;
        m_answerChanged.notify_all();
    }
}

bool DesktopHost::answerCall(std::string_view name, std::span<const HostValue> arguments) {
    if (m_answers.replies == nullptr) {
        return false;
    }
    if (name == "doCharge" && !m_answers.sandboxStore) {
        engine::logLine("host: " + describe(name, arguments) + ": no chip packs are sold in this edition");
    } else if (name == "doCharge") {
        const std::int32_t pack = std::get<std::int32_t>(arguments[0]);
        if (pack < 0 || pack >= static_cast<std::int32_t>(kDesktopPackChips.size())) {
            engine::logLine("host: " + describe(name, arguments) + " names no pack; nothing bought");
            return true;
        }
        const std::int32_t chips = kDesktopPackChips[static_cast<std::size_t>(pack)];
        answerLater(m_answers.purchaseDelay,
                    [chips](HostReplies& replies) { replies.setMoneyCharge(chips); });
    } else if (name == "doRewardAdOn") {
        answerLater(m_answers.purchaseDelay,
                    [](HostReplies& replies) { replies.setRewardAd(kDesktopAdReward); });
    } else if (name == "doLogin" || name == "doLogout") {
        const std::int32_t signedIn = name == "doLogin" ? 1 : 0;
        answerLater(m_answers.signInDelay, [signedIn](HostReplies& replies) {
            replies.setGooPlayMessage(kSignInMessage, signedIn);
        });
    } else if (name == "doFullAdOn" || name == "doMiddleAdOn" || name == "doReward" ||
               name == "doLeaderboards" || name == "doAchievement" || name == "doHoldemAchieve") {
        // Advertisements, sharing and the game service's boards have nothing to show here; one
        // line per call tells the player running from a terminal that the call arrived.
        engine::logLine("host: " + describe(name, arguments) + " has no desktop service");
    } else {
        return false;
    }
    return true;
}

std::optional<StaticMethod> DesktopHost::findStaticMethod(std::string_view className, std::string_view name,
                                                          std::string_view signature) {
    return lookUpHostMethod(className, name, signature);
}

std::optional<std::string> DesktopHost::callStaticStringMethod(const StaticMethod& method,
                                                               std::span<const HostValue> arguments) {
    const std::optional<HostMethodInfo> info = hostMethodInfo(method);
    if (!info || !argumentsMatchTextSignature(info->signature, arguments)) {
        engine::logLine("host: call with a wrong method or arguments ignored");
        return std::nullopt;
    }
    if (info->name == "gdpr_getCountry" || info->name == "cross_getCountry") {
        return m_deviceCountry;
    }
    if (info->name == "cross_getLanguage") {
        return m_deviceLanguage;
    }
    return std::nullopt;
}

void DesktopHost::callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) {
    const std::optional<HostMethodInfo> info = hostMethodInfo(method);
    if (!info || !argumentsMatchSignature(info->signature, arguments)) {
        engine::logLine("host: call with a wrong method or arguments ignored");
        return;
    }
    const std::string_view name = info->name;
    if (name == "gdpr_openUrl") {
        const std::string& url = std::get<std::string>(arguments[0]);
        // Only a web page leaves the game; anything else could start a program.
        if (url.starts_with("https://") || url.starts_with("http://")) {
            openLink(url);
        } else {
            engine::logLine("host: gdpr_openUrl with an address that is not a web page ignored");
        }
    } else if (name == "doHomepageCall") {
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
        const std::int32_t page = std::get<std::int32_t>(arguments[0]);
        if (!m_rulesScreen || !m_rulesScreen(page)) {
            openLink(substitute(m_links.rulesPage, "{page}", std::to_string(page)));
        }
    } else if (name == "doGameCall" || name == "cross_goMarketApp") {
        const std::string& package = std::get<std::string>(arguments[name == "doGameCall" ? 0 : 1]);
        if (isValidPackageName(package)) {
            openLink(substitute(m_links.storePage, "{package}", package));
        } else {
            engine::logLine("host: " + std::string(name) + " with an invalid package name ignored");
        }
    } else if (name == "cross_sendAnalytics") {
        engine::logLine("host: analytics event " + std::get<std::string>(arguments[0]) + " noted");
    } else if (answerCall(name, arguments)) {
        return;
    } else if (name != "doMyMoney" && name != "doTitle" && m_reported.insert(std::string(name)).second) {
        // The phone's own services have nothing to do here; each is noted once, not at every call.
        engine::logLine("host: " + describe(name, arguments) + " is a phone service; the desktop skips it");
    }
}

bool DesktopHost::offers(HostService service) const {
    return service == HostService::Store && m_answers.sandboxStore;
}

void DesktopHost::openLink(const std::string& url) {
    m_lastLink = url;
    if (!m_opener || !m_opener(url)) {
        engine::logLine("host: open " + url);
    }
}

}  // namespace host
