#include "engine/Random.h"

std::uint32_t Random::NextUInt()
{
    std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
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
