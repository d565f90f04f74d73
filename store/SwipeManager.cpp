/*
 * Turns the pointer, polled once a frame, into at most one direction per press. Update steps a
 * two-state recogniser and emits `swiped` only for a direction other than none. A press high
 * enough on the screen starts a candidate. Letting go, running out of time or moving far enough
 * ends it, and the next one needs a fresh press.
 */
#include "store/SwipeManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Time.h"

#include <cmath>

// A touch that begins this low on the screen (the share of its height from the bottom) is never a swipe.
static constexpr float lowestShareForSwipes = 0.25f;

Direction DirectionOf(Vec2 movement)
{
    // The arctangent lies between -180 and 180, so negative angles get a full turn added: straight
    // down, (0, -1), gives -90 and becomes 270.
    float theta = std::atan2(movement.y, movement.x) / DegreesToRadians;
    if (theta < 0)
        theta += 360;
    // This sector straddles zero, hence the "or": 350 and 10 are both right.
    if (theta >= 320 || theta <= 40)
        return Direction::right;
    if (theta >= 50 && theta <= 130)
        return Direction::up;
    if (theta >= 140 && theta <= 220)
        return Direction::left;
    if (theta >= 230 && theta <= 310)
        return Direction::down;
    return Direction::none;
}

void SwipeManager::Start()
{
    if (const Gestures* gestures = gameObject().engine().GetSystem<Gestures>())
        minSwipeLength = gestures->moveThresholdScreenFraction;
}

void SwipeManager::Update()
{
    Direction direction = GetSwipeDirection();
    if (direction != Direction::none)
        swiped.Invoke(direction);
}

Direction SwipeManager::GetSwipeDirection()
{
    if (state == SwipeState::SwipeNotStarted) {
        if (Input::PointerWentDown()) {
            initialTouchPoint = Input::PointerPosition();
            if (initialTouchPoint.y > lowestShareForSwipes * static_cast<float>(Screen::height())) {
                timeSwipeStarted = Time::timeAsDouble();
                state = SwipeState::SwipeStarted;
            }
        }
        return Direction::none;
    }
    if (!Input::PointerHeld()) {
        state = SwipeState::SwipeNotStarted;
        return Direction::none;
    }
    currentTouchPoint = Input::PointerPosition();
    swipeVector = currentTouchPoint - initialTouchPoint;
    swipeLength = swipeVector.Length();
    bool inTime = Time::timeAsDouble() - timeSwipeStarted <= maxSwipeDuration;
    if (swipeLength > minSwipeLength * static_cast<float>(Screen::height()) && inTime) {
        // The touch is spent even when its angle falls in a gap: a movement at 45 degrees ends
        // here with none.
        state = SwipeState::SwipeNotStarted;
        return DirectionOf(swipeVector);
    }
    if (!inTime)
        state = SwipeState::SwipeNotStarted;
    return Direction::none;
}
