#include "bots/DropSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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

namespace {

// A ball thrown up past a hoop whose rim line is at y = 0 and whose opening
// reaches 0.5 either side of x = 0: the top of its flight is `peak` over the
// line, 2 s into the drop. Times are from the moment it comes back down to
// the line (from the top of the flight when it never gets there).
struct Flight {
    const char* what;
    float peak;
    float x;
    std::optional<float> registeredAfter;
    float dropEndsAfter;
    int passes;
    int unregisteredPasses;
    int falseBaskets;
};

} // namespace

// The paths of these flights are the ones of random drops that the judge
// once got wrong: a fall just before the end of the drop, balls popping up
// from under the rim to about its line, and a registration a moment before
// the ball dropped through.
TEST(SweepDropTest, TheJudgeTellsMissedAndFalseBasketsFromTheBallsPath)
{
    const Flight flights[] = {
        {"falls through from high above, registered under the net", 1.5f, 0, 0.15f, 3, 1, 0, 0},
        {"falls through from high above, never registered", 1.5f, 0, std::nullopt, 3, 1, 1, 0},
        {"falls through as the drop ends, registered just after", 1.5f, 0, 0.14f, 0.02f, 1, 0, 0},
        {"pops up to 0.07 over the line and falls back, unregistered", 0.07f, 0, std::nullopt, 3, 0, 0, 0},
        {"pops up to 0.03 over the line and falls back, registered", 0.03f, 0, 0.2f, 3, 0, 0, 0},
        {"registered a moment before it drops through", 1.5f, 0.1f, -0.16f, 3, 0, 0, 0},
        {"never over the rim line, registered", -0.2f, 0, 0.3f, 3, 0, 0, 1},
        {"falls past the hoop outside its opening", 1.5f, 0.7f, std::nullopt, 3, 0, 0, 0},
    };
    constexpr float apex = 2;
    for (const Flight& flight : flights) {
        SCOPED_TRACE(flight.what);
        float back = apex + (flight.peak > 0 ? std::sqrt(flight.peak / 5) : 0);
        DropSweep::Judge judge(back + flight.dropEndsAfter);
        for (int step = 1; judge.Watching((step - 1) * 0.01f); ++step) {
            float now = step * 0.01f;
            float y = flight.peak - 5 * (now - apex) * (now - apex);
            int registered = flight.registeredAfter && now >= back + *flight.registeredAfter ? 1 : 0;
            judge.Step(now, {flight.x, y}, {0, 0}, 0.5f, registered);
        }
        judge.Finish();
        EXPECT_EQ(judge.passes, flight.passes);
        EXPECT_EQ(judge.unregisteredPasses, flight.unregisteredPasses);
        EXPECT_EQ(judge.falseBaskets, flight.falseBaskets);
    }
}
