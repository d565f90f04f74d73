/*
 * Feeds pointer input to the gesture system frame by frame and records the signals it sends: touch
 * start, tap, and the start, course and end of a swipe. Input set between two frames is seen by
 * the next one, so the number of frames between calls decides how long a press lasts and how fast
 * a swipe is. The last tests cover the signals themselves, without an engine.
 */
#include "engine/Gestures.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
// A 1000 x 2000 pixel screen over a camera showing 10 world units of height
// centred on the origin: 200 pixels a unit, the swipe threshold is 40 pixels.
class GesturesTest : public ::testing::Test {
protected:
    // Input and Screen are static and outlast a test, so a pointer still held or an edge still
    // pending is cleared before the first frame.
    void SetUp() override
    {
        Input::ReleaseAll();
        Input::EndFrame();
        Screen::SetSize(1000, 2000);
        camera = engine.CreateObject("camera")->AddComponent<Camera>();
        gestures = engine.AddSystem<Gestures>();
        // Dropping a Connection unsubscribes its handler, so all of them are kept for the whole
        // test.
        connections.push_back(gestures->touchStart.Subscribe([this](Vec2 at) { starts.push_back(at); }));
        connections.push_back(gestures->tap.Subscribe([this](Vec2 at, GameObject* touched) {
            taps.push_back(at);
            tapped.push_back(touched);
        }));
        connections.push_back(gestures->swipeStart.Subscribe([this](const SwipeInfo& s) { swipeStarts.push_back(s); }));
        connections.push_back(gestures->swipe.Subscribe([this](const SwipeInfo& s) { swipes.push_back(s); }));
        connections.push_back(gestures->swipeEnd.Subscribe([this](const SwipeInfo& s) { swipeEnds.push_back(s); }));
    }
    void TearDown() override
    {
        Input::ReleaseAll();
        Input::EndFrame();
        Screen::SetSize(savedWidth, savedHeight);
    }

    // The position and size are in world units, and the object's scale applies to the size too.
    GameObject* AddArea(const std::string& name, Vec2 at, Vec2 size, int order)
    {
        GameObject* object = engine.CreateObject(name);
        object->localPosition = {at.x, at.y, 0};
        auto* area = object->AddComponent<TouchArea>();
        area->size = size;
        area->order = order;
        return object;
    }
    void Frame() { engine.Frame(0.01f); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // A press, a straight drag to `to` over `moveFrames` frames, and a release there.
    void Drag(Vec2 from, Vec2 to, int moveFrames)
    {
        // The press and the release get frames of their own, so a drag takes moveFrames + 2
        // frames. The release is where the last move ended and adds no movement.
        Input::PointerDown(from);
        Frame();
        for (int i = 1; i <= moveFrames; ++i) {
            Input::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)));
            Frame();
        }
        Input::PointerUp(to);
        Frame();
    }

    // Read while the fixture is constructed, before SetUp changes the size, so that TearDown can
    // restore it.
    int savedWidth = Screen::width();
    int savedHeight = Screen::height();
    Engine engine;
    Camera* camera = nullptr;
    Gestures* gestures = nullptr;
    std::vector<Connection> connections;
    std::vector<Vec2> starts;
    std::vector<Vec2> taps;
    std::vector<GameObject*> tapped;
    std::vector<SwipeInfo> swipeStarts;
    std::vector<SwipeInfo> swipes;
    std::vector<SwipeInfo> swipeEnds;
};

const Vec2 centre{500, 1000};
} // namespace

TEST_F(GesturesTest, TapPicksTheTopmostActiveArea)
{
    // Made first, so only its order can put it on top.
    GameObject* front = AddArea("front", {1, 0}, {2, 2}, 3);
    GameObject* back = AddArea("back", {0, 0}, {4, 4}, 1);
    // This area and the next have higher orders than `front` and would cover every tested point,
    // but one is inactive and the other has no extent.
    AddArea("closed", {0, 0}, {8, 8}, 9)->SetActive(false);
    GameObject* shrunk = AddArea("shrunk", {0, 0}, {8, 8}, 8);
    shrunk->localScale = {0, 0};

    struct Case {
        Vec2 world;
        GameObject* expected;
    };
    // The first two points lie in both `front` and `back`, where order 3 beats 1. The third is
    // left of `front`, which begins at x = 0. The last is outside both, and the tap still comes,
    // with a null object.
    const std::vector<Case> cases = {{{1, 0}, front}, {{1.9f, 0.9f}, front}, {{-1.5f, 0}, back}, {{3, 3}, nullptr}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.world.x << ", " << test.world.y);
        taps.clear();
        tapped.clear();
        Vec2 pixels = camera->WorldToScreen(test.world);
        Input::PointerDown(pixels);
        Frame();
        Input::PointerUp(pixels);
        Frame();
        ASSERT_EQ(tapped.size(), 1u);
        EXPECT_EQ(tapped[0], test.expected);
        EXPECT_EQ(taps[0], pixels);
    }
}

