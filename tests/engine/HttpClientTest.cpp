#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engine/AppIdentity.h"
#include "engine/HttpClient.h"
#include "engine/TaskQueue.h"

namespace {

// A tiny HTTP/1.0 server on 127.0.0.1 and an ephemeral port, one thread per connection. Paths:
//   /ok       200 with a binary body        /missing   404 with a short body
//   /big      200 with a declared 4096-byte body
//   /stream   200 with 4096 bytes and no length (ends when the connection closes)
//   /silent   reads the request and never answers, until the client hangs up or the server stops
//   /moved    302 to /ok                     /to-file   302 to a local file address
//   /agent    200 with the request's User-Agent as the body
class LoopbackServer {
public:
    static constexpr char kOkBytes[] = "feed\0{\"list\":[]}\xff";  // a NUL inside, a byte past ASCII
    // The length is given because the body has a NUL in it: built from the pointer alone, the
    // string would stop after "feed". The - 1 leaves out the literal's closing zero.
    static inline const std::string kOkBody = std::string(kOkBytes, sizeof kOkBytes - 1);

    LoopbackServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        // Each step runs only if those before it succeeded. Port 0 lets the system choose a free
        // port, which getsockname() then reads back; after a failure m_port stays 0 and running()
        // reports false.
        bool ready = m_listener >= 0 && ::pipe(m_stopPipe) == 0 &&
                     ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(m_listener, 16) == 0;
        socklen_t length = sizeof address;
        ready = ready && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (ready) {
            m_port = ntohs(address.sin_port);
            m_acceptor = std::thread([this] { acceptLoop(); });
        }
    }

