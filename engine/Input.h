#pragma once

#include "engine/Math.h"

// The primary pointer as the game polls it: held, went down this frame, went
// up this frame, and its position in pixels with y measured from the bottom
// of the screen. The platform's input source feeds it between frames (mouse,
// touch, space bar, gamepad, or a script); the engine clears the edges at the
// end of every frame. A press and release within one frame report both edges.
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
    static void EndFrame();

private:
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
