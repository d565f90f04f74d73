#pragma once

#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/Signal.h"

class GameObject;
class TouchArea;

// A swipe as its handlers see it; positions and lengths in screen pixels with
// y from the bottom.
struct SwipeInfo {
    Vec2 start;
    Vec2 current;
    // From start to current: 0 right, 90 up, ±180 left, -90 down.
    float angleDegrees = 0;
    float length = 0;
    // Since the touch went down.
    float durationSeconds = 0;
    // The pointer's movement over the last frame it was on the screen, and
    // that frame's length: what a flick's speed is judged by.
    Vec2 delta;
    float deltaSeconds = 0;
};

// The touch-gesture layer over the polled pointer: touch start, simple tap
// (with the touched object), swipe start, swipe and swipe end. Added by the
// application with engine.AddSystem<Gestures>() and owned by the engine; it
// reads Input in its Update, after the components' Update, and raises its
// signals there. Components subscribe when enabled and keep the Connection
// as a member, so leaving drops the subscription.
class Gestures : public EngineSystem {
public:
    // A touch is a tap when released within this time without having moved
    // farther than the threshold; moving farther makes it a swipe.
    float tapMaxSeconds = 0.3f;
    float moveThresholdScreenFraction = 0.02f;

    Signal<Vec2> touchStart;
    // Where the tap was, and the object of the topmost touch area there (or null).
    Signal<Vec2, GameObject*> tap;
    Signal<const SwipeInfo&> swipeStart;
    // Every frame the pointer stays down after the swipe started.
    Signal<const SwipeInfo&> swipe;
    Signal<const SwipeInfo&> swipeEnd;

    void Update(float deltaTime) override;
    // A touch begun in the old scene neither taps nor ends a swipe in the new one.
    void BeforeSceneUnload() override;

    // The active touch area with the highest order under a screen point
    // (the later made on a tie), seen through the main camera; null when none.
    TouchArea* Pick(Vec2 pixels) const;

private:
    void Begin(Vec2 at);
    // Returns true when this movement started the swipe.
    bool Move(Vec2 at, float deltaTime);
    void End(Vec2 at, float deltaTime);
    SwipeInfo Info() const;

    bool touching = false;
    bool swiping = false;
    Vec2 start;
    Vec2 current;
    double startSeconds = 0;
    Vec2 lastDelta;
    float lastDeltaSeconds = 0;
};
