#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {

namespace {

// Guarded so that a worker thread (HTTP, host calls) can log while the main thread does.
std::mutex g_logLock;
LogSink g_sink;

}  // namespace

void logLine(std::string_view line) {
    std::lock_guard<std::mutex> hold(g_logLock);
    if (g_sink) {
        g_sink(line);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void logDebug(std::string_view line) {
    {
        std::lock_guard<std::mutex> hold(g_logLock);
        if (g_sink) {
            g_sink(line);
            return;
        }
    }
    static const bool shown = [] {
        const char* level = std::getenv("ZENTAVO_LOG");
        return level != nullptr && std::strcmp(level, "debug") == 0;
    }();
    if (shown) logLine(line);
}

void logf(const char* format, ...) {
    char buffer[1001];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logLine(buffer);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> hold(g_logLock);
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

ScopedLogCapture::ScopedLogCapture()
    : m_previous(setLogSink([this](std::string_view line) { m_lines.emplace_back(line); })) {}

ScopedLogCapture::~ScopedLogCapture() { setLogSink(std::move(m_previous)); }

}  // namespace engine
