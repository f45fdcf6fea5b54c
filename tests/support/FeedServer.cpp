#include "FeedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

FeedServer::FeedServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bool ready = m_listener >= 0 && ::pipe(m_stopPipe) == 0 &&
                 ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(m_listener, 64) == 0;
    socklen_t length = sizeof address;
    ready = ready && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (ready) {
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
}

FeedServer::~FeedServer() {
    if (m_stopPipe[1] >= 0) {
        (void)::write(m_stopPipe[1], "x", 1);
    }
    if (m_acceptor.joinable()) {
        m_acceptor.join();
    }
    for (std::thread& connection : m_connections) {
        connection.join();
    }
    for (int fd : {m_listener, m_stopPipe[0], m_stopPipe[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::string FeedServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void FeedServer::serve(const std::string& path, FeedRoute route) {
    const std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(route);
}

void FeedServer::serveBody(const std::string& path, std::string body, int status) {
    FeedRoute route;
    route.status = status;
    route.body = std::move(body);
    serve(path, std::move(route));
}

int FeedServer::requests(const std::string& path) const {
    const std::lock_guard lock(m_mutex);
    const auto it = m_requests.find(path);
    return it == m_requests.end() ? 0 : it->second;
}

int FeedServer::totalRequests() const {
    const std::lock_guard lock(m_mutex);
    return m_total;
}

void FeedServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0) {
            return;
        }
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            m_connections.emplace_back([this, client] {
                serveConnection(client);
                ::close(client);
            });
        }
    }
}

// True when the client has data (or hung up); false on the server's stop or the timeout.
bool FeedServer::waitReadable(int client, int timeoutMs) const {
    pollfd fds[2] = {{client, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    return ::poll(fds, 2, timeoutMs) > 0 && (fds[1].revents & POLLIN) == 0 &&
           (fds[0].revents & (POLLIN | POLLHUP)) != 0;
}

bool FeedServer::sendAll(int client, const std::string& bytes) const {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void FeedServer::serveConnection(int client) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(client, -1)) {
            return;
        }
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    FeedRoute route;
    bool known = false;
    {
        const std::lock_guard lock(m_mutex);
        ++m_requests[path];
        ++m_total;
        if (const auto it = m_routes.find(path); it != m_routes.end()) {
            route = it->second;
            known = true;
        }
    }
    if (!known) {
        route.status = 404;
        route.body = "not here";
    }
    const std::string length = "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    const std::string head = "HTTP/1.0 " + std::to_string(route.status) + " Answer\r\n";
    switch (route.kind) {
        case FeedRoute::Kind::Body:
            (void)sendAll(client, head + length + "\r\n" + route.body);
            break;
        case FeedRoute::Kind::Truncated:
            (void)sendAll(client, head + length + "\r\n" + route.body.substr(0, route.body.size() / 2));
            break;
        case FeedRoute::Kind::Redirect:
            (void)sendAll(client, "HTTP/1.0 302 Found\r\nLocation: " + route.location +
                                      "\r\nContent-Length: 0\r\n\r\n");
            break;
        case FeedRoute::Kind::Silent:
            // Until the client gives up (a read of 0) or the server stops.
            while (waitReadable(client, -1) && ::read(client, buffer, sizeof buffer) > 0) {
            }
            break;
        case FeedRoute::Kind::Endless: {
            if (!sendAll(client, "HTTP/1.1 " + std::to_string(route.status) +
                                     " Answer\r\nTransfer-Encoding: chunked\r\n\r\n")) {
                break;
            }
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", route.body.size());
            const std::string chunk = size + route.body + "\r\n";
            // Until the client hangs up (a readable socket: it sends nothing more) or the server stops.
            for (;;) {
                pollfd fds[2] = {{client, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
                if (::poll(fds, 2, 0) != 0 || !sendAll(client, chunk)) {
                    break;
                }
            }
            break;
        }
        case FeedRoute::Kind::Drip: {
            if (!sendAll(client, head + length + "\r\n")) {
                break;
            }
            for (const char byte : route.body) {
                // A readable socket here means the client hung up (it sends nothing more).
                pollfd fds[2] = {{client, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
                if (::poll(fds, 2, 50) != 0 || !sendAll(client, std::string(1, byte))) {
                    break;
                }
            }
            break;
        }
    }
}

}  // namespace testsupport
