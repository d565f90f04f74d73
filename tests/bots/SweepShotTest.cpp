#include "bots/ShotSweep.h"
#include "scene/BoardLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Heights are compared with a tolerance because floats reached by different arithmetic may differ
// in their last digits. Moving placements are skipped even if side and height match.
bool HasStationary(const std::vector<ShotSweep::Placement>& all, Side side, float height)
{
    return std::any_of(all.begin(), all.end(), [&](const ShotSweep::Placement& p) {
        return !p.moving && p.side == side && std::fabs(p.height - height) < 1e-4f;
    });
}

} // namespace

TEST(SweepShotTest, PlacementsReachBothEndsOfEveryHeightRule)
{
    std::vector<ShotSweep::Placement> all = ShotSweep::AllPlacements(0.1f, 8);
    struct End {
        Side side;
        float height;
    };
    // Besides the ends, the last entry asks for a height inside the right side's range, so a list
    // holding nothing but end points fails.
    for (End end : {End{Side::right, 0.1f}, End{Side::right, 2.4f}, End{Side::left, 0.4f}, End{Side::left, 1.6f},
                    End{Side::left, BoardLayout::basketLowest}, End{Side::left, BoardLayout::basketHighest},
                    End{Side::right, BoardLayout::basketLowest}, End{Side::right, BoardLayout::basketHighest},
                    End{Side::right, 1.0f}})
        EXPECT_TRUE(HasStationary(all, end.side, end.height))
            << (end.side == Side::left ? "left " : "right ") << end.height;
    long moving = std::count_if(all.begin(), all.end(), [](const ShotSweep::Placement& p) { return p.moving; });
    // Twice the 8 passed to AllPlacements.
    EXPECT_EQ(moving, 16);
    // No stationary placement is tried twice.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (!all[i].moving && !all[j].moving) {
                // Moving placements stay out of this comparison, as two of them may share side and
                // height and differ in phase.
                EXPECT_FALSE(all[i].side == all[j].side && std::fabs(all[i].height - all[j].height) < 1e-4f)
                    << all[i].Describe();
            }
}

TEST(SweepShotTest, ABallLeftAloneDrainsWithoutABasket)
{
    // Pressed long after the ball has gone: nothing scores.
    EXPECT_FALSE(ShotSweep::Scores({Side::right, 1.0f, false, 0}, {4.0f, 0.2f}));
    EXPECT_FALSE(ShotSweep::Scores({Side::left, 1.0f, false, 0}, {4.0f, 0.2f}));
}

TEST(SweepShotTest, LowHighAndBobbingBasketsOnBothSidesCanBeScored)
{
    std::vector<ShotSweep::Placement> few{
        {Side::right, BoardLayout::basketLowest, false, 0}, {Side::right, BoardLayout::basketHighest, false, 0},
        {Side::left, BoardLayout::basketLowest, false, 0},  {Side::left, BoardLayout::basketHighest, false, 0},
        {Side::left, 1, true, 1.6f},                        {Side::right, 1, true, 4.7f},
    };
    ShotSweep::Summary summary = ShotSweep::Run(few);
    EXPECT_EQ(summary.tried, 6);
    EXPECT_EQ(summary.scorable, 6);
    // Names each placement that failed, which the bare count above cannot do.
    for (const ShotSweep::Placement& missed : summary.unscorable)
        ADD_FAILURE() << "no shot scores on the " << missed.Describe();
}

// The game speed stretches the shot's timing window on the player's clock:
// the board does in 1 / speed the time what it does at full speed, so the
// presses that score spread over that much longer. Presses reach the physics
// at its steps, so the stretched window may lose up to one full-speed step.
TEST(SweepShotTest, ASlowerGameSpeedWidensTheCradleWindowInProportion)
{
    const ShotSweep::Placement placement{Side::right, 1.0f, false, 0};
    ShotSweep::Window full = ShotSweep::CradleWindow(placement);
    ASSERT_TRUE(full.any);
    struct SpeedCase {
        int percent;
    };
    for (SpeedCase speed : {SpeedCase{80}, SpeedCase{50}}) {
        SCOPED_TRACE(speed.percent);
        ShotSweep::Window slowed = ShotSweep::CradleWindow(placement, speed.percent);
        float stretch = 100.0f / static_cast<float>(speed.percent);
        float expected = full.width() * stretch;
        EXPECT_GE(slowed.width(), expected - ShotSweep::Window::step * stretch - 1e-4f);
        EXPECT_LE(slowed.width(), expected + ShotSweep::Window::step * stretch + 1e-4f);
        // The window sits as far from the release on the board's own clock.
        EXPECT_NEAR(slowed.from / stretch, full.from, ShotSweep::Window::step * 1.01f);
    }
}