    // The order matters. The stop byte is not read by anyone, so the pipe stays readable and wakes
    // the acceptor and every connection thread that waits. The acceptor is joined first, after
    // which m_connections can no longer grow, and the descriptors are closed only when no thread
    // uses them.
    ~LoopbackServer() {
        if (m_stopPipe[1] >= 0) {
            (void)::write(m_stopPipe[1], "x", 1);
        }
        if (m_acceptor.joinable()) {
            m_acceptor.join();
        }
        for (auto& connection : m_connections) {
            connection.join();
        }
        for (int fd : {m_listener, m_stopPipe[0], m_stopPipe[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] bool running() const { return m_port != 0; }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Bounded waits on the server's own events (a request line read, a client hanging up).
    [[nodiscard]] bool waitForRequests(int count) {
        return waitFor([&] { return m_requests >= count; });
    }
    [[nodiscard]] bool waitForHangUps(int count) {
        return waitFor([&] { return m_hangUps >= count; });
    }

private:
    template <typename Predicate>
    bool waitFor(Predicate predicate) {
        // The predicate reads the counters under the lock. After 10 s the result is false, so a
        // lost event fails the test instead of hanging it.
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), predicate);
    }

    void note(int& counter) {
        {
            const std::lock_guard lock(m_mutex);
            ++counter;
        }
        m_changed.notify_all();
    }

    void acceptLoop() {
        for (;;) {
            pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0) {
                return;
            }
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // The thread takes over the client descriptor and closes it when serve() returns.
                // For /stream that close is what marks the end of the body.
                m_connections.emplace_back([this, client] {
                    serve(client);
                    ::close(client);
                });
            }
        }
    }

    // Waits for readable data on the client or for the stop signal; false when stopping.
    bool waitReadable(int client) const {
        pollfd fds[2] = {{client, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        // A hang-up also ends the poll, with or without POLLIN; the read that follows then returns
        // 0 or an error.
        return ::poll(fds, 2, -1) > 0 && (fds[1].revents & POLLIN) == 0;
    }

    void serve(int client) {
        std::string request;
        char buffer[1024];
        // The request may arrive in several pieces, so reading goes on until the blank line that
        // ends its headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!waitReadable(client)) {
                return;
            }
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Counted before any reply, so a test can wait for a request that gets no answer.
        note(m_requests);
        // Skips the four characters of "GET ". For "GET /ok HTTP/1.1" the next space is at 7, so 7
        // - 4 = 3 characters are taken: "/ok".
        const std::string path = request.substr(4, request.find(' ', 4) - 4);
        if (path == "/silent") {
            // Say nothing; a client that gives up closes the connection, which reads as end of file.
            while (waitReadable(client) && ::read(client, buffer, sizeof buffer) > 0) {
            }
            // Also reached when the server is stopping, not only after a hang-up.
            note(m_hangUps);
            return;
        }
        std::string reply;
        if (path == "/ok") {
            reply =
                "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(kOkBody.size()) + "\r\n\r\n" + kOkBody;
        } else if (path == "/big") {
            reply = "HTTP/1.0 200 OK\r\nContent-Length: 4096\r\n\r\n" + std::string(4096, 'b');
        } else if (path == "/moved") {
            reply = "HTTP/1.0 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n";
        } else if (path == "/to-file") {
            reply = "HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n";
        } else if (path == "/agent") {
            // The leading line break makes the name match only at the start of a header line.
            const std::string header = "\r\nUser-Agent: ";
            const std::size_t at = request.find(header);
            const std::string agent =
                at == std::string::npos
                    ? std::string("<none>")
                    : request.substr(at + header.size(),
                                     request.find("\r\n", at + header.size()) - (at + header.size()));
            reply = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(agent.size()) + "\r\n\r\n" + agent;
        } else if (path == "/stream") {
            // No length is declared, so the client can find out that the body is too large only
            // while receiving it.
            reply = "HTTP/1.0 200 OK\r\n\r\n" + std::string(4096, 's');
        } else {
            reply = "HTTP/1.0 404 Not Found\r\nContent-Length: 8\r\n\r\nnot here";
        }
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
            // connection the client has dropped, for example over the size cap, into an error
            // instead of a SIGPIPE that would end the test process.
            const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    unsigned short m_port = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;  // acceptor thread only, until joined
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_requests = 0;  // guarded by m_mutex
    int m_hangUps = 0;   // guarded by m_mutex
};

// Runs queued completions until the condition holds, as the frame loop would; bounded at ~10 s.
bool pumpUntil(engine::TaskQueue& queue, const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        // Completions run here, on the calling thread. 2000 rounds of 5 ms give the 10 s.
        queue.runPending();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Waits, without running anything, until a completion sits in the queue; bounded at ~10 s.
bool waitUntilQueued(const engine::TaskQueue& queue) {
    for (int i = 0; i < 2000 && queue.pendingCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return queue.pendingCount() > 0;
}

// One request's outcome, with where it was delivered.
struct Outcome {
    int calls = 0;
    engine::HttpResponse response;
    std::thread::id thread;
};

// Keeps a reference to the outcome, which must therefore stay in place until the callback has run
// or been dropped. Calls are counted, not flagged, so that a second delivery shows up.
engine::HttpClient::Done record(Outcome& outcome) {
    return [&outcome](const engine::HttpResponse& response) {
        ++outcome.calls;
        outcome.response = response;
        outcome.thread = std::this_thread::get_id();
    };
}

engine::HttpOptions shortOptions() {
    engine::HttpOptions options;
    options.connectTimeoutSeconds = 5;
    options.totalTimeoutSeconds = 10;
    // Below the 4096 bytes that /big and /stream send, so with these options both go over the cap.
    options.maxBodyBytes = 1024;
    return options;
}

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.running()); }

    // As members, the server and the queue outlive the client that each test creates as a local
    // and that posts to the queue.
    LoopbackServer m_server;
    engine::TaskQueue m_queue;
};

TEST_F(HttpClientTest, DeliversStatusAndBodyOnTheDrainingThread) {
    engine::HttpClient client(m_queue);
    Outcome ok;
    Outcome missing;
    client.get(m_server.url("/ok"), shortOptions(), record(ok));
    client.get(m_server.url("/missing"), shortOptions(), record(missing));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return ok.calls > 0 && missing.calls > 0; }));

    EXPECT_TRUE(ok.response.ok);
    EXPECT_EQ(ok.response.status, 200);
    EXPECT_EQ(ok.response.text(), LoopbackServer::kOkBody);
    EXPECT_EQ(ok.thread, std::this_thread::get_id());

    // A 404 is a finished transfer; the caller decides what the status means.
    EXPECT_TRUE(missing.response.ok);
    EXPECT_EQ(missing.response.status, 404);
    EXPECT_EQ(missing.response.text(), "not here");

    // One more drain, so that a completion queued twice would raise the counts.
    m_queue.runPending();
    EXPECT_EQ(ok.calls, 1);
    EXPECT_EQ(missing.calls, 1);
}

