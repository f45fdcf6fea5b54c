#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <new>
#include <utility>

#include "engine/AppIdentity.h"
#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/TaskQueue.h"

namespace engine {

// Callbacks live here, touched only by the thread that drains the queue; the mutex is for the
// queued completions, which may outlive the client.
struct HttpClient::Shared {
    std::mutex mutex;
    std::map<HttpRequestId, Done> callbacks;

    // Moves the callback out and erases its entry in one locked step, so it can be handed out once
    // at most. The caller runs or destroys it after the lock is released, because a callback that
    // calls get() or cancel() would need this same non-recursive mutex. An unknown id gives an
    // empty Done, which tests as false.
    Done take(HttpRequestId id) {
        const std::lock_guard lock(mutex);
        const auto it = callbacks.find(id);
        if (it == callbacks.end()) {
            return {};
        }
        Done done = std::move(it->second);
        callbacks.erase(it);
        return done;
    }
};

namespace {

// One transfer in flight on the worker thread.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    std::size_t maxBodyBytes = 0;
    std::function<void(HttpResponse&)> onWorker;
    bool tooLarge = false;
    bool outOfMemory = false;  // the body could not be held
    char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The body never exceeds the cap, so the subtraction cannot wrap.
    if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0;  // any short count makes curl abort the transfer
    }
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data);
    try {
        transfer->body.insert(transfer->body.end(), begin, begin + bytes);
    } catch (const std::bad_alloc&) {
        // Never thrown through curl's C frames: the transfer stops and fails instead.
        transfer->outOfMemory = true;
        return 0;
    }
    return bytes;
}

long toMillis(double seconds) {
    if (!(seconds > 0.0)) {
        return 0;
    }
    // At least one millisecond: curl reads 0 as "no limit".
    return std::max(1L, std::lround(std::min(seconds, 86400.0) * 1000.0));
}

bool hasWebScheme(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t schemeLength =
        head.rfind("http://", 0) == 0 ? 7 : (head.rfind("https://", 0) == 0 ? 8 : 0);
    return schemeLength != 0 && url.size() > schemeLength;
}

// Runs a request's work on the worker; what it throws fails that request rather than ending the
// game (an escape from the worker's loop would call std::terminate).
void runOnWorker(const std::function<void(HttpResponse&)>& work, HttpResponse& response) {
    try {
        work(response);
    } catch (...) {
        response.ok = false;
        response.body.clear();
        response.body.shrink_to_fit();
        response.error = "the work on the body failed: " + describeCurrentException();
    }
}

}  // namespace

struct HttpClient::Worker {
    CURLM* multi = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
};

// Sets up just the callback table; curl and the thread wait until a request passes the checks in
// get().
HttpClient::HttpClient(TaskQueue& completions)
    : m_completions(completions), m_shared(std::make_shared<Shared>()) {}

HttpClient::HttpClient() : HttpClient(mainThreadTasks()) {}

HttpClient::~HttpClient() { shutdown(); }

HttpRequestId HttpClient::get(const std::string& url, const HttpOptions& options, Done done) {
    const HttpRequestId id = m_nextId++;
    {
        const std::lock_guard lock(m_shared->mutex);
        // Registered before the address is checked, because refusals are delivered through the
        // same lookup by id as real results.
        m_shared->callbacks.emplace(id, std::move(done));
    }
    HttpResponse failure;
    if (m_shutDown) {
        failure.error = "the HTTP client has been shut down";
    } else if (!hasWebScheme(url)) {
        failure.error = "only http:// and https:// addresses can be fetched: \"" + url + "\"";
    } else if (url.find_first_of(std::string("\0 \r\n", 4)) != std::string::npos) {
        failure.error = "the address contains a space, line break or NUL: \"" + url + "\"";
    }
    if (!failure.error.empty()) {
        deliverLater(id, std::move(failure));
        return id;
    }
    // A failed start leaves m_thread unjoinable, so the next request tries again.
    if (!m_thread.joinable() && !startWorker()) {
        failure.error = "the HTTP client could not start";
        deliverLater(id, std::move(failure));
        return id;
    }
    {
        const std::lock_guard lock(m_inboxMutex);
        m_newJobs.push_back(Job{id, url, options, appIdentity().userAgent});
    }
    // The worker may be asleep in curl_multi_poll, and without this the job could wait up to a
    // second. Waking is the one curl multi call that may come from another thread.
    curl_multi_wakeup(m_worker->multi);
    return id;
}

void HttpClient::cancel(HttpRequestId id) {
    // Taking the callback is what guarantees silence, even for a completion already in the queue.
    // Telling the worker afterwards just saves the remaining traffic.
    Done dropped = m_shared->take(id);  // destroyed here, outside any lock
    if (!dropped || !m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_inboxMutex);
        m_cancelled.push_back(id);
    }
    curl_multi_wakeup(m_worker->multi);
}

// The order matters: the worker must see the stop flag and be joined before the multi handle it
// uses is freed and m_worker reset. A second call finds no joinable thread and an empty table, so
// it does nothing more.
void HttpClient::shutdown() {
    if (m_thread.joinable()) {
        {
            const std::lock_guard lock(m_inboxMutex);
            m_stopRequested = true;
        }
        curl_multi_wakeup(m_worker->multi);
        m_thread.join();
        curl_multi_cleanup(m_worker->multi);
        m_worker.reset();
    }
    m_shutDown = true;
    std::map<HttpRequestId, Done> dropped;
    {
        const std::lock_guard lock(m_shared->mutex);
        dropped.swap(m_shared->callbacks);
    }
    // dropped goes here, outside the lock: a callback's captures may call back into the client.
}

