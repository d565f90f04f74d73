#include "store/ScrollManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Math.h"
#include "engine/Renderable.h"
#include "engine/Time.h"
#include "engine/TouchArea.h"

#include <algorithm>
#include <cmath>

void ScrollManager::OnEnable()
{
    Gestures* gestures = gameObject().engine().GetSystem<Gestures>();
    if (!gestures)
        return;
    started = gestures->swipeStart.Subscribe([this](const SwipeInfo& g) { On_SwipeStart(g); });
    moved = gestures->swipe.Subscribe([this](const SwipeInfo& g) { On_Swipe(g); });
    ended = gestures->swipeEnd.Subscribe([this](const SwipeInfo& g) { On_SwipeEnd(g); });
}

void ScrollManager::OnDisable()
{
    UnsubscribeEvent();
    // Routines end with the object's deactivation; a glide begun again starts afresh.
    isScrolling = false;
    dragging = false;
}

void ScrollManager::OnDestroy() { UnsubscribeEvent(); }

void ScrollManager::UnsubscribeEvent()
{
    started.Reset();
    moved.Reset();
    ended.Reset();
}

float ScrollManager::FingerX(Vec2 pixels) const
{
    const Camera* camera = Camera::Main();
    Vec2 world = camera ? camera->ScreenToWorld(pixels) : pixels;
    const GameObject* parent = gameObject().parent();
    return parent ? parent->InverseTransformPoint(world).x : world.x;
}

void ScrollManager::On_SwipeStart(const SwipeInfo& gesture)
{
    const Gestures* gestures = gameObject().engine().GetSystem<Gestures>();
    const TouchArea* under = gestures ? gestures->Pick(gesture.start) : nullptr;
    dragging = !under || under->order <= touchOrder;
    if (!dragging)
        return;
    StopGlide();
    // From where the finger came down: the part of the strip under it stays
    // under it, the way the swipe had to go before it counted included.
    deltaXPosition = FingerX(gesture.start) - gameObject().localPosition.x;
    swipeStartTime = Time::time();
}

void ScrollManager::On_Swipe(const SwipeInfo& gesture)
{
    if (!dragging)
        return;
    float wanted = FingerX(gesture.current) - deltaXPosition;
    gameObject().localPosition.x = std::clamp(wanted, xLowerBound - overscroll, xUpperBound + overscroll);
}

void ScrollManager::On_SwipeEnd(const SwipeInfo& gesture)
{
    if (!dragging)
        return;
    dragging = false;
    float x = gameObject().localPosition.x;
    if (x < xLowerBound) {
        Glide(springSeconds, xLowerBound);
        return;
    }
    if (x > xUpperBound) {
        Glide(springSeconds, xUpperBound);
        return;
    }
    float duration = Time::time() - swipeStartTime;
    float speed = gesture.deltaSeconds > 0 ? std::abs(gesture.delta.x) / gesture.deltaSeconds : 0;
    if (speed <= flickPixelsPerSecond || duration <= 0)
        return;
    float angle = gesture.angleDegrees;
    float direction = angle > 135 || angle < -135 ? -1.0f : (angle > -45 && angle < 45 ? 1.0f : 0.0f);
    // A mainly vertical swipe is not meant for the strip.
    if (direction == 0)
        return;
    // A short quick flick throws the strip farther than a long slow drag.
    float distance = gesture.length / (duration * 1000);
    Glide(duration, x + direction * distance);
}

void ScrollManager::Glide(float swipeTime, float endPos)
{
    StopGlide();
    glide = StartRoutine(Scroll(swipeTime, endPos));
}

void ScrollManager::StopGlide()
{
    if (isScrolling)
        StopRoutine(glide);
    isScrolling = false;
}

Routine ScrollManager::Scroll(float swipeTime, float endPos)
{
    isScrolling = true;
    float target = std::clamp(endPos, xLowerBound, xUpperBound);
    while (std::abs(gameObject().localPosition.x - target) > settleDistance) {
        co_await NextFrame{};
        // The share of the way left that a frame covers comes from the
        // frame's length: a fixed share per frame would glide faster at a
        // higher frame rate.
        float step = 1 - std::exp(-Time::deltaTime() / std::max(swipeTime, 1e-3f));
        float& x = gameObject().localPosition.x;
        x = Lerp(x, target, step);
    }
    isScrolling = false;
}
