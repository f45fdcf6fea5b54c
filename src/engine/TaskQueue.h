#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread. Any thread (the HTTP worker, the host bridge) posts; the Director
// runs what is pending at the start of every frame, so game state is only ever touched there.
class TaskQueue {
public:
    TaskQueue() = default;
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Safe from any thread. An empty function is ignored.
    void post(std::function<void()> task);

    // Main thread only. Runs, in posting order, the tasks queued before the call; a task posted
    // while they run waits for the next call, so a task that re-posts itself cannot stall a frame.
    // Returns how many ran.
    std::size_t runPending();

    // Tasks waiting for the next runPending().
    [[nodiscard]] std::size_t pendingCount() const;

    // Drops every waiting task without running it.
    void clear();

    // Called (on the posting thread) after every post, so that a frame loop asleep until its next
    // deadline wakes for the task; null for none.
    void setWake(void (*wake)());

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;  // guarded by m_mutex
    void (*m_wake)() = nullptr;                    // guarded by m_mutex
    std::vector<std::function<void()>> m_spare;    // main thread only: storage reused by runPending
};

// The process-wide queue the Director drains.
[[nodiscard]] TaskQueue& mainThreadTasks();

}  // namespace engine
