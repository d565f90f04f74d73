/*
 * Flies gems from a bare popup to the real balance counter and checks what the counter shows as
 * time passes. SetUp launches the menus and hangs a popup and its flight in them; each test starts
 * the flight with an old and a new balance and, where needed, a completion call, then moves to a
 * chosen moment with RunTo. `ran` holds the seconds since the flight began, so a test that starts
 * a second flight has to set it back to zero.
 */
#include "menus/GemFlight.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "tests/menus/MenuFixture.h"

#include <cmath>

namespace {

class GemFlightTest : public MenuFixture {
protected:
    void SetUp() override
    {
        LaunchMenus();
        popup = AddObject(*engine, "Popup", engine->FindObject("Menus"), {0, -1});
        flight = AddGemFlight(*engine, popup, screenOrder + 5);
    }

    int shown() const { return menu().gemCounterShown(); }

    // Frames of 0.01 s up to this many seconds after the flight started.
    void RunTo(float seconds)
    {
        // The target counts from the start of the flight, not from the last call. Half a frame of
        // margin keeps the rounding of the summed 0.01 steps from adding a frame: with `ran` near
        // 0.05, RunTo(0.05f) runs nothing more.
        while (ran + 0.005f < seconds) {
            Frames(1);
            ran += 0.01f;
        }
    }

    int VisibleGems() const
    {
        int visible = 0;
        for (const Ref<GameObject>& gem : flight->gems)
            visible += gem->activeInHierarchy() ? 1 : 0;
        return visible;
    }

    GameObject* popup = nullptr;
    GemFlight* flight = nullptr;
    float ran = 0;
};

TEST_F(GemFlightTest, TheCounterCountsUpAsTheGemsLandAndIsRightWhenTheLastHasLanded)
{
    struct Point {
        float seconds;
        int shown;
        bool moving;
    };
    struct Case {
        int amount;
        int flying;
        std::vector<Point> points;
    };
    // One gem leaves every 0.1 s after 0.1 s and lands 0.8 s later; the
    // flight ends 0.8 s after the last gem left.
    const Case cases[] = {
        {12,
         10,
         {{0.05f, 100, true},
          {0.85f, 100, true},
          {0.95f, 101, true},
          {1.45f, 107, true},
          {1.85f, 112, true},
          {1.95f, 112, false}}},
        {3, 3, {{0.05f, 100, true}, {0.95f, 101, true}, {1.15f, 103, true}, {1.25f, 103, false}}},
        {0, 0, {{0.05f, 100, true}, {0.95f, 100, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        int finished = 0;
        ran = 0;
        flight->Fly(popup->position(), 100, 100 + c.amount, [&] { ++finished; });
        // Twelve gems fly as ten, each carrying its share: at 1.45 s six have landed, and 6/10 of
        // 12 is 7.2, shown as 107. Of 3 gems each counts as one. With none the counter stays at
        // 100, while the flight still takes its time to end.
        EXPECT_EQ(flight->flyingGems(), c.flying);
        for (const Point& point : c.points) {
            RunTo(point.seconds);
            SCOPED_TRACE(point.seconds);
            EXPECT_EQ(shown(), point.shown);
            EXPECT_EQ(flight->isMoving(), point.moving);
            EXPECT_EQ(finished, point.moving ? 0 : 1);
        }
        EXPECT_EQ(VisibleGems(), 0);
        EXPECT_FALSE(flight->gemPlaceHolder->activeSelf());
    }
}

TEST_F(GemFlightTest, AGemLeavesThePileAndLandsOnTheCounterWithAPop)
{
    GameObject* counter = menu().settings.totalGemCounter->Find("Content");
    flight->Fly(popup->position(), 0, 10);
    RunTo(0.12f);
    GameObject* first = flight->gems[0].get();
    ASSERT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(VisibleGems(), 1);
    EXPECT_NEAR(first->position().y, popup->position().y, 0.1f);
    RunTo(0.5f);
    Vec3 middle = first->position();
    EXPECT_GT(middle.y, popup->position().y + 0.5f);
    // It swings off the straight line on the way.
    Vec3 from = popup->position();
    Vec3 to = counter->position();
    float offLine = std::abs((to.x - from.x) * (middle.y - from.y) - (to.y - from.y) * (middle.x - from.x)) /
                    std::hypot(to.x - from.x, to.y - from.y);
    EXPECT_GT(offLine, 0.3f);
    // Just before and just after the landing at 0.9 s: the gem is on the counter, then gone, and
    // only then does the counter swell.
    RunTo(0.89f);
    EXPECT_NEAR(first->position().x, to.x, 0.1f);
    EXPECT_NEAR(first->position().y, to.y, 0.1f);
    EXPECT_EQ(counter->localScale.x, 1.0f);
    RunTo(0.93f);
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_GT(counter->localScale.x, 1.05f);
    RunTo(2.5f);
    EXPECT_EQ(counter->localScale.x, 1.0f);
}

TEST_F(GemFlightTest, HidingThePopupMidFlightPutsTheCounterOnItsNumberAndSkipsTheCompletion)
{
    bool finished = false;
    flight->Fly(popup->position(), 40, 52, [&] { finished = true; });
    RunTo(1.0f);
    ASSERT_LT(shown(), 52);
    // Hiding ends the flight without its completion, while the counter still takes the final 52.
    popup->SetActive(false);
    EXPECT_EQ(shown(), 52);
    EXPECT_FALSE(flight->isMoving());
    EXPECT_EQ(menu().settings.totalGemCounter->Find("Content")->localScale.x, 1.0f);
    popup->SetActive(true);
    EXPECT_EQ(VisibleGems(), 0);
    Frames(300);
    EXPECT_FALSE(finished);
    EXPECT_EQ(shown(), 52);
}

TEST_F(GemFlightTest, ANewFlightOverARunningOneStartsAgainFromThePile)
{
    int finished = 0;
    flight->Fly(popup->position(), 40, 52, [&] { ++finished; });
    RunTo(1.3f);
    int midway = shown();
    ASSERT_GT(midway, 40);
    ran = 0;
    // The first completion would add 1 and this one adds 10, so a final 10 proves that the
    // replaced flight did not report an end.
    flight->Fly(popup->position(), midway, 100, [&] { finished += 10; });
    EXPECT_EQ(shown(), midway);
    EXPECT_EQ(VisibleGems(), 0);
    RunTo(0.15f);
    EXPECT_EQ(VisibleGems(), 1);
    RunTo(GemFlight::Duration(10) + 0.05f);
    EXPECT_EQ(shown(), 100);
    EXPECT_EQ(finished, 10);
}

TEST_F(GemFlightTest, AFlightOnAHiddenPopupIsOverAtOnce)
{
    popup->SetActive(false);
    bool finished = false;
    // Unlike a flight cut off by hiding, one started on a hidden popup does call its completion,
    // within Fly itself and before a frame has run.
    flight->Fly(popup->position(), 5, 20, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(flight->isMoving());
    EXPECT_EQ(shown(), 20);
}

} // namespace
