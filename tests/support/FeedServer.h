#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// How the server answers one path.
struct FeedRoute {
    enum class Kind {
        Body,       // the status line, a Content-Length and the whole body
        Truncated,  // a Content-Length for the whole body, half of it, then the connection closes
        Drip,       // the status line and Content-Length, then one byte of the body every 50 ms
        Silent,     // reads the request and never answers
        Redirect,   // 302 to location
        Endless,    // HTTP/1.1, a chunked body that never ends: the body again and again
    };
    Kind kind = Kind::Body;
    int status = 200;
    std::string body;
    std::string location;
};

// A small HTTP/1.0 server on 127.0.0.1 and an ephemeral port, run by the test that needs it: one
// thread accepts, one thread serves each connection. It serves what the test put under each path
// (404 for anything else) and counts the requests of every path. A client that hangs up, or the
// server's end, stops a drip or a silent answer at once, so no test waits on a clock of its own.
class FeedServer {
public:
    FeedServer();
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    [[nodiscard]] bool running() const { return m_port != 0; }
    // "http://127.0.0.1:PORT" + path
    [[nodiscard]] std::string url(const std::string& path) const;

    void serve(const std::string& path, FeedRoute route);
    void serveBody(const std::string& path, std::string body, int status = 200);

    // Requests that reached a path, and all requests.
    [[nodiscard]] int requests(const std::string& path) const;
    [[nodiscard]] int totalRequests() const;

private:
    void acceptLoop();
    void serveConnection(int client);
    [[nodiscard]] bool waitReadable(int client, int timeoutMs) const;
    [[nodiscard]] bool sendAll(int client, const std::string& bytes) const;

    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    unsigned short m_port = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;  // acceptor thread only, until joined
    mutable std::mutex m_mutex;
    std::map<std::string, FeedRoute> m_routes;  // guarded by m_mutex
    std::map<std::string, int> m_requests;      // guarded by m_mutex
    int m_total = 0;                            // guarded by m_mutex
};

}  // namespace testsupport
