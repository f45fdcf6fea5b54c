#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpRequest.h"

namespace engine {

class TaskQueue;

// GET requests for the more-games feed and its images. Transfers run with libcurl on one worker
// thread, started at the first request; each completion is posted to a task queue (the main
// thread's by default), so callbacks run where the game runs. Call get/cancel/shutdown from the
// thread that drains that queue.
class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;

    explicit HttpClient(TaskQueue& completions);
    HttpClient();  // delivers through mainThreadTasks()
    // Cancels what is still pending, without delivering it, and joins the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. Only http:// and https:// addresses are fetched (redirects too); any other
    // address, or a request after shutdown(), fails at once, still delivered through the queue and
    // never from inside get(). done runs exactly once unless the request is cancelled.
    HttpRequestId get(const std::string& url, const HttpOptions& options, Done done);

    // The request's callback will not run, even if its completion is already queued; its transfer
    // is abandoned. Unknown or finished ids are ignored.
    void cancel(HttpRequestId id);

    // Cancels every pending request without delivering it and stops the worker. Later requests fail.
    void shutdown();

private:
    struct Job {
        HttpRequestId id = 0;
        std::string url;
        HttpOptions options;
        std::string userAgent;  // copied on the calling thread; the worker never reads the identity
    };
    struct Shared;
    struct Worker;

    void deliverLater(HttpRequestId id, HttpResponse response);
    void deliverOrLog(HttpRequestId id, HttpResponse response);  // the worker's: never throws
    [[nodiscard]] bool startWorker();
    void workerLoop();

    TaskQueue& m_completions;
    std::shared_ptr<Shared> m_shared;  // callbacks by id; queued completions keep it alive
    std::unique_ptr<Worker> m_worker;  // curl state, owned by the worker thread once started
    std::mutex m_inboxMutex;
    std::vector<Job> m_newJobs;              // guarded by m_inboxMutex
    std::vector<HttpRequestId> m_cancelled;  // guarded by m_inboxMutex
    bool m_stopRequested = false;            // guarded by m_inboxMutex
    bool m_shutDown = false;                 // calling thread only
    HttpRequestId m_nextId = 1;              // calling thread only
    std::thread m_thread;
};

// The process-wide client.
[[nodiscard]] HttpClient& http();

}  // namespace engine
