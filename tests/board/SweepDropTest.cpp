#include "board/DropSweep.h"

#include <gtest/gtest.h>

TEST(SweepDropTest, RandomDropsNeitherTrapNorLoseBaskets)
{
    DropSweep::Summary summary = DropSweep::Run(120, 3);
    EXPECT_EQ(summary.drops, 120);
    EXPECT_EQ(summary.traps, 0);
    EXPECT_EQ(summary.unregisteredPasses, 0);
    EXPECT_EQ(summary.falseBaskets, 0);
    // The drops do go through the hoop, or the counts above would say nothing.
    EXPECT_GT(summary.passes, 0);
}

TEST(SweepDropTest, TheSameSeedGivesTheSameDrops)
{
    DropSweep::Summary first = DropSweep::Run(20, 9);
    DropSweep::Summary second = DropSweep::Run(20, 9);
    EXPECT_EQ(first.passes, second.passes);
    EXPECT_EQ(first.traps, second.traps);
}