// Called from both the calling thread and the worker. The task captures the shared table and not
// this, so it can still run after the client has been destroyed.
void HttpClient::deliverLater(HttpRequestId id, HttpResponse response) {
    m_completions.post([shared = m_shared, id, response = std::move(response)] {
        // Gone when cancelled (or shut down) after the completion was queued.
        if (Done done = shared->take(id)) {
            done(response);
        }
    });
}

void HttpClient::deliverOrLog(HttpRequestId id, HttpResponse response) {
    try {
        deliverLater(id, std::move(response));
    } catch (...) {
        // No room to queue the completion: the request is never answered, and the worker goes on.
        logLine("http: the answer to a request was lost: " + describeCurrentException());
    }
}

bool HttpClient::startWorker() {
    static std::once_flag curlReady;
    static bool curlInitialised = false;
    // curl_global_init runs once per process, however many clients exist. If it fails, each later
    // start fails as well.
    std::call_once(curlReady, [] { curlInitialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    CURLM* multi = curlInitialised ? curl_multi_init() : nullptr;
    if (multi == nullptr) {
        logLine("http: libcurl could not be initialised");
        return false;
    }
    m_worker = std::make_unique<Worker>();
    m_worker->multi = multi;
    // Started last, since workerLoop reads m_worker at once.
    m_thread = std::thread([this] { workerLoop(); });
    return true;
}

void HttpClient::workerLoop() {
    CURLM* multi = m_worker->multi;
    auto& transfers = m_worker->transfers;
    auto finish = [&](std::map<HttpRequestId, std::unique_ptr<Transfer>>::iterator it) {
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers.erase(it);
    };

    for (;;) {
        std::vector<Job> jobs;
        std::vector<HttpRequestId> cancelled;
        {
            const std::lock_guard lock(m_inboxMutex);
            if (m_stopRequested) {
                break;
            }
            jobs.swap(m_newJobs);
            cancelled.swap(m_cancelled);
        }
        // Nothing may escape the worker's loop: that would end the game. What each step can throw
        // fails its own request below; this is the last guard.
        try {
            for (Job& job : jobs) {
                if (std::find(cancelled.begin(), cancelled.end(), job.id) != cancelled.end()) {
                    continue;  // cancelled before it started
                }
                std::unique_ptr<Transfer> transfer;
                try {
                    transfer = std::make_unique<Transfer>();
                    transfers.emplace(job.id, nullptr);  // the room for it, taken before curl knows it
                } catch (const std::bad_alloc&) {
                    HttpResponse failure;
                    failure.error = "no memory for another transfer";
                    deliverOrLog(job.id, std::move(failure));
                    continue;
                }
                transfer->id = job.id;
                transfer->maxBodyBytes = job.options.maxBodyBytes;
                transfer->onWorker = job.options.onWorker;
                CURL* easy = curl_easy_init();
                if (easy == nullptr) {
                    transfers.erase(job.id);
                    HttpResponse failure;
                    failure.error = "no memory for another transfer";
                    deliverOrLog(job.id, std::move(failure));
                    continue;
                }
                transfer->easy = easy;
                curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
                curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, job.options.maxRedirects));
                curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(easy, CURLOPT_USERAGENT, job.userAgent.c_str());
                curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
                curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                                 toMillis(job.options.connectTimeoutSeconds));
                curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMillis(job.options.totalTimeoutSeconds));
                // Refuse a declared oversized body before any of it arrives; collectBody catches the rest.
                curl_easy_setopt(
                    easy, CURLOPT_MAXFILESIZE_LARGE,
                    static_cast<curl_off_t>(std::min<std::size_t>(job.options.maxBodyBytes, INT64_MAX)));
                curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
                curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
                curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
                curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
                curl_multi_add_handle(multi, easy);
                transfers[job.id] = std::move(transfer);
            }
            for (HttpRequestId id : cancelled) {
                if (auto it = transfers.find(id); it != transfers.end()) {
                    finish(it);
                }
            }

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                void* privateData = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
                auto* transfer = static_cast<Transfer*>(privateData);
                HttpResponse response;
                const CURLcode result = message->data.result;
                if (result == CURLE_OK) {
                    response.ok = true;
                    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
                    response.body = std::move(transfer->body);
                } else {
                    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
                    if (transfer->outOfMemory) {
                        response.error = "out of memory for the body";
                    } else if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                        response.error =
                            "the body is larger than " + std::to_string(transfer->maxBodyBytes) + " bytes";
                    } else {
                        response.error =
                            transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(result);
                    }
                }
                if (transfer->onWorker) {
                    runOnWorker(transfer->onWorker, response);
                }
                const HttpRequestId id = transfer->id;
                finish(transfers.find(id));
                deliverOrLog(id, std::move(response));
            }
        } catch (...) {
            logLine("http: the worker's round failed: " + describeCurrentException());
        }
        // Sleeps until a socket is ready, a timeout is due, or get/cancel/shutdown wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Stopping: abandon every transfer still open without delivering it.
    while (!transfers.empty()) {
        finish(transfers.begin());
    }
}

HttpClient& http() {
    static HttpClient client;
    return client;
}

}  // namespace engine
