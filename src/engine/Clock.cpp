#include "engine/Clock.h"

#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

SystemClock g_systemClock;
Clock* g_currentClock = &g_systemClock;

constexpr std::int64_t kMicrosPerSecond = 1000000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

}  // namespace

std::int64_t SystemClock::unixSeconds() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return tv.tv_sec;
}

std::int32_t SystemClock::microseconds() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<std::int32_t>(tv.tv_usec);
}

LocalDateTime SystemClock::localDateTime() const {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t VirtualClock::unixSeconds() const { return floorDiv(m_unixMicros, kMicrosPerSecond); }

std::int32_t VirtualClock::microseconds() const {
    return static_cast<std::int32_t>(m_unixMicros - unixSeconds() * kMicrosPerSecond);
}

LocalDateTime VirtualClock::localDateTime() const { return dateFromUnixSeconds(unixSeconds()); }

void VirtualClock::advanceMicros(std::int64_t micros) {
    if (micros > 0) {
        m_unixMicros += micros;
    }
}

void VirtualClock::advanceSeconds(double seconds) {
    // Rounded to the nearest microsecond, so sixty steps of 1/60 s make exactly one second.
    if (seconds > 0) {
        advanceMicros(std::llround(seconds * 1e6));
    }
}

bool VirtualClock::setLocal(const char* text) {
    if (text == nullptr) {
        return false;
    }
    LocalDateTime when;
    char tail = 0;
    const int fields = std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &when.year, &when.month, &when.day,
                                   &when.hour, &when.minute, &when.second, &tail);
    if (fields != 6 || when.month < 1 || when.month > 12 || when.day < 1 || when.day > 31 || when.hour < 0 ||
        when.hour > 23 || when.minute < 0 || when.minute > 59 || when.second < 0 || when.second > 59) {
        return false;
    }
    if (dateFromUnixSeconds(unixSecondsFromDate(when)).day != when.day) {
        return false;  // 31 April and the like
    }
    m_unixMicros = unixSecondsFromDate(when) * kMicrosPerSecond;
    return true;
}

std::int64_t unixSecondsFromDate(const LocalDateTime& when) {
    // Days from the civil calendar (proleptic Gregorian), counted from 1970-01-01.
    std::int64_t y = when.year - (when.month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t m = when.month;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + when.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + when.hour * 3600 + when.minute * 60 + when.second;
}

LocalDateTime dateFromUnixSeconds(std::int64_t seconds) {
    const std::int64_t days = floorDiv(seconds, 86400);
    const std::int64_t secondOfDay = seconds - days * 86400;
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y),
            static_cast<int>(m),
            static_cast<int>(d),
            static_cast<int>(secondOfDay / 3600),
            static_cast<int>(secondOfDay / 60 % 60),
            static_cast<int>(secondOfDay % 60)};
}

Clock& currentClock() { return *g_currentClock; }

void setCurrentClock(Clock* clock) { g_currentClock = clock != nullptr ? clock : &g_systemClock; }

}  // namespace engine
