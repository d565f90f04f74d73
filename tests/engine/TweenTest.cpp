/*
 * Pins the easing curves by known values, then steps an engine in frames of 0.01 s to see how
 * Tweens applies them to an object. TweenTest owns the engine and the button its cases animate; a
 * duration of 0.5 s is 50 frames, so progress can be read off the frame count. Halfway values are
 * compared with a tolerance, end values exactly.
 */
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Two cases below loop over this list, so a curve missing from it is left out of both the end
// checks and the landing check.
constexpr EaseType everyEase[] = {EaseType::Linear,  EaseType::InQuad,  EaseType::OutQuad,
                                  EaseType::InOutQuad, EaseType::OutCubic, EaseType::InBack,
                                  EaseType::OutBack, EaseType::OutElastic, EaseType::OutBounce};

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutJumpsAtTheEnds)
{
    for (EaseType ease : everyEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The ends are compared exactly, and times beyond them give the same values: -0.5 counts
        // as 0 and 1.5 as 1.
        EXPECT_EQ(Ease::Evaluate(ease, 0), 0);
        EXPECT_EQ(Ease::Evaluate(ease, 1), 1);
        EXPECT_EQ(Ease::Evaluate(ease, -0.5f), 0);
        EXPECT_EQ(Ease::Evaluate(ease, 1.5f), 1);
        // The pinned ends must meet the curve itself.
        EXPECT_NEAR(Ease::Evaluate(ease, 0.001f), 0, 0.01f);
        EXPECT_NEAR(Ease::Evaluate(ease, 0.999f), 1, 0.01f);
    }
}

TEST(Ease, KnownValuesInside)
{
    struct Case {
        EaseType ease;
        float t;
        float value;
    };
    // The bounce first touches its target at 1 / 2.75, where 7.5625 * t * t is 1. At 0.5 it is on
    // the second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625. The back curves mirror each
    // other, -0.0876975 against 1 + 0.0876975.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},     {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},   {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InOutQuad, 0.75f, 0.875f}, {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::OutBounce, 0.5f, 0.765625f}, {EaseType::OutBounce, 1 / 2.75f, 1},
        {EaseType::InBack, 0.5f, -0.0876975f}, {EaseType::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::Evaluate(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackCurvesOvershootByAboutATenth)
{
    float highest = 0, lowest = 0;
    for (int i = 0; i <= 1000; ++i) {
        highest = std::max(highest, Ease::Evaluate(EaseType::OutBack, i / 1000.0f));
        lowest = std::min(lowest, Ease::Evaluate(EaseType::InBack, i / 1000.0f));
    }
    EXPECT_NEAR(highest, 1.0998f, 1e-3f);
    EXPECT_NEAR(lowest, -0.0998f, 1e-3f);
    EXPECT_GT(Ease::Evaluate(EaseType::OutBack, 0.7f), 1);
}

class TweenTest : public ::testing::Test {
protected:
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine.Frame(0.01f);
    }

    Engine engine;
    Tweens* tweens = engine.AddSystem<Tweens>();
    GameObject* button = engine.CreateObject("button");
};

TEST_F(TweenTest, LandsExactlyOnTargetWhenItsTimeRunsOutAndCompletesOnce)
{
    for (EaseType ease : everyEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        button->localPosition = {5.9f, 1, 0};
        int completions = 0;
        Tweens::Id id = tweens->MoveX(button, 2.67f, 0.8f, ease, [&] { ++completions; });
        // This is 40 of 80 frames, so t is 0.5. After frame 79 the tween must still be running,
        // and frame 80 must land on 2.67 exactly, with no rounding left over from the
        // interpolation.
        Run(40);
        EXPECT_NEAR(button->localPosition.x, Lerp(5.9f, 2.67f, Ease::Evaluate(ease, 0.5f)), 1e-4f);
        Run(39);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tweens->IsRunning(id));
        Run(1);
        EXPECT_EQ(button->localPosition.x, 2.67f);
        EXPECT_EQ(button->localPosition.y, 1);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tweens->IsRunning(id));
        Run(20);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(button->localPosition.x, 2.67f);
    }
}

