#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host/MessageQueue.h"

namespace {

class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override { clearMessages(); }
    void TearDown() override { clearMessages(); }
};

TEST_F(MessageQueue, MessagesLeaveInArrivalOrder) {
    setMessage(103, 1);
    setMessage(5, 2);
    setMessage(103, 0);
    EXPECT_EQ(getMessageCount(), 3);
    _MSGDATA message;
    ASSERT_TRUE(popMessage(message));
    EXPECT_EQ(message.code, 103);
    EXPECT_EQ(message.value, 1);
    ASSERT_TRUE(popMessage(message));
    EXPECT_EQ(message.code, 5);
    clearMessages();
    EXPECT_EQ(getMessageCount(), 0);
    message = {9, 9};
    EXPECT_FALSE(popMessage(message));
    EXPECT_EQ(message.code, 9);
}

TEST_F(MessageQueue, EveryMessageFromAnotherThreadArrivesOnceInOrder) {
    constexpr int kMessages = 20000;
    std::thread host([] {
        for (int i = 0; i < kMessages; ++i) {
            setMessage(static_cast<char>(i % 100), static_cast<char>(i / 100 % 100));
        }
    });
    int received = 0;
    while (received < kMessages) {
        _MSGDATA message;
        if (popMessage(message)) {
            ASSERT_EQ(message.code, static_cast<char>(received % 100));
            ASSERT_EQ(message.value, static_cast<char>(received / 100 % 100));
            ++received;
        } else {
            std::this_thread::yield();
        }
    }
    host.join();
    EXPECT_EQ(getMessageCount(), 0);
}

}  // namespace

namespace {

TEST_F(MessageQueue, EmptyingCanKeepTheNewestMessageOfOneCode) {
    struct Case {
        const char* name;
        std::vector<_MSGDATA> queued;
        std::vector<_MSGDATA> left;
    };
    const Case cases[] = {
        {"empty stays empty", {}, {}},
        {"other codes all go", {{5, 1}, {7, 2}}, {}},
        {"the newest of several stays", {{103, 1}, {5, 1}, {103, 0}, {7, 2}}, {{103, 0}}},
        {"a lone one stays", {{103, 1}}, {{103, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMessages();
        for (const _MSGDATA& m : c.queued) {
            setMessage(m.code, m.value);
        }
        clearMessagesKeepingNewest(103);
        ASSERT_EQ(getMessageCount(), static_cast<int>(c.left.size()));
        for (const _MSGDATA& expected : c.left) {
            _MSGDATA message;
            ASSERT_TRUE(popMessage(message));
            EXPECT_EQ(message.code, expected.code);
            EXPECT_EQ(message.value, expected.value);
        }
    }
}

}  // namespace
