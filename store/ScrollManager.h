#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"

struct SwipeInfo;

// Makes its object a strip scrolled sideways by finger: while dragged it
// follows the finger, up to `overscroll` past either bound; let go past a
// bound it springs back; flicked it glides on and slows to a stop. The
// bounds are the strip's allowed x positions (local, world units).
//
// A component of the strip, listening to the gestures only while enabled. A
// drag that begins over a touch area above `touchOrder` (a popup opened over
// the strip) is not the strip's.
class ScrollManager : public Component {
public:
    static constexpr float overscroll = 2;
    // A release faster than this, in pixels per second over its last frame,
    // is a flick (0.2 pixels a millisecond).
    static constexpr float flickPixelsPerSecond = 200;
    // The time constant of the spring back.
    static constexpr float springSeconds = 0.1f;
    // The glide ends this close to its target.
    static constexpr float settleDistance = 0.01f;

    float xUpperBound = 51;
    float xLowerBound = -1.5f;
    int touchOrder = 0;

    // Offset between the finger and the strip when the drag began.
    float deltaXPosition = 0;
    // A glide or spring back is running.
    bool isScrolling = false;
    float swipeStartTime = 0;

    void On_SwipeStart(const SwipeInfo& gesture);
    void On_Swipe(const SwipeInfo& gesture);
    void On_SwipeEnd(const SwipeInfo& gesture);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Eases the strip towards endPos with the time constant swipeTime: the
    // same path at any frame rate.
    Routine Scroll(float swipeTime, float endPos);
    void Glide(float swipeTime, float endPos);
    void StopGlide();
    void UnsubscribeEvent();
    // A screen point's x in the strip's parent.
    float FingerX(Vec2 pixels) const;

    Connection started;
    Connection moved;
    Connection ended;
    // The running drag began on the strip.
    bool dragging = false;
    std::uint64_t glide = 0;
};
