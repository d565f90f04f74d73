#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"

// Recognises a quick swipe on the store screen from the polled primary
// pointer: a touch that begins above the lowest quarter of the screen and
// moves farther than the gestures' tap limit within a second. The direction
// is that of the movement when it first passes the limit; the screen's store
// turns its page on `swiped` (the store lies a layer above, so it listens).
// A touch that moves less is a tap (the gestures see the same limit), and one
// that takes longer is a drag: neither turns a page.
//
// A component of the store screen's object; it reads the pointer only while
// the screen is shown.
class SwipeManager : public Component {
public:
    enum class SwipeState { SwipeNotStarted, SwipeStarted };

    // The movement, as a share of the screen height, that makes a swipe;
    // taken from the gestures when the engine has them, so that no touch is
    // both a tap and a swipe.
    float minSwipeLength = 0.02f;
    float maxSwipeDuration = 1.0f;

    SwipeState state = SwipeState::SwipeNotStarted;
    Vec2 initialTouchPoint;
    Vec2 currentTouchPoint;
    Vec2 swipeVector;
    float swipeLength = 0;
    double timeSwipeStarted = 0;

    Signal<Direction> swiped;

    // Advances the recogniser by this frame's pointer; none until a swipe
    // is recognised.
    Direction GetSwipeDirection();

protected:
    void Start() override;
    void Update() override;
};

// The direction of a movement by its angle counter-clockwise from the
// right: four 80° sectors around the axes, with 10° gaps between them that
// give none.
Direction DirectionOf(Vec2 movement);
