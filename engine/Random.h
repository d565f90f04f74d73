#pragma once

#include <cstdint>

// A pseudo-random stream: xorshift128 seeded the Mersenne Twister way, with
// every range mapping written out here, so a seed gives the same draws on
// every compiler and standard library. The game keeps one stream per feature
// (core/RandomStreams.h), so a feature's seeds and draws never move another's.
// Draws happen only on the main thread.
class Random {
public:
    // A stream never seeded draws as one seeded with 1.
    constexpr Random() { InitState(1); }

    constexpr void InitState(std::int32_t seed)
    {
        x = static_cast<std::uint32_t>(seed);
        y = x * 1812433253u + 1;
        z = y * 1812433253u + 1;
        w = z * 1812433253u + 1;
    }
    // Uniform integer in [minimum, maximum], both ends included. A reversed
    // range is read as the same range.
    std::int32_t RangeInclusive(std::int32_t minimum, std::int32_t maximum);
    // Uniform float in [minimum, maximum], both ends included.
    float Range(float minimum, float maximum);
    // Uniform float in [0, 1], both ends included.
    float Value();
    std::uint32_t NextUInt();

    bool operator==(const Random&) const = default;

private:
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
};
