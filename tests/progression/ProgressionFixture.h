#pragma once

#include "platform/Clock.h"
#include "services/LocalizationManager.h"
#include "tests/core/GameFixture.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Puts the process's time zone back when it goes, for the tests that change it.
class TimeZoneGuard {
public:
    TimeZoneGuard()
    {
        if (const char* zone = std::getenv("TZ"))
            saved = zone;
    }
    ~TimeZoneGuard()
    {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

    static void Use(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved;
};

inline LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second};
}

inline std::string Text(const LocalDateTime& t)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// A launched game in Berlin time, in English, with the local clock started at
// a chosen moment. Zone, clock and language are put back after.
class ProgressionFixture : public GameFixture {
protected:
    ProgressionFixture()
    {
        TimeZoneGuard::Use("Europe/Berlin");
        UseLanguage(Language::English);
    }
    ~ProgressionFixture() override
    {
        Clock::UseSystemClock();
        UseLanguage(Language::English);
    }

    // The clock then runs on with game time, which each launch starts at zero.
    static void SetClock(const LocalDateTime& local) { Clock::StartAt(local); }

    static void UseLanguage(Language language)
    {
        LocalizationManager::activeLanguage = language;
        LocalizationManager::Init();
    }

    TimeZoneGuard zone;
};
