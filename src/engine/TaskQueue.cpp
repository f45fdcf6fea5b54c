#include "engine/TaskQueue.h"

#include <utility>

namespace engine {

void TaskQueue::post(std::function<void()> task) {
    if (!task) {
        return;
    }
    void (*wake)() = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(task));
        wake = m_wake;
    }
    if (wake) wake();
}

void TaskQueue::setWake(void (*wake)()) {
    const std::lock_guard lock(m_mutex);
    m_wake = wake;
}

std::size_t TaskQueue::runPending() {
    // The batch takes the spare vector's storage, so a steady frame allocates nothing; a nested
    // call from inside a task finds the spare empty and still works.
    std::vector<std::function<void()>> batch;
    batch.swap(m_spare);
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_pending);
    }
    // Run outside the lock so a task may post freely.
    for (auto& task : batch) {
        task();
    }
    const std::size_t ran = batch.size();
    batch.clear();
    m_spare.swap(batch);
    return ran;
}

std::size_t TaskQueue::pendingCount() const {
    const std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void TaskQueue::clear() {
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(m_mutex);
        dropped.swap(m_pending);
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}

TaskQueue& mainThreadTasks() {
    static TaskQueue queue;
    return queue;
}

}  // namespace engine
