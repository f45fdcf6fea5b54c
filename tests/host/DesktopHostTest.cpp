#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"
#include "host/ConsentCalls.h"
#include "host/DesktopHost.h"
#include "host/HostCalls.h"
#include "host/HostMethods.h"
#include "host/HostReplies.h"

namespace {

// Replies as text lines, with the thread that gave them; the desktop host's worker writes here
// while the test thread reads after waitUntilAnswered.
class RecordedReplies final : public host::HostReplies {
public:
    void setCountryLang(std::string_view country, std::string_view tag) override {
        add("setCountryLang(" + std::string(country) + ", " + std::string(tag) + ")");
    }
    void setMyMoney(std::int64_t bankroll) override { add("setMyMoney(" + std::to_string(bankroll) + ")"); }
    void setGooPlayMessage(std::int32_t code, std::int32_t value) override {
        add("setGooPlayMessage(" + std::to_string(code) + ", " + std::to_string(value) + ")");
    }
    void completedAchievement(std::int32_t id) override {
        add("completedAchievement(" + std::to_string(id) + ")");
    }
    void setChargePrices(std::string_view prices) override {
        add("setChargePrices(" + std::string(prices) + ")");
    }
    void setMoneyCharge(std::int32_t chips) override { add("setMoneyCharge(" + std::to_string(chips) + ")"); }
    void setReward(std::int32_t chips) override { add("setReward(" + std::to_string(chips) + ")"); }
    void setRewardAd(std::int32_t chips) override { add("setRewardAd(" + std::to_string(chips) + ")"); }

    std::vector<std::string> lines() const {
        const std::lock_guard<std::mutex> hold(m_mutex);
        return m_lines;
    }
    // Blocks until at least count replies came.
    void waitForLines(std::size_t count) {
        std::unique_lock<std::mutex> hold(m_mutex);
        m_added.wait(hold, [&] { return m_lines.size() >= count; });
    }
    std::vector<std::thread::id> threads() const {
        const std::lock_guard<std::mutex> hold(m_mutex);
        return m_threads;
    }

private:
    void add(std::string line) {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_lines.push_back(std::move(line));
        m_threads.push_back(std::this_thread::get_id());
        m_added.notify_all();
    }
    mutable std::mutex m_mutex;
    std::condition_variable m_added;
    std::vector<std::string> m_lines;
    std::vector<std::thread::id> m_threads;
};

// A desktop host with the sandbox store that answers at once, installed as the game's host.
class DesktopAnswers : public ::testing::Test {
protected:
    void SetUp() override { host::setCurrentHost(&desktop); }
    void TearDown() override { host::setCurrentHost(nullptr); }

