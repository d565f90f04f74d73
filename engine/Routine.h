#pragma once

#include <coroutine>
#include <functional>
#include <utility>

// A routine is a coroutine owned by a component (Component::StartRoutine).
// Its body runs at once up to its first wait; the engine resumes it after the
// frame's updates once the wait is over. It stops for good when its object is
// deactivated or destroyed.
//
//     Routine FadeOut() {
//         while (elapsed < 0.7f) { ...; co_await NextFrame{}; }
//         co_await WaitForSeconds{0.3f};
//     }

// Waits until the next frame.
struct NextFrame {};
// Waits until at least this many seconds of game time have passed.
struct WaitForSeconds {
    float seconds;
};
// Waits, checking once a frame, until the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds, Condition };
        Wait wait = Wait::None;
        long long resumeFrame = 0;
        long long resumeMicros = 0;
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitUntil wait);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle coroutine) : handle(coroutine) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            if (handle)
                handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle)
            handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};
