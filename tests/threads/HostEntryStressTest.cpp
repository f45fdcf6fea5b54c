#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <latch>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "HostEventsFixture.h"
#include "Numbered.h"
#include "app/HostEvents.h"
#include "app/NativeEntry.h"
#include "app/PlayerState.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "host/DesktopHost.h"
#include "host/HostCalls.h"
#include "host/MessageQueue.h"
#include "screens/MoreEntry.h"
#include "screens/MoreManager.h"

namespace {

constexpr int kSenders = 8;
constexpr int kCallsPerSender = 250;
constexpr std::int64_t kStartBankroll = 1000;

ZentavoByteArray bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::int8_t*>(text.data()), static_cast<ZentavoInt>(text.size())};
}

// A credit that says who sent it and as which call: sender s (0-based), call i. Every amount is
// at least 100001, so the desktop store's packs (at most 2000000 but multiples of 10000) never
// look like one.
std::int32_t creditOf(int sender, int call) { return (sender + 1) * 100000 + call * 10 + 1; }

// An installed package that says who reported it: sender s, call i.
std::string packageOf(int sender, int call) {
    std::string package = testsupport::numbered("com.sender", sender);
    package += testsupport::numbered(".app", call);
    return package;
}

// The game's frame loop as the headless run drives it: the platform's virtual clock, the Director
// stepping a frame (which runs the main-thread tasks), then the lobby's host intake.
class FrameLoop {
public:
    FrameLoop() : m_platform(1'767'268'800'000'000LL, nullptr) {
        m_director.runScene(engine::Scene::create());
    }

    HostPollResult tick() {
        m_director.step(m_platform.nextFrame(1.0 / 60.0));
        ++m_frames;
        return pollHostEvents();
    }
    [[nodiscard]] long frames() const { return m_frames; }

private:
    engine::HeadlessPlatform m_platform;
    engine::Director m_director;
    long m_frames = 0;
};

// Checks the messages the lobby takes, one per tick at most: each sender's values must come in
// the order sent, each exactly once.
class MessageOrder {
public:
    // False (with a failure) on a message out of order or from nobody.
    bool take(char code, char value) {
        auto it = m_expected.find(code);
        if (it == m_expected.end()) {
            ADD_FAILURE() << "a message from no sender: code " << int(code);
            return false;
        }
        Expected& e = it->second;
        const char want = e.values.size() > e.next ? e.values[e.next] : char(-1);
        if (value != want) {
            ADD_FAILURE() << "sender " << int(code) << ": message " << e.next << " has value " << int(value)
                          << ", expected " << int(want);
            return false;
        }
        ++e.next;
        ++m_taken;
        return true;
    }
    void expect(char code, std::vector<char> values) { m_expected[code].values = std::move(values); }
    [[nodiscard]] int taken() const { return m_taken; }
    [[nodiscard]] std::size_t takenFrom(char code) const { return m_expected.at(code).next; }

private:
    struct Expected {
        std::vector<char> values;
        std::size_t next = 0;
    };
    std::map<char, Expected> m_expected;
    int m_taken = 0;
};

class HostEntryStress : public testsupport::HostEventsFixture {};

