/*
 * Stores the frame-time cap in rounded microseconds: 0.03f becomes 30000.
 */
#include "engine/Time.h"

#include <cmath>

void Time::SetMaximumDeltaTime(float seconds)
{
    maximumMicros = static_cast<std::int64_t>(std::llround(seconds * 1e6));
}
