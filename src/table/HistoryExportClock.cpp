#include "table/HistoryExportClock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace history {

namespace {

constexpr const char* kRoomZone = "America/New_York";
constexpr const char* kRoomZoneName = "ET";  // the room's name for its clock, summer or winter
constexpr std::size_t kMinuteChars = 16;     // "2026/01/02 15:05"
constexpr std::size_t kTextRoom = 64;

// A wall time's fields counted as seconds, as if they were UTC: differences of wall times.
std::time_t wallSeconds(std::tm fields) { return ::timegm(&fields); }

// "2026/01/02 9:05:07": the room writes the hour without a leading zero.
std::string wallText(std::time_t seconds) {
    std::tm fields{};
    ::gmtime_r(&seconds, &fields);
    char text[kTextRoom];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                  fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    return text;
}

// How one local minute reads on the two clocks. The zones' offsets change on whole minutes, so a
// minute's shifts hold for all its hands and the zone is switched once a minute, not once a hand.
struct MinuteClocks {
    std::string key;            // TZ and the minute
    std::string localZone;      // "CET", "ET" for New York itself
    std::time_t localFix = 0;   // the local wall time mktime makes of the file's (a time the
                                // clocks skipped moves on), less the file's
    std::time_t roomShift = 0;  // New York's wall time less the local one
    bool valid = false;
};

MinuteClocks clocksOf(const std::tm& written) {
    MinuteClocks clocks;
    std::tm local = written;
    local.tm_isdst = -1;  // the local zone says whether summer time applies
    const std::time_t instant = std::mktime(&local);
    std::tm localNow{};
    if (instant == static_cast<std::time_t>(-1) || ::localtime_r(&instant, &localNow) == nullptr) {
        return clocks;
    }
    std::tm room{};
    {
        const ZoneSwitch newYork(kRoomZone);
        if (::localtime_r(&instant, &room) == nullptr) {
            return clocks;
        }
    }
    const bool newYorkItself =
        localNow.tm_gmtoff == room.tm_gmtoff && localNow.tm_zone != nullptr &&
        (std::strcmp(localNow.tm_zone, "EST") == 0 || std::strcmp(localNow.tm_zone, "EDT") == 0);
    clocks.localZone = newYorkItself ? kRoomZoneName : (localNow.tm_zone != nullptr ? localNow.tm_zone : "");
    clocks.localFix = wallSeconds(localNow) - wallSeconds(written);
    clocks.roomShift = wallSeconds(room) - wallSeconds(localNow);
    clocks.valid = !clocks.localZone.empty();
    return clocks;
}

}  // namespace

ZoneSwitch::ZoneSwitch(const char* zone) {
    if (const char* old = std::getenv("TZ"); old != nullptr) {
        m_old = old;
    }
    ::setenv("TZ", zone, 1);
    ::tzset();
}

ZoneSwitch::~ZoneSwitch() {
    if (m_old) {
        ::setenv("TZ", m_old->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

std::string roomHeaderTimes(const std::string& when) {
    std::tm written{};
    char end = 0;
    if (std::sscanf(when.c_str(), "%d/%d/%d %d:%d:%d%c", &written.tm_year, &written.tm_mon, &written.tm_mday,
                    &written.tm_hour, &written.tm_min, &written.tm_sec, &end) != 6) {
        return {};
    }
    written.tm_year -= 1900;
    written.tm_mon -= 1;
    const char* zone = std::getenv("TZ");
    std::string key =
        (zone != nullptr ? std::string("=") + zone : std::string("-")) + " " + when.substr(0, kMinuteChars);
    // The last minute asked for: a file's hands come in the order of their times.
    static MinuteClocks last;
    if (last.key != key) {
        last = clocksOf(written);
        last.key = std::move(key);
    }
    if (!last.valid) {
        return {};
    }
    const std::time_t local = wallSeconds(written) + last.localFix;
    return wallText(local) + " " + last.localZone + " [" + wallText(local + last.roomShift) + " " +
           kRoomZoneName + "]";
}

}  // namespace history
