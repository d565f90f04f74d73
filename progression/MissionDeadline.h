#pragma once

#include "platform/Clock.h"

#include <optional>
#include <string>

// The mission day's deadline as stored under "missionDeadline" and as the
// missions screen counts down to it. The stored text is the decimal form of a
// signed 64-bit value: the low 62 bits count 100-nanosecond ticks of the
// moment in universal time since 0001-01-01 00:00, and the highest bit marks
// the value as a local time (so the text is negative). Other builds of the
// game write the same form, and keeping the moment in universal time lets a
// deadline survive a change of time zone or of daylight saving.
class MissionDeadline {
public:
    static std::string ToStoredText(const LocalDateTime& deadline);
    // The local time of a stored text; nothing for a text that is not a
    // local-time value of this form or lies outside years 1 to 9999 (but for
    // the midnight that ends 9999-12-31, a deadline of that day).
    static std::optional<LocalDateTime> FromStoredText(const std::string& text);

    // The time left, "HH:mm:ss", in real elapsed time, so a day with a
    // daylight-saving change counts its 23 or 25 hours (the hours may then
    // read 24). A passed deadline shows "00:00:00".
    static std::string CountdownText(const LocalDateTime& now, const LocalDateTime& deadline);
};