    RecordedReplies replies;
    host::DesktopHost desktop{
        {}, {}, {&replies, std::chrono::milliseconds{0}, std::chrono::milliseconds{0}, false, true}};
};

TEST_F(DesktopAnswers, PurchasesRewardsAndSignInAreAnsweredFromTheWorker) {
    for (int pack = 0; pack < 6; ++pack) {
        doCharge(pack);
    }
    doRewardAdOn();
    doLogin();
    doLogout();
    desktop.waitUntilAnswered();
    const std::vector<std::string> expected = {
        // What the shop's pack pictures and the special offer promise.
        "setMoneyCharge(10000)",  "setMoneyCharge(60000)",     "setMoneyCharge(150000)",
        "setMoneyCharge(400000)", "setMoneyCharge(1000000)",   "setMoneyCharge(2000000)",
        "setRewardAd(1000)",      "setGooPlayMessage(103, 1)", "setGooPlayMessage(103, 0)",
    };
    EXPECT_EQ(replies.lines(), expected);
    for (const std::thread::id id : replies.threads()) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST_F(DesktopAnswers, StartReportsTheLocaleAsThePhoneWouldAndFreePrices) {
    desktop.reportStart({"DE", "de-DE"});
    desktop.reportStart({"ID", "id-ID"});
    desktop.reportStart({});
    desktop.waitUntilAnswered();
    const std::vector<std::string> expected = {
        "setCountryLang(de, de-DE)", "setChargePrices(Free|Free|Free|Free|Free|Free)",
        "setCountryLang(id, in-ID)", "setChargePrices(Free|Free|Free|Free|Free|Free)",
        "setCountryLang(, )",        "setChargePrices(Free|Free|Free|Free|Free|Free)",
    };
    EXPECT_EQ(replies.lines(), expected);
}

TEST_F(DesktopAnswers, ServicesWithoutADesktopFormLogOneLineEachCall) {
    engine::ScopedLogCapture log;
    doFullAdOn();
    doFullAdOn();
    doMiddleAdOn();
    doReward("0123456789AB");
    doLeaderboards();
    doAchievement();
    doHoldemAchieve(3, 1);
    doCharge(6);
    desktop.waitUntilAnswered();
    const std::vector<std::string> expected = {
        "host: doFullAdOn() has no desktop service",
        "host: doFullAdOn() has no desktop service",
        "host: doMiddleAdOn() has no desktop service",
        "host: doReward(\"0123456789AB\") has no desktop service",
        "host: doLeaderboards() has no desktop service",
        "host: doAchievement() has no desktop service",
        "host: doHoldemAchieve(3, 1) has no desktop service",
        "host: doCharge(6) names no pack; nothing bought",
    };
    EXPECT_EQ(log.lines(), expected);
    EXPECT_TRUE(replies.lines().empty());
}

// The edition as players get it: no store, no game service, and the rules as the game's own screen.
TEST(DesktopEdition, SellsNoChipsListsNoPricesAndOffersNoGameService) {
    RecordedReplies replies;
    host::DesktopHost desktop{{}, {}, {&replies, std::chrono::milliseconds{0}, std::chrono::milliseconds{0}}};
    host::setCurrentHost(&desktop);
    engine::ScopedLogCapture log;
    EXPECT_FALSE(host::hostOffers(host::HostService::Store));
    EXPECT_FALSE(host::hostOffers(host::HostService::GameService));
    desktop.reportStart({"DE", "de-DE"});
    for (int pack = 0; pack < 6; ++pack) {
        doCharge(pack);
    }
    doLogin();
    desktop.waitUntilAnswered();
    EXPECT_EQ(replies.lines(),
              (std::vector<std::string>{"setCountryLang(de, de-DE)", "setGooPlayMessage(103, 1)"}))
        << "no price list and no chips, whatever pack is asked for";
    ASSERT_EQ(log.lines().size(), 6u);
    EXPECT_EQ(log.lines()[5], "host: doCharge(5): no chip packs are sold in this edition");

    host::DesktopHost sandbox{{}, {}, {&replies, {}, {}, false, true}};
    host::setCurrentHost(&sandbox);
    EXPECT_TRUE(host::hostOffers(host::HostService::Store));
    EXPECT_FALSE(host::hostOffers(host::HostService::GameService));
    host::setCurrentHost(nullptr);
    EXPECT_TRUE(host::hostOffers(host::HostService::Store)) << "no host: laid out as on the phone";
}

TEST(DesktopEdition, TheRulesPageIsTheGamesOwnScreenWhenItCanBeShown) {
    std::vector<std::string> opened;
    host::DesktopHost desktop([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    host::setCurrentHost(&desktop);
    doHoldemRules(2);
    std::vector<int> shown;
    bool canShow = true;
    desktop.setRulesScreen([&](int page) {
        shown.push_back(page);
        return canShow;
    });
    doHoldemRules(8);
    canShow = false;
    doHoldemRules(1);
    host::setCurrentHost(nullptr);
    EXPECT_EQ(shown, (std::vector<int>{8, 1}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.norvela.com/holdem/rules/2.html",
                                                "https://www.norvela.com/holdem/rules/1.html"}))
        << "the page only without a screen, or when the screen cannot be shown";
}

TEST(DesktopAnswerTiming, AnswersWaitForTheirDelayAndDieWithTheHost) {
    RecordedReplies replies;
    {
        // Delays no test run reaches: the answers are still waiting when the host goes away.
        host::DesktopHost desktop{
            {}, {}, {&replies, std::chrono::hours{1}, std::chrono::hours{1}, false, true}};
        host::setCurrentHost(&desktop);
        doCharge(0);
        doLogin();
        host::setCurrentHost(nullptr);
    }
    EXPECT_TRUE(replies.lines().empty());
}

TEST(DesktopAnswerTiming, ASignInIsNotHeldUpByAWaitingPurchase) {
    RecordedReplies replies;
    host::DesktopHost desktop{
        {}, {}, {&replies, std::chrono::hours{1}, std::chrono::milliseconds{0}, false, true}};
    host::setCurrentHost(&desktop);
    doCharge(1);
    doLogin();
    replies.waitForLines(1);
    host::setCurrentHost(nullptr);
    EXPECT_EQ(replies.lines(), std::vector<std::string>{"setGooPlayMessage(103, 1)"});
}

TEST(DesktopLanguageTag, IndonesianGoesOutUnderItsOldCode) {
    EXPECT_EQ(host::phoneLanguageTag("id"), "in");
    EXPECT_EQ(host::phoneLanguageTag("id-ID"), "in-ID");
    EXPECT_EQ(host::phoneLanguageTag("idx"), "idx");
    EXPECT_EQ(host::phoneLanguageTag("de-DE"), "de-DE");
    EXPECT_EQ(host::phoneLanguageTag(""), "");
}

}  // namespace

TEST(DesktopPrivacyHelper, TheCountryIsTheLocalesAndOnlyWebPagesOpen) {
    std::vector<std::string> opened;
    host::DesktopHost desktop([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    host::setCurrentHost(&desktop);
    EXPECT_EQ(gdpr_getDeviceCountry(), "") << "no locale reported yet";
    const struct {
        const char* country;
        const char* answered;
    } cases[] = {{"DE", "DE"}, {"fr", "fr"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        desktop.reportStart({c.country, "en"});
        EXPECT_EQ(gdpr_getDeviceCountry(), c.answered) << "as given, not lowered like the flag's";
    }

    gdpr_openUrl("https://privacy.example/GdprServer/aosdesc.html");
    gdpr_openUrl("http://127.0.0.1:8080/GdprServer/aosdesc.html");
    gdpr_openUrl("file:///etc/passwd");
    gdpr_openUrl("xdg-open; rm -rf ~");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://privacy.example/GdprServer/aosdesc.html",
                                                "http://127.0.0.1:8080/GdprServer/aosdesc.html"}));
    // The activity's class has neither method, and the helper has none of the activity's.
    EXPECT_FALSE(desktop.findStaticMethod(host::kActivityClass, "gdpr_getCountry", "()Ljava/lang/String;"));
    EXPECT_FALSE(desktop.findStaticMethod(host::kConsentClass, "doTitle", "(I)V"));
    EXPECT_FALSE(desktop.findStaticMethod(host::kConsentClass, "gdpr_getCountry", "()V"));
    host::setCurrentHost(nullptr);
}
namespace {

// A headless run's desktop host: its delays count on the engine's clock, and the answers come on
// the main thread as the frames' task queue runs.
class DesktopOnGameClock : public ::testing::Test {
protected:
    void SetUp() override {
        host::setCurrentHost(&desktop);
        engine::mainThreadTasks().clear();
    }
    void TearDown() override {
        engine::mainThreadTasks().clear();
        host::setCurrentHost(nullptr);
    }
    // One frame of game time: the clock moves on, then the queue runs as the director runs it.
    void frame(double seconds) {
        clock.advanceSeconds(seconds);
        (void)engine::mainThreadTasks().runPending();
    }

    engine::VirtualClock clock{1767268800LL * 1000000};
    engine::ScopedClock useClock{clock};
    RecordedReplies replies;
    host::DesktopHost desktop{
        {}, {}, {&replies, std::chrono::milliseconds{500}, std::chrono::milliseconds{300}, true, true}};
};

TEST_F(DesktopOnGameClock, AnswersComeAtTheFirstFramePastTheirDelayOnTheMainThreadOnce) {
    doCharge(2);
    doLogin();
    doCharge(9);  // names no pack: nothing bought, whenever
    // Frames of a tenth of a second: sign-in is due at the third, the purchase at the fifth.
    std::vector<std::size_t> seen;
    for (int i = 0; i < 10; ++i) {
        frame(0.1);
        seen.push_back(replies.lines().size());
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 0, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(replies.lines(),
              (std::vector<std::string>{"setGooPlayMessage(103, 1)", "setMoneyCharge(150000)"}));
    for (const std::thread::id id : replies.threads()) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_EQ(engine::mainThreadTasks().pendingCount(), 0u);
}

TEST_F(DesktopOnGameClock, StartReportIsGivenAtOnce) {
    desktop.reportStart({"KR", "ko-KR"});
    EXPECT_EQ(replies.lines(), (std::vector<std::string>{"setCountryLang(kr, ko-KR)",
                                                         "setChargePrices(Free|Free|Free|Free|Free|Free)"}));
}

}  // namespace
