#pragma once

#include <optional>
#include <string>

// The times of the export's header. Our file's time is the local wall time of the machine that
// played (the game's clock); the room's header gives it with the local zone's abbreviation, then
// the same instant on its own clock, New York's, in brackets. exportPokerStars calls it per hand.
namespace history {

// "2026/01/02 15:05:07" (local, as our header writes it) into
// "2026/01/02 15:05:07 CET [2026/01/02 9:05:07 ET]": the local zone is TZ's (or the system's),
// New York's comes from the system's time-zone database. An ambiguous local time (the hour the
// clocks go back) is taken as the C library's mktime takes it. Empty for a time it cannot read.
// Switches TZ for a moment and puts it back: not for a thread of its own.
[[nodiscard]] std::string roomHeaderTimes(const std::string& when);

// Puts the process's TZ to a zone for as long as it lives, then back as it was (or unset): the
// export's switch to New York's clock, and the tests' local zone.
class ZoneSwitch {
public:
    explicit ZoneSwitch(const char* zone);
    ~ZoneSwitch();
    ZoneSwitch(const ZoneSwitch&) = delete;
    ZoneSwitch& operator=(const ZoneSwitch&) = delete;

private:
    std::optional<std::string> m_old;
};

}  // namespace history
