/*
 * Value, Range and RangeInclusive each spend exactly one NextUInt on the shared four-word state,
 * so the seed and the number of draws since then decide what comes next.
 */
#include "engine/Random.h"

namespace {
struct State {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
};

State& Generator()
{
    // The same chain as InitState(1), so draws made before any seeding match that seed.
    static State state = [] {
        State s;
        s.x = 1;
        s.y = s.x * 1812433253u + 1;
        s.z = s.y * 1812433253u + 1;
        s.w = s.z * 1812433253u + 1;
        return s;
    }();
    return state;
}
} // namespace

void Random::InitState(std::int32_t seed)
{
    State& s = Generator();
    // A seed of 0 works too: the added 1 makes y nonzero, and an all-zero state would yield zeros
    // forever.
    s.x = static_cast<std::uint32_t>(seed);
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
}

std::uint32_t Random::NextUInt()
{
    State& s = Generator();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

std::int32_t Random::RangeInclusive(std::int32_t minimum, std::int32_t maximum)
{
    if (minimum > maximum) {
        std::int32_t swap = minimum;
        minimum = maximum;
        maximum = swap;
    }
    // Needs 64 bits, as the full int range spans 2^32. For 1 to 6 the span is 6, and a draw of
    // 0x80000000 gives offset 3, so 4.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maximum) - minimum) + 1;
    // Multiply-shift maps 32 random bits onto the span without a modulo.
    std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<std::int32_t>(minimum + static_cast<std::int64_t>(offset));
}

float Random::Value()
{
    // 23 random bits over 2^23 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minimum, float maximum) { return minimum + (maximum - minimum) * Value(); }
