#include "engine/Engine.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {
LocalDateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0)
{
    return {year, month, day, hour, minute, second, millisecond};
}

std::string Text(const LocalDateTime& t)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

// Berlin time, which moves to summer time at 02:00 on 2026-03-29 (01:00 UTC)
// and back at 03:00 on 2026-10-25 (01:00 UTC). The clock is put back after.
class ClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ"))
            savedZone = zone;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override
    {
        Clock::UseSystemClock();
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> savedZone;
};
} // namespace

TEST(ClockParseTest, AcceptsOnlyRealDatesInTheExactForm)
{
    struct Case {
        const char* text;
        std::optional<LocalDateTime> parsed;
    };
    const Case cases[] = {
        {"2026-02-28T23:59:59", At(2026, 2, 28, 23, 59, 59)},
        {"2024-02-29T00:00:00", At(2024, 2, 29, 0, 0, 0)},
        {"2000-02-29T12:30:05", At(2000, 2, 29, 12, 30, 5)},
        {"2026-12-31T00:00:00", At(2026, 12, 31, 0, 0, 0)},
        {"1900-02-29T00:00:00", std::nullopt},
        {"2026-02-29T00:00:00", std::nullopt},
        {"2026-02-30T00:00:00", std::nullopt},
        {"2026-04-31T00:00:00", std::nullopt},
        {"2026-13-01T00:00:00", std::nullopt},
        {"2026-00-10T00:00:00", std::nullopt},
        {"2026-01-00T00:00:00", std::nullopt},
        {"0000-01-01T00:00:00", std::nullopt},
        {"2026-01-01T24:00:00", std::nullopt},
        {"2026-01-01T12:60:00", std::nullopt},
        {"2026-01-01T12:00:60", std::nullopt},
        {"2026-01-01 12:00:00", std::nullopt},
        {"2026-01-01T12:00:00Z", std::nullopt},
        {"2026-01-01T12:00", std::nullopt},
        {"2026-1-01T12:00:00", std::nullopt},
        {"2026-01-01T1a:00:00", std::nullopt},
        {"+026-01-01T12:00:00", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        LocalDateTime out = At(1999, 9, 9, 9, 9, 9);
        EXPECT_EQ(Clock::Parse(c.text, out), c.parsed.has_value());
        // A refused text leaves the value as it was.
        EXPECT_EQ(out, c.parsed.value_or(At(1999, 9, 9, 9, 9, 9)));
    }
}

TEST_F(ClockTest, LocalAndUnixTimeRoundTripAcrossDaylightSaving)
{
    struct Case {
        std::int64_t unixSeconds;
        LocalDateTime local;
        // Local times in the hour that is lived twice in autumn name two
        // moments, so only the way to local time is checked for them.
        bool ambiguous = false;
    };
    const Case cases[] = {
        {1767222000, At(2026, 1, 1, 0, 0, 0)},
        {1774745999, At(2026, 3, 29, 1, 59, 59)},        // last second of winter time
        {1774746000, At(2026, 3, 29, 3, 0, 0)},          // first of summer time
        {1792889999, At(2026, 10, 25, 2, 59, 59), true}, // last second of summer time
        {1792890000, At(2026, 10, 25, 2, 0, 0), true},   // and the clocks go back
        {1792893600, At(2026, 10, 25, 3, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unixSeconds);
        EXPECT_EQ(Clock::UnixSecondsToLocal(c.unixSeconds), c.local) << Text(Clock::UnixSecondsToLocal(c.unixSeconds));
        if (!c.ambiguous) {
            EXPECT_EQ(Clock::LocalToUnixSeconds(c.local), c.unixSeconds);
        }
    }
}

TEST_F(ClockTest, StartedClockRunsWithGameTime)
{
    Engine engine;
    Clock::StartAt(At(2026, 3, 29, 1, 59, 59, 500));
    EXPECT_EQ(Clock::Now(), At(2026, 3, 29, 1, 59, 59, 500));
    EXPECT_EQ(Clock::UnixSecondsNow(), 1774745999);

    for (int i = 0; i < 50; ++i)
        engine.Frame(0.01f);
    // Half a second later the clocks have gone forward an hour.
    EXPECT_EQ(Clock::Now(), At(2026, 3, 29, 3, 0, 0, 0)) << Text(Clock::Now());
    EXPECT_EQ(Clock::UnixSecondsNow(), 1774746000);

    engine.Frame(0.01f);
    EXPECT_EQ(Clock::Now().millisecond, 10);

    Clock::UseSystemClock();
    EXPECT_NEAR(static_cast<double>(Clock::UnixSecondsNow()), static_cast<double>(std::time(nullptr)), 2);
}
