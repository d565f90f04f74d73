/*
 * Tells the local date and time from one count of microseconds since the Unix epoch, taken from
 * the system clock or, once a start has been set, from that start plus game time. Readings of the
 * present round the count down to whole seconds, and the C library's time zone rules turn seconds
 * into calendar fields and back.
 */
#include "platform/Clock.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>

namespace {
struct ClockState {
    bool started = false;
    // Microseconds since the Unix epoch at game time zero.
    std::int64_t startMicros = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

constexpr std::int64_t microsPerSecond = 1'000'000;

// Rounds down where plain division rounds towards zero, which matters before the epoch: -1,500,000
// by 1,000,000 gives -1, whose product -1,000,000 exceeds the value, so the result is -2. The
// divisor must be positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

std::int64_t NowMicros()
{
    if (State().started)
        return State().startMicros + Time::nowMicroseconds();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The month must be 1 to 12, since it indexes the table; Parse checks that before calling. 2000
// counts as a leap year, 1900 does not.
int DaysInMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads `count` digits at text[at]; false at the first that is not one, which
// also stops at the end of a short text.
bool ReadNumber(const char* text, int at, int count, int& value)
{
    value = 0;
    for (int i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
} // namespace

LocalDateTime Clock::Now()
{
    std::int64_t micros = NowMicros();
    std::int64_t seconds = FloorDivide(micros, microsPerSecond);
    LocalDateTime local = UnixSecondsToLocal(seconds);
    // Rounding down leaves a remainder of 0 to 999,999, so the millisecond stays within 0 to 999
    // even before the epoch: -1,500,000 gives second -2 and 500 ms.
    local.millisecond = static_cast<int>((micros - seconds * microsPerSecond) / 1000);
    return local;
}

std::int64_t Clock::UnixSecondsNow() { return FloorDivide(NowMicros(), microsPerSecond); }

// The given time belongs to game time zero, not to the moment of the call: set 5 s into the game,
// the clock at once reads 5 s past it.
void Clock::StartAt(const LocalDateTime& localStart)
{
    State().started = true;
    State().startMicros = LocalToUnixSeconds(localStart) * microsPerSecond + localStart.millisecond * 1000;
}

void Clock::UseSystemClock() { State().started = false; }

bool Clock::Parse(const char* text, LocalDateTime& out)
{
    if (!text)
        return false;
    LocalDateTime parsed;
    // The order matters: each && stops at the first mismatch, the terminator included, so nothing
    // past the end of a short text is read.
    bool digits = ReadNumber(text, 0, 4, parsed.year) && text[4] == '-' && ReadNumber(text, 5, 2, parsed.month) &&
                  text[7] == '-' && ReadNumber(text, 8, 2, parsed.day) && text[10] == 'T' &&
                  ReadNumber(text, 11, 2, parsed.hour) && text[13] == ':' && ReadNumber(text, 14, 2, parsed.minute) &&
                  text[16] == ':' && ReadNumber(text, 17, 2, parsed.second) && text[19] == '\0';
    if (!digits)
        return false;
    bool inRange = parsed.year >= 1 && parsed.month >= 1 && parsed.month <= 12 && parsed.day >= 1 &&
                   parsed.day <= DaysInMonth(parsed.year, parsed.month) && parsed.hour <= 23 && parsed.minute <= 59 &&
                   parsed.second <= 59;
    if (!inRange)
        return false;
    out = parsed;
    return true;
}

std::int64_t Clock::LocalToUnixSeconds(const LocalDateTime& local)
{
    std::tm fields{};
    fields.tm_year = local.year - 1900;
    fields.tm_mon = local.month - 1;
    fields.tm_mday = local.day;
    fields.tm_hour = local.hour;
    fields.tm_min = local.minute;
    fields.tm_sec = local.second;
    // Let the time zone rules say whether daylight saving is in force then.
    fields.tm_isdst = -1;
    // An errno left over from an earlier call would make a valid -1 look like a failure.
    errno = 0;
    std::time_t seconds = std::mktime(&fields);
    // -1 is also one second before the epoch; only errno tells a failure.
    if (seconds == -1 && errno != 0) {
        Log::Warning("the local time " + std::to_string(local.year) + "-" + std::to_string(local.month) + "-" +
                     std::to_string(local.day) + " cannot be converted; using the epoch");
        return 0;
    }
    return seconds;
}

LocalDateTime Clock::UnixSecondsToLocal(std::int64_t unixSeconds)
{
    std::time_t seconds = unixSeconds;
    std::tm fields{};
    if (!localtime_r(&seconds, &fields)) {
        Log::Warning("the moment " + std::to_string(unixSeconds) + " has no local time; using the epoch");
        return {};
    }
    return {.year = fields.tm_year + 1900,
            .month = fields.tm_mon + 1,
            .day = fields.tm_mday,
            .hour = fields.tm_hour,
            .minute = fields.tm_min,
            .second = fields.tm_sec};
}