// The user agent is the game's, taken from its identity when the request starts.
TEST_F(HttpClientTest, SendsTheUserAgentOfTheAppIdentity) {
    const engine::AppIdentity saved = engine::appIdentity();
    engine::AppIdentity identity;
    identity.userAgent = "Zentavo";
    engine::setAppIdentity(identity);
    engine::HttpClient client(m_queue);
    Outcome outcome;
    client.get(m_server.url("/agent"), shortOptions(), record(outcome));
    // Put back before the answer is waited for; the server still has to see "Zentavo", so a later
    // read of the identity would fail the test.
    engine::setAppIdentity(saved);
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.response.text(), "Zentavo");
}

TEST_F(HttpClientTest, FailuresCarryAnErrorAndNoBody) {
    engine::HttpOptions tight = shortOptions();
    tight.totalTimeoutSeconds = 0.5;
    // A port that was free a moment ago: nothing listens there now.
    std::string refusedUrl;
    {
        LoopbackServer gone;
        refusedUrl = gone.url("/ok");
    }
    struct Failure {
        const char* name;
        std::string url;
        engine::HttpOptions options;
        const char* errorMentions;
    };
    const Failure failures[] = {
        {"server never answers", m_server.url("/silent"), tight, "timed out"},
        {"declared body over the cap", m_server.url("/big"), shortOptions(), "larger than 1024 bytes"},
        {"undeclared body over the cap", m_server.url("/stream"), shortOptions(), "larger than 1024 bytes"},
        {"connection refused", refusedUrl, shortOptions(), ""},
    };
    engine::HttpClient client(m_queue);
    // Sized once, because record() keeps references into the vector and growing it would leave
    // them dangling.
    std::vector<Outcome> outcomes(std::size(failures));
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        client.get(failures[i].url, failures[i].options, record(outcomes[i]));
    }
    ASSERT_TRUE(pumpUntil(m_queue, [&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls > 0; });
    }));
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        SCOPED_TRACE(failures[i].name);
        EXPECT_EQ(outcomes[i].calls, 1);
        EXPECT_FALSE(outcomes[i].response.ok);
        EXPECT_TRUE(outcomes[i].response.body.empty());
        EXPECT_FALSE(outcomes[i].response.error.empty());
        EXPECT_NE(outcomes[i].response.error.find(failures[i].errorMentions), std::string::npos)
            << outcomes[i].response.error;
    }

    // A body exactly at the cap is fine.
    engine::HttpOptions exact = shortOptions();
    exact.maxBodyBytes = 4096;
    Outcome atCap;
    client.get(m_server.url("/big"), exact, record(atCap));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return atCap.calls > 0; }));
    EXPECT_TRUE(atCap.response.ok);
    EXPECT_EQ(atCap.response.body.size(), 4096u);
}