// Eight host threads call every entry point at once (a latch lets them go together) while the
// frame loop runs here. A language report empties the message queue by design, so it is sent
// once before the others start rather than hammered.
TEST_F(HostEntryStress, EveryMessageAndCreditFromEightThreadsLandsOnceInSenderOrder) {
    Java_com_norvela_zentavo_ZentavoActivity_setCountryLang(nullptr, nullptr, bytesOf("kr"),
                                                            bytesOf("ko-KR"));
    ASSERT_EQ(engine::mainThreadTasks().runPending(), 1u);
    MessageOrder order;
    for (int s = 0; s < kSenders; ++s) {
        std::vector<char> values;
        for (int i = 0; i < kCallsPerSender; ++i) {
            values.push_back(static_cast<char>(i % 100));
        }
        order.expect(static_cast<char>(s + 1), std::move(values));
    }

    std::latch start(kSenders);
    std::atomic<int> finished{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([s, &start, &finished] {
            const std::string prices = testsupport::numbered("S", s) + "|x|x|x|x|y";
            start.arrive_and_wait();
            for (int i = 0; i < kCallsPerSender; ++i) {
                Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(nullptr, nullptr, s + 1, i % 100);
                // Purchases and rewards alternate; both credit the bankroll and save it.
                if (i % 2 == 0) {
                    Java_com_norvela_zentavo_ZentavoActivity_setMoneyCharge(nullptr, nullptr, creditOf(s, i));
                } else {
                    Java_com_norvela_zentavo_ZentavoActivity_setReward(nullptr, nullptr, creditOf(s, i));
                }
                // The rest only has to arrive without disturbing anything: a cloud bankroll below
                // the player's is never adopted, prices and achievements change no chips.
                Java_com_norvela_zentavo_ZentavoActivity_setMyMoney(nullptr, nullptr, i % kStartBankroll);
                Java_com_norvela_zentavo_ZentavoActivity_setChargePrices(nullptr, nullptr, bytesOf(prices));
                Java_com_norvela_zentavo_ZentavoActivity_completedAchievement(nullptr, nullptr, i);
                // The more-games helper's entry point too: its packages are kept in order.
                if (i % 10 == 0) {
                    const std::string package = packageOf(s, i);
                    Java_com_norvela_util_MoreManager_NativeInstallPackage(nullptr, nullptr, package.c_str());
                }
            }
            finished.fetch_add(1);
        });
    }

    FrameLoop loop;
    const auto tick = [&] {
        if (loop.tick().signInChanged) {
            (void)order.take(ex_cMsg[0], ex_cMsg[1]);
        }
    };
    while (finished.load() < kSenders && !HasFailure()) {
        tick();
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    while (!HasFailure() && (getMessageCount() > 0 || engine::mainThreadTasks().pendingCount() > 0)) {
        tick();
    }
    ASSERT_FALSE(HasFailure());

    EXPECT_EQ(order.taken(), kSenders * kCallsPerSender);
    EXPECT_GE(loop.frames(), order.taken()) << "at most one message a tick";
    for (int s = 0; s < kSenders; ++s) {
        EXPECT_EQ(order.takenFrom(static_cast<char>(s + 1)), std::size_t{kCallsPerSender}) << "sender " << s;
    }

    // Every credit was saved and reported on its own: the steps between the reported bankrolls
    // are the credits, each once, each sender's in the order it sent them.
    const std::vector<std::int64_t> reports = reportedBankrolls();
    ASSERT_EQ(reports.size(), std::size_t{kSenders * kCallsPerSender});
    std::array<int, kSenders> nextCall{};
    std::int64_t before = kStartBankroll;
    for (const std::int64_t after : reports) {
        const std::int64_t credit = after - before;
        before = after;
        const auto sender = static_cast<std::size_t>(credit / 100000 - 1);
        ASSERT_LT(sender, std::size_t{kSenders}) << "a step of " << credit << " chips";
        ASSERT_EQ(credit, creditOf(static_cast<int>(sender), nextCall[sender])) << "sender " << sender;
        ++nextCall[sender];
    }
    std::int64_t credited = 0;
    for (int s = 0; s < kSenders; ++s) {
        for (int i = 0; i < kCallsPerSender; ++i) {
            credited += creditOf(s, i);
        }
    }
    EXPECT_EQ(ex_lMyMoney, kStartBankroll + credited);
    EXPECT_EQ(savedBankroll(), kStartBankroll + credited);
    EXPECT_EQ(ex_cLanguage, 0);
    EXPECT_EQ(ex_szChargeMoney[0][0], 'S');

    // The more-games manager, made on the main thread by the first package, has each sender's
    // packages once and in order.
    ASSERT_NE(MoreManager::existingInstance(), nullptr);
    std::array<int, kSenders> nextPackage{};
    for (const std::string& package : MoreManager::existingInstance()->installed()) {
        const auto sender = static_cast<std::size_t>(package[std::string_view("com.sender").size()] - '0');
        ASSERT_LT(sender, std::size_t{kSenders}) << package;
        EXPECT_EQ(package, packageOf(static_cast<int>(sender), nextPackage[sender] * 10));
        ++nextPackage[sender];
    }
    for (const int count : nextPackage) {
        EXPECT_EQ(count, kCallsPerSender / 10);
    }
    MoreManager::closeInstance();
}

// The desktop host's own worker answers the game's purchases and sign-ins through the same entry
// points while the eight host threads send messages of their own: the worker is a ninth sender,
// whose sign-in messages keep the order of the game's calls.
TEST_F(HostEntryStress, TheDesktopHostsWorkerIsOneMoreSenderAmongEight) {
    NativeEntryReplies replies;
    host::DesktopHost desktop{
        {}, {}, {&replies, std::chrono::milliseconds{0}, std::chrono::milliseconds{0}, false, true}};
    host::setCurrentHost(&desktop);

    MessageOrder order;
    for (int s = 0; s < kSenders; ++s) {
        order.expect(static_cast<char>(s + 1), std::vector<char>(kCallsPerSender, static_cast<char>(s)));
    }
    constexpr int kSignIns = 120;
    std::vector<char> signIns;
    for (int i = 0; i < kSignIns; ++i) {
        signIns.push_back(static_cast<char>(i % 2 == 0 ? 1 : 0));
    }
    order.expect(static_cast<char>(host::kSignInMessage), signIns);

    std::latch start(kSenders + 1);
    std::atomic<int> finished{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([s, &start, &finished] {
            start.arrive_and_wait();
            for (int i = 0; i < kCallsPerSender; ++i) {
                Java_com_norvela_zentavo_ZentavoActivity_setGooPlayMessage(nullptr, nullptr, s + 1, s);
            }
            finished.fetch_add(1);
        });
    }

    FrameLoop loop;
    const auto tick = [&] {
        if (loop.tick().signInChanged) {
            (void)order.take(ex_cMsg[0], ex_cMsg[1]);
        }
    };
    start.arrive_and_wait();
    // The game asks from its frames, as the shop and the lobby's sign-in button do.
    int asked = 0;
    while (!HasFailure() && (asked < kSignIns || finished.load() < kSenders)) {
        if (asked < kSignIns) {
            if (asked % 2 == 0) {
                doLogin();
            } else {
                doLogout();
            }
            doCharge(0);
            ++asked;
        }
        tick();
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    desktop.waitUntilAnswered();
    while (!HasFailure() && (getMessageCount() > 0 || engine::mainThreadTasks().pendingCount() > 0)) {
        tick();
    }
    host::setCurrentHost(&hostCalls);
    ASSERT_FALSE(HasFailure());

    EXPECT_EQ(order.taken(), kSenders * kCallsPerSender + kSignIns);
    EXPECT_EQ(order.takenFrom(static_cast<char>(host::kSignInMessage)), std::size_t{kSignIns});
    EXPECT_EQ(ex_cLogin, 0);  // the last call was a sign-out
    EXPECT_EQ(ex_lMyMoney, kStartBankroll + std::int64_t{kSignIns} * host::kDesktopPackChips[0]);
    EXPECT_EQ(savedBankroll(), ex_lMyMoney);
}

}  // namespace
