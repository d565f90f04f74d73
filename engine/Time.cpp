/*
 * Limits set here are stored as whole microseconds and percent.
 */
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

void Time::SetMaximumDeltaTime(float seconds)
{
    // Rounds, since 0.03f gives 29999.9993, which truncation would make 29999.
    maximumMicros = static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

void Time::SetSpeedPercent(int percent) { speed = std::clamp(percent, 1, 100); }
