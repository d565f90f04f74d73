/*
 * Turns each co_await into a record on the promise, giving the kind of wait, the earliest frame
 * and any time or condition, then suspends.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <cstdlib>

void Routine::promise_type::unhandled_exception()
{
    Log::Error("a routine threw an exception; the game logic must not throw");
    std::abort();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    wait = Wait::Frame;
    resumeFrame = Time::frameCount() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds seconds)
{
    wait = Wait::Seconds;
    // Adding 0.5 rounds to the nearest microsecond: 0.7f is slightly under 0.7 and would otherwise
    // give 699999.
    resumeMicros = Time::nowMicroseconds() + static_cast<long long>(seconds.seconds * 1e6 + 0.5);
    // Even a wait of no time lasts until the next frame.
    resumeFrame = Time::frameCount() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil until)
{
    wait = Wait::Condition;
    condition = std::move(until.condition);
    resumeFrame = Time::frameCount() + 1;
    return {};
}
