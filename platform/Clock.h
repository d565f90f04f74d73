#pragma once

#include <cstdint>

// The local date and time as the game reads it. Normally the system clock; with
// a start time set (--now) the clock starts there and runs with game time, so
// headless runs reproduce exactly.
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
public:
    static LocalDateTime Now();
    // Seconds since 1970-01-01 00:00:00 UTC of the current moment.
    static std::int64_t UnixSecondsNow();
    // Starts the clock at this local time, then advances it with game time.
    // The start stands for game time zero (the engine's start), so a run reads
    // the same clock whenever in it the start was set.
    static void StartAt(const LocalDateTime& localStart);
    static void UseSystemClock();
    // Parses "YYYY-MM-DDTHH:MM:SS"; false for anything else.
    static bool Parse(const char* text, LocalDateTime& out);

    // Conversions between local time and UTC through the system's time zone
    // rules (daylight saving included).
    static std::int64_t LocalToUnixSeconds(const LocalDateTime& local);
    static LocalDateTime UnixSecondsToLocal(std::int64_t unixSeconds);
};
