#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "HostEventsFixture.h"
#include "app/HostEvents.h"
#include "app/NativeEntry.h"
#include "app/PlayerState.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"
#include "host/DesktopHost.h"
#include "host/HostCalls.h"
#include "host/MessageQueue.h"

namespace {

ZentavoByteArray bytesOf(const char* text) {
    return {reinterpret_cast<const std::int8_t*>(text), static_cast<ZentavoInt>(std::strlen(text))};
}

std::size_t runMainThreadTasks() { return engine::mainThreadTasks().runPending(); }

class NativeEntry : public testsupport::HostEventsFixture {};

TEST_F(NativeEntry, StateChangesWaitForTheMainThreadButMessagesQueueAtOnce) {
    Java_com_norvela_zentavo_ZentavoActivity_setMoneyCharge(nullptr, nullptr, 5000);
    Java_com_norvela_zentavo_ZentavoActivity_setReward(nullptr, nullptr, 70);
    Java_com_norvela_zentavo_ZentavoActivity_setRewardAd(nullptr, nullptr, 30);
    Java_com_norvela_zentavo_ZentavoActivity_setMyMoney(nullptr, nullptr, 900000);
    Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(nullptr, nullptr, bytesOf("A|B"));
    Java_com_norvela_zentavo_ZentavoActivity_completedAchievement(nullptr, nullptr, 4);
    // Only the low bytes count: 0x167 is code 103, 0x101 value 1.
    Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(nullptr, nullptr, 0x167, 0x101);
    EXPECT_EQ(ex_lMyMoney, 1000);
    EXPECT_EQ(ex_lCloudMoney, 0);
    EXPECT_STREQ(ex_szChargeMoney[0], "");
    EXPECT_FALSE(moneyFileExists());
    ASSERT_EQ(getMessageCount(), 1);

    EXPECT_EQ(runMainThreadTasks(), 6u);
    EXPECT_EQ(ex_lMyMoney, 6100);
    EXPECT_EQ(savedBankroll(), 6100);
    EXPECT_EQ(ex_cCharge, 1);
    EXPECT_EQ(ex_nRewardMoney, 30);
    EXPECT_EQ(ex_lCloudMoney, 900000);
    EXPECT_STREQ(ex_szChargeMoney[0], "A");
    EXPECT_STREQ(ex_szChargeMoney[5], "B");
    _MSGDATA message;
    ASSERT_TRUE(popMessage(message));
    EXPECT_EQ(message.code, 103);
    EXPECT_EQ(message.value, 1);
}

TEST_F(NativeEntry, CountryAndLanguageOfBadLengthsCountAsEmpty) {
    struct Case {
        const char* name;
        ZentavoByteArray country;
        ZentavoByteArray tag;
        int language;
        const char* flag;
    };
    const std::int8_t unterminated[] = {'j', 'a', 'x', 'x'};
    const Case cases[] = {
        {"both", bytesOf("kr"), bytesOf("ko-KR"), 0, "kr"},
        {"no country keeps the flag", bytesOf(""), bytesOf("ja"), 2, "kr"},
        {"a country of 4 bytes keeps the flag", bytesOf("abcd"), bytesOf("de-DE"), 8, "kr"},
        {"3 bytes", bytesOf("usa"), bytesOf("fr"), 7, "usa"},
        {"a tag of 15 bytes", bytesOf("de"), bytesOf("de-DE-123456789"), 8, "de"},
        {"a tag of 16 bytes is English", bytesOf("at"), bytesOf("de-DE-1234567890"), 1, "at"},
        {"null bytes", {nullptr, 2}, {nullptr, 5}, 1, "at"},
        {"negative lengths", {unterminated, -1}, {unterminated, -3}, 1, "at"},
        {"only the given length is read", {unterminated, 0}, {unterminated, 2}, 2, "at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ex_cLanguage = 5;
        Java_com_norvela_zentavo_ZentavoActivity_setCountryLang(nullptr, nullptr, c.country, c.tag);
        EXPECT_EQ(ex_cLanguage, 5);
        runMainThreadTasks();
        EXPECT_EQ(ex_cLanguage, c.language);
        EXPECT_STREQ(ex_szMyFlag, c.flag);
    }
}

TEST_F(NativeEntry, ALanguageTheGameHasNotIsEnglishWithOneLogLinePerTagAndThePicturesFollow) {
    struct Case {
        const char* tag;
        int language;
        const char* pictures;  // the engine's language of pictures
        bool logged;
    };
    // Tags no other test reports: each is logged once for the whole run.
    const Case cases[] = {
        {"ar-EG", 1, "en", true}, {"ko-KR", 0, "ko", false},      {"ar-EG", 1, "en", false},
        {"sw", 1, "en", true},    {"en-GB", 1, "en", false},      {"pt-BR", 6, "pt_br", false},
        {"", 1, "en", false},     {"zh-TW", 3, "zh_hant", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::ScopedLogCapture log;
        Java_com_norvela_zentavo_ZentavoActivity_setCountryLang(nullptr, nullptr, bytesOf(""),
                                                                bytesOf(c.tag));
        runMainThreadTasks();
        EXPECT_EQ(ex_cLanguage, c.language);
        EXPECT_EQ(engine::assetLanguage(), c.pictures);
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{"language \"" + std::string(c.tag) +
                                                "\" is not one of the game's 16; showing English"}
                     : std::vector<std::string>{};
        EXPECT_EQ(log.lines(), expected);
    }
}

TEST_F(NativeEntry, ALanguageReportKeepsASignInThatCameFirst) {
    Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(nullptr, nullptr, 103, 1);
    Java_com_norvela_zentavo_ZentavoActivity_setCountryLang(nullptr, nullptr, bytesOf("de"), bytesOf("de"));
    runMainThreadTasks();
    EXPECT_TRUE(pollHostEvents().signedIn);
    EXPECT_EQ(ex_cLogin, 1);
}

TEST_F(NativeEntry, AnEmptyPriceListIsIgnoredAndOnlyItsBytesAreRead) {
    setChargePrices("A|B|C|D|E|F");
    Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(nullptr, nullptr, bytesOf(""));
    Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(nullptr, nullptr, {nullptr, 4});
    EXPECT_EQ(runMainThreadTasks(), 0u);
    EXPECT_STREQ(ex_szChargeMoney[0], "A");
    const char text[] = "X|Yzzzz";
    Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(nullptr, nullptr,
                                                             {reinterpret_cast<const std::int8_t*>(text), 3});
    runMainThreadTasks();
    EXPECT_STREQ(ex_szChargeMoney[0], "X");
    EXPECT_STREQ(ex_szChargeMoney[5], "Y");
}

// Several host threads call the entry points while the game's frame loop runs, as on the phone.
TEST_F(NativeEntry, EntryPointsFromManyThreadsLandOnceEachInOrder) {
    constexpr int kThreads = 4;
    constexpr int kCallsPerThread = 300;
    std::atomic<int> finished{0};
    std::vector<std::thread> hosts;
    std::int64_t credited = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kCallsPerThread; ++i) {
            credited += (t + 1) * 1000 + i + (i % 3 == 0 ? 7 : 0);
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([t, &finished] {
            for (int i = 0; i < kCallsPerThread; ++i) {
                // The thread's number is the code, the call's number the value: order is checkable.
                Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(nullptr, nullptr, t + 1, i % 100);
                Java_com_norvela_zentavo_ZentavoActivity_setMoneyCharge(nullptr, nullptr, (t + 1) * 1000 + i);
                if (i % 3 == 0) {
                    Java_com_norvela_zentavo_ZentavoActivity_setRewardAd(nullptr, nullptr, 7);
                }
            }
            finished.fetch_add(1);
        });
    }
    engine::Director director;
    std::array<int, kThreads> next{};
    int handled = 0;
    int ticks = 0;
    // Each tick: the frame (which applies the posted credits), then the lobby's host intake.
    const auto tick = [&] {
        director.step(0.1);
        ++ticks;
        if (pollHostEvents().signInChanged) {
            const int code = ex_cMsg[0];
            ASSERT_GE(code, 1);
            ASSERT_LE(code, kThreads);
            int& expected = next[static_cast<std::size_t>(code - 1)];
            ASSERT_EQ(ex_cMsg[1], expected % 100) << "thread " << code;
            ++expected;
            ++handled;
        }
    };
    while (finished.load() < kThreads) {
        tick();
        if (HasFatalFailure()) {
            break;
        }
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    while (!HasFatalFailure() && (getMessageCount() > 0 || engine::mainThreadTasks().pendingCount() > 0)) {
        tick();
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(handled, kThreads * kCallsPerThread);
    EXPECT_GE(ticks, handled);  // never more than one message per tick
    for (const int count : next) {
        EXPECT_EQ(count, kCallsPerThread);
    }
    EXPECT_EQ(ex_lMyMoney, 1000 + credited);
    EXPECT_EQ(savedBankroll(), 1000 + credited);
    const int credits = kThreads * (kCallsPerThread + (kCallsPerThread + 2) / 3);
    EXPECT_EQ(reportedBankrolls().size(), static_cast<std::size_t>(credits));
    EXPECT_EQ(reportedBankrolls().back(), 1000 + credited);
}

// The desktop host answering through the entry points, as the desktop game runs it.
TEST_F(NativeEntry, DesktopHostAnswersReachTheGameThroughTheEntryPoints) {
    NativeEntryReplies replies;
    host::DesktopHost desktop{
        {}, {}, {&replies, std::chrono::milliseconds{0}, std::chrono::milliseconds{0}, false, true}};
    host::setCurrentHost(&desktop);
    desktop.reportStart({"DE", "de-DE"});
    doCharge(2);
    doLogin();
    desktop.waitUntilAnswered();
    EXPECT_EQ(ex_lMyMoney, 1000);  // nothing before the main thread's turn
    runMainThreadTasks();
    EXPECT_EQ(ex_cLanguage, 8);
    EXPECT_STREQ(ex_szMyFlag, "de");
    for (const auto& slot : ex_szChargeMoney) {
        EXPECT_STREQ(slot, "Free");
    }
    EXPECT_EQ(ex_lMyMoney, 1000 + host::kDesktopPackChips[2]);
    EXPECT_EQ(savedBankroll(), 1000 + host::kDesktopPackChips[2]);
    const HostPollResult polled = pollHostEvents();
    EXPECT_TRUE(polled.moneyChanged);
    EXPECT_TRUE(polled.signedIn);
    doRewardAdOn();
    doLogout();
    desktop.waitUntilAnswered();
    runMainThreadTasks();
    EXPECT_EQ(ex_lMyMoney, 1000 + host::kDesktopPackChips[2] + host::kDesktopAdReward);
    EXPECT_FALSE(pollHostEvents().signedIn);
    host::setCurrentHost(&hostCalls);
}

}  // namespace
