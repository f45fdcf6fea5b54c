#include <gtest/gtest.h>

#include <thread>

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
