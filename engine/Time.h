#pragma once

#include <cstdint>

// Game time, owned by the engine's frame loop. Time is kept in whole
// microseconds so that a headless run of fixed 0.01 s frames reproduces
// exactly; the float views are what the game logic reads.
class Time {
public:
    // Seconds of game time since the engine started.
    static float time() { return static_cast<float>(nowMicros * 1e-6); }
    static double timeAsDouble() { return nowMicros * 1e-6; }
    // Length of the current frame; inside a fixed update, the fixed step.
    static float deltaTime() { return static_cast<float>(deltaMicros * 1e-6); }
    static float fixedDeltaTime() { return static_cast<float>(fixedMicros * 1e-6); }
    static std::int64_t frameCount() { return frames; }

    // Largest frame time the engine will advance in one frame, in seconds.
    static float maximumDeltaTime() { return static_cast<float>(maximumMicros * 1e-6); }
    static void SetMaximumDeltaTime(float seconds);
    // The frame rate the window loop paces itself to.
    static int targetFrameRate() { return targetRate; }
    static void SetTargetFrameRate(int framesPerSecond) { targetRate = framesPerSecond; }

    static std::int64_t nowMicroseconds() { return nowMicros; }

private:
    friend class Engine;
    static inline std::int64_t nowMicros = 0;
    static inline std::int64_t deltaMicros = 0;
    static inline std::int64_t fixedMicros = 10000;
    static inline std::int64_t maximumMicros = 30000;
    static inline std::int64_t frames = 0;
    static inline int targetRate = 100;
};
