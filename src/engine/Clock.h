#pragma once

#include <cstdint>

namespace engine {

// A local calendar date and time of day, as the player's wall clock shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

// Every reading of time the game makes goes through one Clock, so that a test or a headless run
// can replace the wall clock with a virtual one and replay exactly.
class Clock {
public:
    virtual ~Clock() = default;

    // Whole seconds since 1970 (what time() gives).
    [[nodiscard]] virtual std::int64_t unixSeconds() const = 0;
    // The microseconds part (0..999999) of the current second (what gettimeofday gives).
    [[nodiscard]] virtual std::int32_t microseconds() const = 0;
    // The local date and time of day.
    [[nodiscard]] virtual LocalDateTime localDateTime() const = 0;
};

// The real clock of the machine.
class SystemClock final : public Clock {
public:
    [[nodiscard]] std::int64_t unixSeconds() const override;
    [[nodiscard]] std::int32_t microseconds() const override;
    [[nodiscard]] LocalDateTime localDateTime() const override;
};

// A clock that only moves when told to. Its local time is the UTC reading of its own count, so
// runs are the same whatever the machine's time zone is.
class VirtualClock final : public Clock {
public:
    VirtualClock() = default;
    explicit VirtualClock(std::int64_t unixMicros) : m_unixMicros(unixMicros) {}

    [[nodiscard]] std::int64_t unixSeconds() const override;
    [[nodiscard]] std::int32_t microseconds() const override;
    [[nodiscard]] LocalDateTime localDateTime() const override;

    // Moves the clock on; negative steps are ignored, time never runs backwards.
    void advanceMicros(std::int64_t micros);
    void advanceSeconds(double seconds);
    void setUnixMicros(std::int64_t unixMicros) { m_unixMicros = unixMicros; }
    [[nodiscard]] std::int64_t unixMicros() const { return m_unixMicros; }

    // Sets the clock to a local date and time ("YYYY-MM-DD HH:MM:SS"); false for a malformed text.
    [[nodiscard]] bool setLocal(const char* text);

private:
    std::int64_t m_unixMicros = 0;  // microseconds since 1970
};

// Seconds since 1970 of a date and time read as UTC (days from civil), for any valid date.
[[nodiscard]] std::int64_t unixSecondsFromDate(const LocalDateTime& when);
// The date and time of a count of seconds since 1970, read as UTC.
[[nodiscard]] LocalDateTime dateFromUnixSeconds(std::int64_t seconds);

// The clock the game reads. The application installs the real or virtual clock once at start; a
// test installs its own with ScopedClock. Defaults to the system clock.
[[nodiscard]] Clock& currentClock();
void setCurrentClock(Clock* clock);  // nullptr restores the system clock

// Installs a clock for the lifetime of a scope (tests).
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : m_previous(&currentClock()) { setCurrentClock(&clock); }
    ~ScopedClock() { setCurrentClock(m_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};

}  // namespace engine
