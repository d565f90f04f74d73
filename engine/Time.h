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

    // Seconds since the engine started as a clock on the wall would count
    // them in the game's frames: neither the game speed nor a pause slows it.
    // The input scripts' clock.
    static double unscaledTimeAsDouble() { return unscaledMicros * 1e-6; }
    // The game speed, 50 to 100 percent of every frame's time: the whole game
    // (physics, clocks, effects, countdowns) runs that much slower. Whole
    // microseconds are carried from frame to frame, so a run reproduces.
    static int speedPercent() { return speed; }
    static void SetSpeedPercent(int percent);
    // A paused game's time stands still; its frames still run, with no time.
    static bool paused() { return isPaused; }
    static void SetPaused(bool value) { isPaused = value; }

private:
    friend class Engine;
    static inline std::int64_t nowMicros = 0;
    static inline std::int64_t deltaMicros = 0;
    static inline std::int64_t fixedMicros = 10000;
    static inline std::int64_t maximumMicros = 30000;
    static inline std::int64_t frames = 0;
    static inline int targetRate = 100;
    static inline std::int64_t unscaledMicros = 0;
    static inline int speed = 100;
    static inline bool isPaused = false;
    // Of a slowed frame's time, the part short of a whole microsecond, times 100.
    static inline std::int64_t speedRemainder = 0;
};
