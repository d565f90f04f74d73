#include "progression/MissionDeadline.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

static constexpr std::uint64_t localFlag = std::uint64_t{1} << 63;
static constexpr std::uint64_t universalFlag = std::uint64_t{1} << 62;
static constexpr std::uint64_t ticksMask = universalFlag - 1;
static constexpr std::int64_t ticksPerSecond = 10'000'000;
// Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
static constexpr std::int64_t secondsBeforeUnixEpoch = 62'135'596'800;
// The last tick of 9999-12-31, and twelve hours on: the midnight that ends
// that day in the zone furthest west, so that the deadline of a mission day
// on the last day of the form can be read back too.
static constexpr std::int64_t lastTick = 3'155'378'975'999'999'999 + 12LL * 3600 * ticksPerSecond + 1;

std::string MissionDeadline::ToStoredText(const LocalDateTime& deadline)
{
    // The Unix epoch itself gives 621355968000000000 ticks, well below the two flag bits.
    std::int64_t ticks = (Clock::LocalToUnixSeconds(deadline) + secondsBeforeUnixEpoch) * ticksPerSecond;
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | localFlag));
}

std::optional<LocalDateTime> MissionDeadline::FromStoredText(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12x" is refused here, as are
    // empty and overflowing texts.
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    auto bits = static_cast<std::uint64_t>(value);
    // Exactly the local flag must be set; both flags or neither is refused.
    if ((bits & (localFlag | universalFlag)) != localFlag)
        return std::nullopt;
    auto ticks = static_cast<std::int64_t>(bits & ticksMask);
    if (ticks > lastTick)
        return std::nullopt;
    return Clock::UnixSecondsToLocal(ticks / ticksPerSecond - secondsBeforeUnixEpoch);
}

std::string MissionDeadline::CountdownText(const LocalDateTime& now, const LocalDateTime& deadline)
{
    // From 23:59:58.400 to midnight is 2000 - 400 = 1600 ms, shown as 00:00:01.
    std::int64_t leftMs = (Clock::LocalToUnixSeconds(deadline) - Clock::LocalToUnixSeconds(now)) * 1000 +
                          deadline.millisecond - now.millisecond;
    std::int64_t left = leftMs > 0 ? leftMs / 1000 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text;
}
