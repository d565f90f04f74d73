#pragma once

#include <cstdint>

// The game's one shared pseudo-random generator. It is xorshift128 seeded the
// Mersenne Twister way, with every range mapping written out here, so a seed
// gives the same draws on every compiler and standard library. Draws happen
// only on the main thread.
class Random {
public:
    static void InitState(std::int32_t seed);
    // Uniform integer in [minimum, maximum], both ends included. A reversed
    // range is read as the same range.
    static std::int32_t RangeInclusive(std::int32_t minimum, std::int32_t maximum);
    // Uniform float in [minimum, maximum], both ends included.
    static float Range(float minimum, float maximum);
    // Uniform float in [0, 1], both ends included.
    static float Value();
    static std::uint32_t NextUInt();
};