TEST_F(GesturesTest, TapNeedsAShortPressThatStaysPut)
{
    struct Case {
        std::string name;
        int holdFrames;
        Vec2 drift;
        bool tap;
        bool swipe;
    };
    // At 10 ms a frame the short holds last 0.1 s and the long one 0.4 s, on either side of the
    // time limit for a tap. The drifts of 39 and 41 pixels do the same for the 40 pixel threshold.
    const std::vector<Case> cases = {
        {"press and release in one frame", 0, {}, true, false},
        {"short press", 10, {}, true, false},
        {"drift under the threshold", 10, {0, 39}, true, false},
        {"long press", 40, {}, false, false},
        {"drift over the threshold", 10, {0, 41}, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        starts.clear();
        taps.clear();
        swipeStarts.clear();
        swipeEnds.clear();
        Input::PointerDown(centre);
        // With no frames held, press and release both arrive before the same frame, and neither
        // may be lost.
        if (test.holdFrames > 0) {
            Frame();
            Frames(test.holdFrames - 1);
            // The move and the release reach the same frame, so the swipe over the threshold has
            // to start and end within it.
            Input::PointerMove(centre + test.drift);
        }
        Input::PointerUp(centre + test.drift);
        Frame();
        EXPECT_EQ(starts, (std::vector<Vec2>{centre}));
        EXPECT_EQ(taps.size(), test.tap ? 1u : 0u);
        EXPECT_EQ(swipeStarts.size(), test.swipe ? 1u : 0u);
        EXPECT_EQ(swipeEnds.size(), test.swipe ? 1u : 0u);
    }
}

TEST_F(GesturesTest, SwipeReportsDirectionAndLength)
{
    struct Case {
        std::string name;
        Vec2 path;
        float angle;
    };
    // Screen y grows upwards, so a path of +300 in y is 90 degrees.
    const std::vector<Case> cases = {
        {"up", {0, 300}, 90},
        {"left", {-300, 0}, 180},
        {"down", {0, -300}, -90},
        {"up and right", {200, 200}, 45},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        taps.clear();
        swipeStarts.clear();
        swipes.clear();
        swipeEnds.clear();
        Drag(centre, centre + test.path, 5);
        EXPECT_TRUE(taps.empty());
        ASSERT_EQ(swipeStarts.size(), 1u);
        EXPECT_EQ(swipeStarts[0].start, centre);
        // The threshold is crossed on the first step of 60 pixels or more.
        EXPECT_NEAR(swipeStarts[0].length, test.path.Length() / 5, 0.01f);
        // The first of the five moves is reported as the swipe's start, which leaves four. The
        // release frame sends only the end.
        EXPECT_EQ(swipes.size(), 4u) << "one for every later frame held";
        ASSERT_EQ(swipeEnds.size(), 1u);
        EXPECT_EQ(swipeEnds[0].current, centre + test.path);
        // Left may come out as 180 or -180.
        EXPECT_NEAR(std::remainder(swipeEnds[0].angleDegrees - test.angle, 360.0f), 0, 0.01f);
        EXPECT_NEAR(swipeEnds[0].length, test.path.Length(), 0.01f);
    }
}

TEST_F(GesturesTest, SwipeEndReportsDurationAndTheLastMovement)
{
    // 30 pixels a frame for 20 frames, then let go at once.
    Drag(centre, centre + Vec2{600, 0}, 20);
    ASSERT_EQ(swipeEnds.size(), 1u);
    // Counted from the press frame: 20 move frames and the release frame at 0.01 s each.
    EXPECT_NEAR(swipeEnds[0].durationSeconds, 0.21f, 1e-4f);
    EXPECT_NEAR(swipeEnds[0].delta.x, 30, 1e-3f) << "a release where the finger last was keeps its speed";
    EXPECT_FLOAT_EQ(swipeEnds[0].deltaSeconds, 0.01f);

    // The same swipe, resting half a second before letting go.
    swipeEnds.clear();
    Input::PointerDown(centre);
    Frame();
    Input::PointerMove(centre + Vec2{600, 0});
    // The first of these frames sees the move and the other 50 are the rest. With the release
    // frame that is 52 frames after the press, or 0.52 s, and the last movement has become zero.
    Frames(51);
    Input::PointerUp(centre + Vec2{600, 0});
    Frame();
    ASSERT_EQ(swipeEnds.size(), 1u);
    EXPECT_NEAR(swipeEnds[0].durationSeconds, 0.52f, 1e-4f);
    EXPECT_EQ(swipeEnds[0].delta, Vec2{});
}

TEST_F(GesturesTest, ASceneLoadDropsTheTouch)
{
    engine.RegisterScene("next", [](Engine&) {});
    Input::PointerDown(centre);
    Frame();
    // The press belongs to the old scene, so the release that follows must not complete a tap in
    // the new one.
    engine.LoadSceneImmediately("next");
    Input::PointerUp(centre);
    Frame();
    EXPECT_TRUE(taps.empty());
}

TEST(Signals, HandlersRunWithArgumentsUntilDisconnected)
{
    Signal<int, const std::string&> signal;
    std::vector<std::string> calls;
    Connection first = signal.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    std::optional<Connection> second;
    // This handler drops the first one during the first Invoke, after it has already run. So "a1x"
    // is recorded but no "a2y" follows.
    second = signal.Subscribe([&](int n, const std::string& s) {
        calls.push_back("b" + std::to_string(n) + s);
        first.Reset();
    });
    signal.Invoke(1, "x");
    signal.Invoke(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
    second.reset();
    EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST(Signals, ConnectionMayOutliveItsSignal)
{
    Connection kept;
    {
        Signal<> signal;
        kept = signal.Subscribe([] {});
        EXPECT_TRUE(kept.IsActive());
    }
    // The signal is already destroyed, so Reset has nothing left to unsubscribe from and must not
    // reach for it.
    kept.Reset();
    EXPECT_FALSE(kept.IsActive());
}
