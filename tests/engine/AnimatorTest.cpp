/*
 * The tests play clips on a small tree of objects and read back the positions, scales, angles,
 * colours and visibility the Animator wrote. Each one registers clips as states, enters a state by
 * Play, by a flag or by the default, and then runs frames of fixed length. Track paths start at
 * the object that holds the Animator, and an empty path means that object itself. Recent log lines
 * are counted where a problem should be reported once.
 */
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Gives a number and not a yes or no, because the callers must tell one report from a report on
// every frame.
int LinesContaining(std::string_view fragment)
{
    const auto& lines = Log::RecentLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

// Plays a state on a given frame from its own Update.
class Director : public Component {
public:
    Animator* animator = nullptr;
    std::int64_t frame = 0;

protected:
    void Update() override
    {
        // Equality makes this fire on one frame only; a later frame would restart the state.
        if (Time::frameCount() == frame)
            animator->Play("slide");
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::ClearRecent();
        // Colour tracks need a sprite or a text to write to. The hoop and the label get one each,
        // while the rim stays without, which the test of missing targets relies on.
        hoop->AddComponent<SpriteRenderer>();
        label->AddComponent<TextField>();
    }

    void Run(int frames)
    {
        // A hundred frames are one second, so a frame number divided by 100 is the time in the
        // clip.
        for (int i = 0; i < frames; ++i)
            engine.Frame(0.01f);
    }

    // Members are built in the order they are declared: the engine must come before the objects it
    // creates, and each parent before its children.
    Engine engine;
    GameObject* basket = engine.CreateObject("basket");
    GameObject* rim = engine.CreateObject("rim", basket);
    GameObject* hoop = engine.CreateObject("hoop", rim);
    GameObject* label = engine.CreateObject("label", basket);
    Animator* animator = basket->AddComponent<Animator>();
};

TEST_F(AnimatorTest, SamplesEveryKindOfTrackBetweenAndAroundItsKeys)
{
    AnimationClip clip(1);
    clip.Track("rim/hoop", AnimatedProperty::PositionX).Key(0, 0).Key(1, 10);
    clip.Track("rim/hoop", AnimatedProperty::ScaleUniform).Key(0.5f, 2).Key(0, 1);
    clip.Track("rim/hoop", AnimatedProperty::ColorA).Key(0, 1).Key(1, 0);
    clip.Track("label", AnimatedProperty::ColorG).Key(0, 0).Key(0.5f, 1);
    clip.Track("", AnimatedProperty::Rotation).Key(0.2f, 30).Key(0.6f, 90);
    clip.Track("", AnimatedProperty::PositionY).Key(0, -1).Key(1, 1);
    clip.Track("rim", AnimatedProperty::ScaleX).Key(0, 1).Key(1, 3);
    animator->AddState("swing", clip);
    animator->Play("swing");

    struct Case {
        int frame;
        float hoopX, hoopScale, hoopAlpha, labelGreen, rotation, basketY, rimScaleX;
    };
    // At frame 25 the uniform scale is halfway between its keys at 0 and 0.5, which gives 1.5. The
    // rotation is 0.05 seconds into a stretch of 0.4, so 30 + 60 / 8 = 37.5.
    const Case cases[] = {
        {0, 0, 1, 1, 0, 30, -1, 1},        // keys out of order still sort; before the first key holds it
        {25, 2.5f, 1.5f, 0.75f, 0.5f, 37.5f, -0.5f, 1.5f},
        {50, 5, 2, 0.5f, 1, 75, 0, 2},
        {80, 8, 2, 0.2f, 1, 90, 0.6f, 2.6f}, // past the last key of a track holds it
        {150, 10, 2, 0, 1, 90, 1, 3},      // past the end of the clip holds its last frame
    };
    int frame = 0;
    for (const Case& c : cases) {
        // The rows hold absolute frames, so only the difference is run. The first row runs none
        // and shows that Play applies the start of the clip at once.
        Run(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(hoop->localPosition.x, c.hoopX, 1e-4f);
        EXPECT_NEAR(hoop->localScale.x, c.hoopScale, 1e-4f);
        EXPECT_NEAR(hoop->localScale.y, c.hoopScale, 1e-4f);
        EXPECT_NEAR(hoop->GetComponent<SpriteRenderer>()->color.a, c.hoopAlpha, 1e-4f);
        EXPECT_NEAR(label->GetComponent<TextField>()->color.g, c.labelGreen, 1e-4f);
        EXPECT_NEAR(basket->localRotation, c.rotation, 1e-3f);
        EXPECT_NEAR(basket->localPosition.y, c.basketY, 1e-4f);
        EXPECT_NEAR(rim->localScale.x, c.rimScaleX, 1e-4f);
        // ScaleX must leave the other axis alone, unlike ScaleUniform, which writes both.
        EXPECT_FLOAT_EQ(rim->localScale.y, 1);
    }
}

TEST_F(AnimatorTest, LoopingClipWrapsWhileOtherClipHoldsItsEnd)
{
    struct Case {
        bool loop;
        int frame;
        float x;
        bool playing;
        float normalized;
    };
    // After 75 frames a clip of 0.5 seconds has run 1.5 times. The looping one shows the position
    // at 0.25 seconds, 2.5, and its normalized time keeps counting past 1; the other one stops at
    // 1.
    const Case cases[] = {
        {false, 49, 4.9f, true, 0.98f},
        {false, 50, 5, false, 1}, // ends on the very frame its length runs out
        {false, 75, 5, false, 1},
        {true, 50, 0, true, 1},
        {true, 75, 2.5f, true, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.loop ? "loop " : "hold ") << c.frame);
        AnimationClip clip(0.5f, c.loop);
        clip.Track("", AnimatedProperty::PositionX).Key(0, 0).Key(0.5f, 5);
        // Each row registers its clip under the same name and plays it from the start, so the rows
        // do not depend on each other.
        animator->AddState("slide", clip);
        animator->Play("slide");
        Run(c.frame);
        EXPECT_NEAR(basket->localPosition.x, c.x, 1e-4f);
        EXPECT_EQ(animator->IsPlaying("slide"), c.playing);
        EXPECT_NEAR(animator->normalizedTime(), c.normalized, 1e-5f);
        // A clip that has ended stays the current state, even though IsPlaying is false by then.
        EXPECT_EQ(animator->currentState(), "slide");
    }
}

TEST_F(AnimatorTest, TimeRunsOnlyWhileActiveAndPlayRestarts)
{
    AnimationClip clip(1);
    clip.Track("", AnimatedProperty::PositionX).Key(0, 0).Key(1, 10);
    animator->AddState("slide", clip);
    animator->Play("slide");
    Run(20);
    basket->SetActive(false);
    Run(30);
    basket->SetActive(true);
    // The 30 frames spent inactive add nothing: 0.2 is left from before, and ten more frames make
    // 0.3, which puts x at 3.
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-5f);
    Run(10);
    EXPECT_NEAR(basket->localPosition.x, 3, 1e-4f);

    animator->Play("slide");
    // Playing the current state again goes back to its first key within the call, before any frame
    // runs.
    EXPECT_FLOAT_EQ(basket->localPosition.x, 0);
    Run(1);
    EXPECT_NEAR(animator->normalizedTime(), 0.01f, 1e-5f);
}

