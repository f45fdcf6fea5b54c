#include "table/AllinLuckWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"

namespace {

class LuckWorker {
public:
    LuckWorker() {
        // The queue the jobs post to is made first, so it is destroyed after this worker is joined.
        (void)engine::mainThreadTasks();
    }
    LuckWorker(const LuckWorker&) = delete;
    LuckWorker& operator=(const LuckWorker&) = delete;

    ~LuckWorker() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            m_jobs.clear();
        }
        m_wake.notify_one();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    void run(std::function<void()> job) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] { loop(); });
            }
        }
        m_wake.notify_one();
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            try {
                job();
            } catch (...) {
                // An escape would end the game; the luck of that hand goes unrecorded.
                engine::logLine("luck: a job failed: " + engine::describeCurrentException());
            }
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;  // guarded by m_mutex
    bool m_stopping = false;                   // guarded by m_mutex
    std::thread m_thread;
};

}  // namespace

void runOnLuckWorker(std::function<void()> job) {
    static LuckWorker worker;
    worker.run(std::move(job));
}