// Work on the worker that throws (memory running out while a picture is decoded or written) fails
// only its own request: nothing escapes the worker's loop, which would end the game.
TEST_F(HttpClientTest, WorkOnTheBodyThatThrowsFailsOnlyItsRequest) {
    engine::HttpClient client(m_queue);
    engine::HttpOptions throwing = shortOptions();
    throwing.onWorker = [](engine::HttpResponse&) { throw std::bad_alloc(); };
    Outcome failed;
    client.get(m_server.url("/ok"), throwing, record(failed));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return failed.calls > 0; }));
    EXPECT_FALSE(failed.response.ok);
    EXPECT_TRUE(failed.response.body.empty());
    EXPECT_EQ(failed.response.error, "the work on the body failed: out of memory");

    Outcome next;
    client.get(m_server.url("/ok"), shortOptions(), record(next));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return next.calls > 0; }));
    EXPECT_TRUE(next.response.ok);
    EXPECT_EQ(next.response.text(), LoopbackServer::kOkBody);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAndRefusalsArriveThroughTheQueue) {
    const char* refused[] = {
        "ftp://127.0.0.1/feed.json", "file:///etc/passwd", "feed.json", "", "http://", "gopher://x",
        "http://127.0.0.1/a b"};
    engine::HttpClient client(m_queue);
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        Outcome outcome;
        client.get(url, shortOptions(), record(outcome));
        EXPECT_EQ(outcome.calls, 0);  // never from inside get()
        // The refusal is exactly one queued completion, so the caller gets its answer the same way
        // as for a real transfer.
        EXPECT_EQ(m_queue.runPending(), 1u);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.response.ok);
        EXPECT_FALSE(outcome.response.error.empty());
    }
    // Redirects are followed, but never off the web.
    Outcome moved;
    Outcome toFile;
    client.get(m_server.url("/moved"), shortOptions(), record(moved));
    client.get(m_server.url("/to-file"), shortOptions(), record(toFile));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return moved.calls > 0 && toFile.calls > 0; }));
    EXPECT_EQ(moved.response.status, 200);
    EXPECT_EQ(moved.response.text(), LoopbackServer::kOkBody);
    EXPECT_FALSE(toFile.response.ok);
    EXPECT_TRUE(toFile.response.body.empty());

    // Scheme case does not matter.
    Outcome upper;
    client.get("HTTP://127.0.0.1:" + m_server.url("/ok").substr(17), shortOptions(), record(upper));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return upper.calls > 0; }));
    EXPECT_EQ(upper.response.status, 200);
}

TEST_F(HttpClientTest, CancelledRequestIsAbandonedAndNeverDelivered) {
    engine::HttpClient client(m_queue);
    Outcome cancelled;
    const auto id = client.get(m_server.url("/silent"), shortOptions(), record(cancelled));
    // Waits until the server has read the request, so the cancel hits a transfer that is under
    // way.
    ASSERT_TRUE(m_server.waitForRequests(1));
    client.cancel(id);
    ASSERT_TRUE(m_server.waitForHangUps(1));  // the worker dropped the connection

    // Cancelling after the completion was queued also keeps it from running.
    Outcome late;
    const auto lateId = client.get(m_server.url("/ok"), shortOptions(), record(late));
    ASSERT_TRUE(waitUntilQueued(m_queue));
    client.cancel(lateId);
    // The queued task still counts as run, but the callback of the cancelled request is not
    // called.
    EXPECT_EQ(m_queue.runPending(), 1u);
    EXPECT_EQ(late.calls, 0);

    client.cancel(id);  // twice, and unknown ids, are harmless
    client.cancel(12345);
    Outcome after;
    client.get(m_server.url("/ok"), shortOptions(), record(after));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return after.calls > 0; }));
    EXPECT_EQ(after.response.status, 200);
    EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(HttpClientTest, ShutdownDropsPendingRequestsAndReleasesTheirCallbacks) {
    Outcome pending;
    auto token = std::make_shared<int>(0);  // stands for a screen the callback keeps alive
    {
        engine::HttpClient client(m_queue);
        client.get(m_server.url("/silent"), shortOptions(),
                   [&pending, token](const engine::HttpResponse& r) { record(pending)(r); });
        client.get(m_server.url("/silent"), shortOptions(), record(pending));
        ASSERT_TRUE(m_server.waitForRequests(2));
        client.shutdown();
        // Checked with the client still alive: a count of 1 means shutdown() itself let go of the
        // callback's copy, and only the test's own is left.
        EXPECT_EQ(token.use_count(), 1);
        ASSERT_TRUE(m_server.waitForHangUps(2));

        Outcome refused;
        client.get(m_server.url("/ok"), shortOptions(), record(refused));
        m_queue.runPending();
        EXPECT_EQ(refused.calls, 1);
        EXPECT_FALSE(refused.response.ok);
    }
    // The client is gone by now, so whatever is left in the queue must not deliver to the pending
    // outcome.
    m_queue.runPending();
    EXPECT_EQ(pending.calls, 0);

    // The destructor alone does the same.
    {
        engine::HttpClient client(m_queue);
        client.get(m_server.url("/silent"), shortOptions(), record(pending));
        // The server's counts run on over the whole test: two silent requests above and this one
        // make 3.
        ASSERT_TRUE(m_server.waitForRequests(3));
    }
    ASSERT_TRUE(m_server.waitForHangUps(3));
    m_queue.runPending();
    EXPECT_EQ(pending.calls, 0);
}

}  // namespace