TEST_F(TweenTest, EachKindDrivesItsOwnProperty)
{
    button->localPosition = {1, 2, 0};
    std::vector<float> values;
    tweens->MoveY(button, 4, 0.2f, EaseType::Linear);
    tweens->Scale(button, 0.9f, 0.2f, EaseType::Linear);
    tweens->Value(10, 20, 0.2f, EaseType::Linear, [&](float v) { values.push_back(v); });
    Run(10);
    EXPECT_NEAR(button->localPosition.y, 3, 1e-5f);
    EXPECT_NEAR(button->localScale.x, 0.95f, 1e-5f);
    EXPECT_NEAR(button->localScale.y, 0.95f, 1e-5f);
    Run(10);
    EXPECT_EQ(button->localPosition.x, 1);
    EXPECT_EQ(button->localPosition.y, 4);
    EXPECT_EQ(button->localScale.x, 0.9f);
    EXPECT_EQ(button->localScale.y, 0.9f);
    // One call for each of the 20 frames and none when the tween is made, so values[9] belongs to
    // frame 10, halfway from 10 to 20.
    ASSERT_EQ(values.size(), 20u);
    EXPECT_NEAR(values[9], 15, 1e-4f);
    EXPECT_EQ(values.back(), 20);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheObjectIsThen)
{
    Tweens::Id id = tweens->MoveX(button, 10, 0.5f, EaseType::Linear);
    tweens->SetDelay(id, 0.5f);
    Run(25);
    EXPECT_EQ(button->localPosition.x, 0);
    button->localPosition.x = 2;
    // The delay ends at frame 50, and 25 frames later the tween is halfway from 2 to 10, at 6. Had
    // it kept the start of 0 from its creation, it would stand at 5.
    Run(50);
    EXPECT_NEAR(button->localPosition.x, 6, 1e-4f);
    Run(25);
    EXPECT_EQ(button->localPosition.x, 10);
}

TEST_F(TweenTest, CancelledTweensStopWhereTheyAreWithoutCompletion)
{
    GameObject* other = engine.CreateObject("other");
    int completions = 0;
    Tweens::Id single = tweens->MoveX(button, 10, 1, EaseType::Linear, [&] { ++completions; });
    tweens->Scale(button, 2, 1, EaseType::Linear, [&] { ++completions; });
    tweens->MoveY(other, 10, 1, EaseType::Linear, [&] { ++completions; });
    Run(50);
    tweens->Cancel(single);
    // Cancelling an id that has already ended, or one not in use, must change nothing.
    tweens->Cancel(single);
    tweens->Cancel(12345);
    Run(10);
    EXPECT_NEAR(button->localPosition.x, 5, 1e-4f);
    EXPECT_NEAR(button->localScale.x, 1.6f, 1e-4f);
    tweens->CancelAll(button);
    Run(50);
    EXPECT_NEAR(button->localScale.x, 1.6f, 1e-4f);
    EXPECT_EQ(other->localPosition.y, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedObjectStopsItsTweensSilently)
{
    auto* sprite = button->AddComponent<SpriteRenderer>();
    int calls = 0;
    tweens->MoveX(button, 10, 0.5f, EaseType::OutBack, [&] { ++calls; });
    // The setter holds a bare sprite pointer, so the tween is tied to the button: a call after
    // Destroy would write through a dangling pointer.
    tweens->Value(button, 1, 0, 0.5f, EaseType::Linear, [sprite](float alpha) { sprite->color.a = alpha; },
                  [&] { ++calls; });
    Run(10);
    button->Destroy();
    Run(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.FindObject("button"), nullptr);
}

TEST_F(TweenTest, CompletionCanChainTheNextTween)
{
    // The press feedback of a button: down to 0.9, then back to 1.
    bool back = false;
    // The second tween is added from inside the completion of the first, at frame 5. It moves from
    // the next frame on: two frames later the scale is 0.9 + 0.1 * 2 / 5 = 0.94.
    tweens->Scale(button, 0.9f, 0.05f, EaseType::Linear, [&] {
        tweens->Scale(button, 1, 0.05f, EaseType::Linear, [&] { back = true; });
    });
    Run(5);
    EXPECT_EQ(button->localScale.x, 0.9f);
    Run(2);
    EXPECT_NEAR(button->localScale.x, 0.94f, 1e-5f);
    Run(3);
    EXPECT_EQ(button->localScale.x, 1);
    EXPECT_TRUE(back);
}

TEST_F(TweenTest, RefusesMissingObjectOrSetter)
{
    EXPECT_EQ(tweens->MoveX(nullptr, 1, 1, EaseType::Linear), 0u);
    EXPECT_EQ(tweens->Value(nullptr, 0, 1, 1, EaseType::Linear, [](float) {}), 0u);
    EXPECT_EQ(tweens->Value(0, 1, 1, EaseType::Linear, {}), 0u);
    // Two more frames show that no refused tween was queued after all.
    Run(2);
}
} // namespace
