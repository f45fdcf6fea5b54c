#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Identifies one request of an HttpClient; 0 is never a request.
using HttpRequestId = std::uint64_t;

// What a request delivered. ok means the transfer finished and a status line arrived (a 404 is
// ok with status 404); otherwise error says what went wrong and the body is empty.
struct HttpResponse {
    bool ok = false;
    long status = 0;  // HTTP status code, 0 when none arrived
    std::vector<std::uint8_t> body;
    std::string error;

    [[nodiscard]] std::string text() const { return {body.begin(), body.end()}; }
};

// Limits of one GET. A zero timeout means no limit of that kind.
struct HttpOptions {
    double connectTimeoutSeconds = 10.0;          // until the server has accepted the connection
    double totalTimeoutSeconds = 30.0;            // the whole transfer, connection included
    std::size_t maxBodyBytes = 16 * 1024 * 1024;  // a longer body fails the request
    long maxRedirects = 5;                        // a longer chain fails the request
    // Runs on the worker thread once the transfer has ended, before the response is posted, and
    // may change it: work on the body that must not cost the main thread a frame (decoding a
    // picture, writing it to disk). Not run for a request refused before it started, nor for one
    // cancelled before it ended. It must not touch game state.
    std::function<void(HttpResponse&)> onWorker;
};

}  // namespace engine
