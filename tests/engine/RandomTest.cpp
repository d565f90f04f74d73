#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Known answers pin the generator: a change here would change every seeded
// level, boss variant and mission draw of the game. The expected values come
// from a separate model of xorshift128 written outside this code base.
TEST(RandomKnownAnswers, RawSequence)
{
    Random random;
    random.InitState(42);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(random.NextUInt());
    EXPECT_EQ(drawn, (std::vector<std::uint32_t>{4076870683u, 2922739962u, 1700172395u, 2620808347u}));
}

TEST(RandomKnownAnswers, InclusiveIntegerRanges)
{
    struct Case {
        std::int32_t seed, minimum, maximum;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {7, 1, 3, {2, 1, 2, 3, 2, 3, 2, 3, 2, 3}},
        {-5, -10, 10, {-3, -2, 0, 7, 0, 10}},
        {-5, 10, -10, {-3, -2, 0, 7, 0, 10}},
    };
    for (const Case& c : cases) {
        Random random;
        random.InitState(c.seed);
        std::vector<std::int32_t> drawn;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            drawn.push_back(random.RangeInclusive(c.minimum, c.maximum));
        EXPECT_EQ(drawn, c.expected) << "seed " << c.seed;
    }
}

TEST(RandomKnownAnswers, FloatValues)
{
    Random random;
    random.InitState(1);
    EXPECT_FLOAT_EQ(random.Value(), 0.99968469f);
    EXPECT_FLOAT_EQ(random.Value(), 0.77426276f);
    EXPECT_FLOAT_EQ(random.Range(2.0f, 4.0f), 2.0f + 2.0f * 0.68098386f);
}

TEST(RandomRanges, StayInsideTheirBoundsAndReachBothEnds)
{
    Random random;
    random.InitState(123);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        std::int32_t value = random.RangeInclusive(1, 4);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        sawLow |= value == 1;
        sawHigh |= value == 4;
        float f = random.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(random.RangeInclusive(5, 5), 5);
}

// A stream never seeded draws as one seeded with 1, and streams keep their
// own places: drawing from one leaves another where it was.
TEST(RandomStreams, StartAtSeedOneAndDrawApart)
{
    Random fresh;
    Random seeded;
    seeded.InitState(1);
    EXPECT_EQ(fresh.NextUInt(), seeded.NextUInt());

    Random first;
    Random second;
    first.InitState(5);
    second.InitState(5);
    for (int i = 0; i < 10; ++i)
        first.NextUInt();
    Random reference;
    reference.InitState(5);
    EXPECT_EQ(second.NextUInt(), reference.NextUInt());
}