TEST_F(AnimatorTest, StatePlayedDuringAFrameStartsThereWhicheverUpdatesFirst)
{
    AnimationClip clip(1);
    clip.Track("", AnimatedProperty::PositionX).Key(0, 0).Key(1, 10);
    // Components update in the order they were added.
    auto* early = engine.CreateObject("early")->AddComponent<Director>();
    GameObject* first = engine.CreateObject("first");
    early->animator = first->AddComponent<Animator>();
    GameObject* second = engine.CreateObject("second");
    Animator* secondAnimator = second->AddComponent<Animator>();
    auto* late = engine.CreateObject("late")->AddComponent<Director>();
    late->animator = secondAnimator;
    // One director was added before its animator and the other after, so within frame 3 one
    // animator updates after the Play and the other before it.
    for (Director* director : {early, late}) {
        director->animator->AddState("slide", clip);
        director->frame = 3;
    }
    Run(3 + 20);
    // Both stand at 0.2 seconds, so frame 3 itself adds no time. Otherwise the animator that
    // updates after its director would be one frame ahead, at 2.1.
    EXPECT_NEAR(first->localPosition.x, 2, 1e-4f);
    EXPECT_NEAR(second->localPosition.x, 2, 1e-4f);
}

TEST_F(AnimatorTest, FlagMovesBasketBetweenNormalAndEnlarged)
{
    AnimationClip normal;
    normal.Track("rim/hoop", AnimatedProperty::ScaleUniform).Key(0, 1);
    AnimationClip enlarged(0.3f);
    enlarged.Track("rim/hoop", AnimatedProperty::ScaleUniform).Key(0, 1).Key(0.3f, 1.3f);
    animator->AddState("normal", normal);
    animator->AddState("enlarged", enlarged);
    // An empty source state means the transition applies from any state. The second transition
    // applies only from "enlarged", once the flag is false.
    animator->AddTransition("", "enlarge", true, "enlarged");
    animator->AddTransition("enlarged", "enlarge", false, "normal");

    EXPECT_EQ(animator->currentState(), "");
    // No state is current until a frame runs, and the first frame enters "normal" without a Play.
    Run(1);
    EXPECT_EQ(animator->currentState(), "normal");
    EXPECT_FALSE(animator->GetBool("enlarge"));

    animator->SetBool("enlarge", true);
    EXPECT_TRUE(animator->GetBool("enlarge"));
    Run(1);
    EXPECT_EQ(animator->currentState(), "enlarged");
    // The frame that makes the transition shows the new clip at time 0, so the scale has not grown
    // yet.
    EXPECT_FLOAT_EQ(hoop->localScale.x, 1);
    Run(15);
    // The any-state transition does not restart the state it already leads to.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);
    // Fifteen frames are half of the 0.3 seconds, so the scale is halfway from 1 to 1.3.
    EXPECT_NEAR(hoop->localScale.x, 1.15f, 1e-4f);
    Run(30);
    EXPECT_NEAR(hoop->localScale.x, 1.3f, 1e-4f);

    animator->SetBool("enlarge", false);
    Run(1);
    EXPECT_EQ(animator->currentState(), "normal");
    // The single key of "normal" brings the scale back; without that track the hoop would keep the
    // 1.3 the other clip wrote.
    EXPECT_FLOAT_EQ(hoop->localScale.x, 1);
    EXPECT_FLOAT_EQ(hoop->localScale.y, 1);
}

