#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Lines go to standard error unless a sink is installed; tests install one to see
// exactly which lines a piece of code wrote.
using LogSink = std::function<void(std::string_view line)>;

void logLine(std::string_view line);
// A line for developers only, such as a feed that cannot be reached without a network: a player's
// terminal does not show it unless ZENTAVO_LOG=debug is set. An installed sink gets it as any line.
void logDebug(std::string_view line);
// printf-style convenience; the line is cut at 1000 characters.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; returns the previous one. An empty sink restores standard error.
LogSink setLogSink(LogSink sink);

// Collects the log lines written during its lifetime (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    LogSink m_previous;
};

}  // namespace engine
