/*
 * Turns the polled pointer into one touch at a time. Update reads the pointer once a frame and
 * passes it through Begin, Move and End, which keep the start, the latest point and the last
 * movement for Info to report. A touch begins as a possible tap and becomes a swipe for good once
 * it strays past the threshold. End then raises swipeEnd or, if the touch was short enough, tap.
 */
#include "engine/Gestures.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Renderable.h"
#include "engine/Time.h"
#include "engine/TouchArea.h"

#include <cmath>

void Gestures::Update(float deltaTime)
{
    Vec2 at = Input::PointerPosition();
    // Released and pressed again within one frame: the old touch ends first.
    if (touching && Input::PointerWentUp())
        End(at, deltaTime);
    if (Input::PointerWentDown())
        Begin(at);
    // A press and release inside one frame passes through Begin above and End here, so a very
    // quick tap is still reported.
    if (touching && !Input::PointerHeld())
        End(at, deltaTime);
    else if (touching && !Move(at, deltaTime) && swiping)
        swipe.Invoke(Info());
}

void Gestures::BeforeSceneUnload()
{
    touching = false;
    swiping = false;
}

TouchArea* Gestures::Pick(Vec2 pixels) const
{
    Camera* camera = Camera::Main();
    if (!camera)
        return nullptr;
    Vec2 world = camera->ScreenToWorld(pixels);
    TouchArea* best = nullptr;
    for (TouchArea* area : Engine::Current().ComponentsOfType<TouchArea>())
        if (area->isActiveAndEnabled() && area->Contains(world) && (!best || area->order >= best->order))
            best = area;
    return best;
}

void Gestures::Begin(Vec2 at)
{
    touching = true;
    swiping = false;
    start = at;
    current = at;
    startSeconds = Time::timeAsDouble();
    lastDelta = {};
    lastDeltaSeconds = 0;
    touchStart.Invoke(at);
}

bool Gestures::Move(Vec2 at, float deltaTime)
{
    lastDelta = at - current;
    lastDeltaSeconds = deltaTime;
    current = at;
    // Measured from the start, not along the path: at a height of 1920 and a fraction of 0.02,
    // more than 38.4 pixels away.
    if (swiping || (current - start).Length() <= moveThresholdScreenFraction * static_cast<float>(Screen::height()))
        return false;
    swiping = true;
    swipeStart.Invoke(Info());
    return true;
}

void Gestures::End(Vec2 at, float deltaTime)
{
    // A release usually comes at the last move's position; the flick's speed
    // is then that of the frame before, not zero.
    if (at != current)
        Move(at, deltaTime);
    // Move may have just raised swipeStart, when the release itself crossed the threshold, so
    // swiping is read only after it.
    touching = false;
    if (swiping) {
        swiping = false;
        swipeEnd.Invoke(Info());
    } else if (Time::timeAsDouble() - startSeconds <= tapMaxSeconds) {
        TouchArea* area = Pick(at);
        tap.Invoke(at, area ? &area->gameObject() : nullptr);
    }
}

SwipeInfo Gestures::Info() const
{
    Vec2 path = current - start;
    return {start,
            current,
            std::atan2(path.y, path.x) / DegreesToRadians,
            path.Length(),
            static_cast<float>(Time::timeAsDouble() - startSeconds),
            lastDelta,
            lastDeltaSeconds};
}