TEST_F(AnimatorTest, VisibilityTrackSwitchesChildInSteps)
{
    AnimationClip blink(0.5f);
    // Visibility is not blended: a key's value holds until the next key and changes on the very
    // frame of that key, so frame 20 is already hidden. Frame 60 lies past the end of the clip and
    // keeps the last value.
    blink.Track("label", AnimatedProperty::Visible).Key(0, 1).Key(0.2f, 0).Key(0.4f, 1);
    animator->AddState("blink", blink);
    animator->Play("blink");

    const std::pair<int, bool> cases[] = {{10, true}, {20, false}, {30, false}, {40, true}, {60, true}};
    int frame = 0;
    for (auto [at, visible] : cases) {
        Run(at - frame);
        frame = at;
        EXPECT_EQ(label->activeSelf(), visible) << "frame " << at;
    }
}

TEST_F(AnimatorTest, UnknownStatesAndMissingTargetsAreReportedOnceAndSkipped)
{
    AnimationClip clip(1);
    // The first path leads to no object, and the second leads to one without a colour. The third
    // is sound and must still be applied after the other two are skipped.
    clip.Track("rim/gone", AnimatedProperty::PositionX).Key(0, 5);
    clip.Track("rim", AnimatedProperty::ColorR).Key(0, 0);
    clip.Track("rim/hoop", AnimatedProperty::PositionX).Key(0, 7);
    animator->AddState("idle", clip);
    // The flag stays true, so this transition is due on each of the three frames, yet its unknown
    // target is to be logged once.
    animator->AddTransition("idle", "go", true, "nowhere");
    animator->SetBool("go", true);

    animator->Play("idle");
    animator->Play("missing");
    animator->Play("missing");
    Run(3);

    // Neither the unknown names given to Play nor the dead transition may end the state that is
    // running.
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FLOAT_EQ(hoop->localPosition.x, 7);
    EXPECT_EQ(LinesContaining("no state 'missing'"), 1);
    EXPECT_EQ(LinesContaining("no state 'nowhere'"), 1);
    EXPECT_EQ(LinesContaining("'rim/gone'"), 1);
    EXPECT_EQ(LinesContaining("no sprite or text"), 1);
}

TEST_F(AnimatorTest, UnknownDefaultStateLeavesObjectAlone)
{
    animator->defaultState = "absent";
    // A position that no clip wrote; the hoped-for state is absent, so the frames below run with
    // no current state and only log its name.
    basket->localPosition.x = 4;
    Run(3);
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_FALSE(animator->IsPlaying("absent"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    EXPECT_EQ(LinesContaining("no state 'absent'"), 1);
}
} // namespace
