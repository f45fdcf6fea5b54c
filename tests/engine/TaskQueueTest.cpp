/*
 * Pins down the order and counting rules of TaskQueue. Tasks run on the thread that calls
 * runPending, which returns how many it ran. A call covers the tasks waiting when it starts, so
 * work posted by a running task is left for a later or nested call. The last test adds posting
 * from several threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/TaskQueue.h"

namespace {

TEST(TaskQueue, RunsQueuedTasksInOrderAndCountsThem) {
    engine::TaskQueue queue;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        // The index is copied because the loop variable is gone by the time the task runs.
        queue.post([&order, i] { order.push_back(i); });
    }
    queue.post({});  // an empty function is not a task
    EXPECT_EQ(queue.pendingCount(), 3u);
    EXPECT_EQ(queue.runPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.runPending(), 0u);
}

TEST(TaskQueue, TaskPostedWhileRunningWaitsForNextCall) {
    engine::TaskQueue queue;
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { order.push_back(2); });
    EXPECT_EQ(queue.runPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TaskQueue, NestedRunFromInsideATaskRunsTheNewerTasks) {
    engine::TaskQueue queue;
    std::vector<int> order;
    queue.post([&] {
        queue.post([&] { order.push_back(2); });
        // The outer call has already claimed the task that pushes 3, so the nested call finds just
        // the one pushing 2. The outer count stays 2, as nested work is not added to it.
        EXPECT_EQ(queue.runPending(), 1u);
        order.push_back(1);
    });
    queue.post([&] { order.push_back(3); });
    EXPECT_EQ(queue.runPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST(TaskQueue, ClearDropsWaitingTasks) {
    engine::TaskQueue queue;
    bool ran = false;
    queue.post([&] { ran = true; });
    queue.clear();
    EXPECT_EQ(queue.runPending(), 0u);
    EXPECT_FALSE(ran);
}

// Posters on several threads while the main thread drains: every task arrives exactly once and
// each thread's tasks keep their order.
TEST(TaskQueue, EveryTaskFromOtherThreadsRunsOnceInPerThreadOrder) {
    engine::TaskQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<int>> seen(kThreads);  // touched only by tasks, on this thread
    std::atomic<int> finishedPosters{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread needs its own copy of t, since the loop goes on changing it.
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.post([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
            }
            // Counted after the thread's last post, so a total of four means that nothing more
            // will be queued.
            finishedPosters.fetch_add(1);
        });
    }
    std::size_t total = 0;
    while (finishedPosters.load() < kThreads) {
        total += queue.runPending();
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // A poster may queue tasks and finish between the last drain and the loop's check, so one more
    // drain is needed to reach 4 * 2000 = 8000.
    total += queue.runPending();
    EXPECT_EQ(total, static_cast<std::size_t>(kThreads * kPerThread));
    for (int t = 0; t < kThreads; ++t) {
        const auto& values = seen[static_cast<std::size_t>(t)];
        // With exactly 2000 entries and entry i equal to i, no task was lost, repeated or
        // reordered.
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(values[static_cast<std::size_t>(i)], i) << "thread " << t;
        }
    }
}

}  // namespace
