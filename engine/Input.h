#pragma once

#include "engine/Math.h"

#include <vector>

// The primary pointer as the game polls it: held, went down this frame, went
// up this frame, and its position in pixels with y measured from the bottom
// of the screen. The platform's input source feeds it between frames (mouse,
// touch, space bar, gamepad, or a script); the engine clears the edges at the
// end of every frame. A press and release within one frame report both edges.
//
// Nothing reads the pointer before the frame's updates, so a press that comes
// between frames (a person's) and one made in a physics step (a bot's) act
// alike; the engine's input feed watches the pointer there. From then on the
// pointer holds still until the frame's end: a press or release made later
// (a scene load letting go) is held back and seen by the next frame, as if it
// had come then, so that a recording replays it on the frame it acted on.
class Input {
public:
    static bool PointerHeld() { return held; }
    static bool PointerWentDown() { return wentDown; }
    static bool PointerWentUp() { return wentUp; }
    static Vec2 PointerPosition() { return position; }

    static void PointerDown(Vec2 pixels);
    static void PointerMove(Vec2 pixels);
    static void PointerUp(Vec2 pixels);
    // Lets go of any press, as when the window loses focus.
    static void ReleaseAll();
    // Called by the engine: from HoldStill to EndFrame changes are held back;
    // EndFrame clears the edges, then applies them.
    static void HoldStill();
    static void EndFrame();

private:
    enum class Change { down, move, up, releaseAll };
    struct HeldBack {
        Change change;
        Vec2 position;
    };
    // Applies a change now, or holds it back until the frame ends.
    static void Apply(Change change, Vec2 pixels);

    static inline bool holdingStill = false;
    static inline std::vector<HeldBack> heldBack;
    static inline bool held = false;
    static inline bool wentDown = false;
    static inline bool wentUp = false;
    static inline Vec2 position;
};

// The screen (window or headless surface) in pixels.
class Screen {
public:
    static int width() { return widthPixels; }
    static int height() { return heightPixels; }
    static void SetSize(int width, int height);

private:
    static inline int widthPixels = 1080;
    static inline int heightPixels = 1920;
};
