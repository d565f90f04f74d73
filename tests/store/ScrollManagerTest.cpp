#include "store/ScrollManager.h"

#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Renderable.h"
#include "engine/Time.h"
#include "engine/TouchArea.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 1000 x 2000 pixel screen over a camera 10 units high: 200 pixels a unit,
// the screen's middle at world 0. The strip may stand from -10 to 0.
class ScrollManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Input::ReleaseAll();
        Input::EndFrame();
        Screen::SetSize(1000, 2000);
        engine.CreateObject("camera")->AddComponent<Camera>();
        engine.AddSystem<Gestures>();
        strip = engine.CreateObject("strip");
        scroll = strip->AddComponent<ScrollManager>();
        scroll->xLowerBound = -10;
        scroll->xUpperBound = 0;
    }

    void TearDown() override
    {
        Input::ReleaseAll();
        Input::EndFrame();
        Time::SetMaximumDeltaTime(0.03f);
        Screen::SetSize(1080, 1920);
    }

    void Frames(int count, float seconds = 0.01f)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(seconds);
    }

    // A finger down at `fromX` pixels, moved to `toX` in `frames` steps of a
    // frame each, and lifted there.
    void Drag(float fromX, float toX, int frames)
    {
        Input::PointerDown({fromX, 1000});
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Input::PointerMove({fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames), 1000});
            Frames(1);
        }
        Input::PointerUp({toX, 1000});
        Frames(1);
    }

    // A release after a drag of `seconds` that the strip did not follow (the
    // handlers called straight), at `angle`, `length` pixels long, whose last
    // frame moved `lastMove` pixels sideways in 0.01 s.
    void Release(float seconds, float angle, float length, float lastMove)
    {
        SwipeInfo start;
        start.start = start.current = {500, 1000};
        scroll->On_SwipeStart(start);
        Frames(static_cast<int>(std::lround(seconds / 0.01f)));
        SwipeInfo end = start;
        end.angleDegrees = angle;
        end.length = length;
        end.delta = {lastMove, 0};
        end.deltaSeconds = 0.01f;
        scroll->On_SwipeEnd(end);
    }

    float x() const { return strip->localPosition.x; }

    Engine engine;
    GameObject* strip = nullptr;
    ScrollManager* scroll = nullptr;
};

TEST_F(ScrollManagerTest, ADragFollowsTheFingerStopsTwoUnitsPastABoundAndSpringsBack)
{
    struct Case {
        const char* name;
        float startX;
        float fromPixels;
        float toPixels;
        float heldAt;
        float settlesAt;
    };
    // Left: 3000 pixels (15 units) from -9 would reach -24. Right: 5 units from -1.
    const Case cases[] = {{"past the lower bound", -9, 900, -2100, -12, -10},
                          {"past the upper bound", -1, 100, 1100, 2, 0},
                          {"inside the bounds", -5, 500, 300, -6, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip->localPosition.x = c.startX;
        Input::PointerDown({c.fromPixels, 1000});
        Frames(1);
        for (int i = 1; i <= 20; ++i) {
            Input::PointerMove({c.fromPixels + (c.toPixels - c.fromPixels) * static_cast<float>(i) / 20, 1000});
            Frames(1);
        }
        // Held still a frame before the release, so that it is no flick.
        Frames(1);
        EXPECT_NEAR(x(), c.heldAt, 1e-3f);
        Input::PointerUp({c.toPixels, 1000});
        Frames(100);
        EXPECT_NEAR(x(), c.settlesAt, ScrollManager::settleDistance);
        EXPECT_FALSE(scroll->isScrolling);
    }
}

TEST_F(ScrollManagerTest, AFlickGlidesBySwipeLengthOverItsDurationAndOnlySideways)
{
    struct Case {
        const char* name;
        float startX;
        float angle;
        float lastMove;
        float endsAt;
    };
    // 300 pixels in 0.2 s: 300 / (0.2 x 1000) = 1.5 units.
    const Case cases[] = {{"leftwards", -5, 180, -30, -6.5f},
                          {"rightwards", -5, 10, 30, -3.5f},
                          {"leftwards, clamped to the bound", -9, -170, -30, -10},
                          {"mainly upwards", -5, 80, 30, -5},
                          {"released slowly", -5, 180, -1, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip->localPosition.x = c.startX;
        Release(0.2f, c.angle, 300, c.lastMove);
        Frames(300);
        EXPECT_NEAR(x(), c.endsAt, ScrollManager::settleDistance);
    }
}

TEST_F(ScrollManagerTest, AGlideTakesTheSamePathAtThirtyAndAHundredFramesASecond)
{
    // Where a flick from -5 stands 0.1, 0.3 and 0.6 s after the release.
    auto path = [this](float frameSeconds) {
        Time::SetMaximumDeltaTime(0.05f);
        strip->localPosition.x = -5;
        Release(0.2f, 180, 300, -30);
        std::vector<float> at;
        float elapsed = 0;
        for (float sample : {0.1f, 0.3f, 0.6f, 2.0f}) {
            while (elapsed < sample - 1e-4f) {
                engine.Frame(frameSeconds);
                elapsed += frameSeconds;
            }
            at.push_back(x());
        }
        return at;
    };
    std::vector<float> slow = path(1.0f / 30);
    std::vector<float> fast = path(1.0f / 100);
    ASSERT_EQ(slow.size(), fast.size());
    for (std::size_t i = 0; i < slow.size(); ++i)
        EXPECT_NEAR(slow[i], fast[i], 0.03f) << "sample " << i;
    // Well under way at 0.1 s (a time constant of 0.2 s), done by 2 s.
    EXPECT_LT(fast[0], -5.4f);
    EXPECT_NEAR(fast.back(), -6.5f, ScrollManager::settleDistance);
}

TEST_F(ScrollManagerTest, ANewDragStopsAGlideWhereItIs)
{
    strip->localPosition.x = -5;
    Release(0.2f, 180, 300, -30);
    Frames(5);
    ASSERT_TRUE(scroll->isScrolling);
    float stopped = x();
    SwipeInfo again;
    again.start = again.current = {500, 1000};
    scroll->On_SwipeStart(again);
    EXPECT_FALSE(scroll->isScrolling);
    Frames(30);
    EXPECT_FLOAT_EQ(x(), stopped);
}

TEST_F(ScrollManagerTest, ADragBegunOverAPopupAboveTheStripLeavesItAlone)
{
    struct Case {
        const char* name;
        int areaOrder;
        bool moves;
    };
    // The strip's own buttons are at its order; a popup over it is higher.
    const Case cases[] = {{"a button of the strip", 0, true}, {"a popup over the strip", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* area = engine.CreateObject("area");
        area->AddComponent<TouchArea>()->size = {10, 10};
        area->GetComponent<TouchArea>()->order = c.areaOrder;
        strip->localPosition.x = -5;
        Drag(500, 300, 10);
        Frames(100);
        EXPECT_EQ(std::abs(x() + 5) > 0.5f, c.moves) << x();
        area->Destroy();
        Frames(1);
    }
}

} // namespace
