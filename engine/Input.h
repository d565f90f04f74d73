#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The primary pointer as the game polls it: held, went down this frame, went
// up this frame, and its position in pixels with y measured from the bottom
// of the screen. The platform's input source feeds it between frames (mouse,
// touch, keys, gamepad, or a script); the engine clears the edges at the end
// of every frame. A press and release within one frame report both edges.
//
// Keys come by SDL's key names ("Space", "Tab", "Escape", "Up", ...). A press
// key (Space, Return, and the switch key the player bound) also presses the
// pointer, where a touch starts the current screen's main action (the point
// the game sets, by default the middle of the screen), so one input plays
// the whole game. The pointer is held while a touch or any press key holds it.
class Input {
public:
    // A press or release of the touch (at its position) or of a key (by name).
    struct Event {
        enum class Kind { touchDown, touchUp, keyDown, keyUp };
        Kind kind = Kind::keyDown;
        Vec2 position;
        std::string key = {};
        friend bool operator==(const Event&, const Event&) = default;
    };

    static bool PointerHeld() { return touchHeld || pressKeysHeld > 0; }
    static bool PointerWentDown() { return wentDown; }
    static bool PointerWentUp() { return wentUp; }
    static Vec2 PointerPosition() { return position; }
    // The touch alone, without the press keys: what a recording keeps as
    // pointer lines, since its key lines press the pointer again on replay.
    static bool TouchHeld() { return touchHeld; }
    static bool TouchWentDown() { return touchWentDown; }
    static bool TouchWentUp() { return touchWentUp; }

    static void PointerDown(Vec2 pixels);
    static void PointerMove(Vec2 pixels);
    static void PointerUp(Vec2 pixels);

    static void KeyDown(std::string_view name);
    static void KeyUp(std::string_view name);
    static bool KeyHeld(std::string_view name);
    static bool KeyWentDown(std::string_view name);
    // The presses and releases of the touch and the keys since the last
    // frame, in order: what a recording writes down.
    static const std::vector<Event>& Events() { return events; }
    static bool IsPressKey(std::string_view name);
    // The player's switch key, pressed like Space; empty for none.
    static void SetSwitchKey(std::string name) { switchKey = std::move(name); }
    static const std::string& SwitchKey() { return switchKey; }

    // Where a press key presses the pointer; the game moves it with its screens.
    static void SetMainActionPoint(Vec2 pixels) { mainActionPoint = pixels; }
    static Vec2 MainActionPoint();

    // Lets go of any press and key, as when the window loses focus.
    static void ReleaseAll();
    static void EndFrame();
    // A fresh engine's input: nothing held, no edge, the default main action point.
    static void Reset();

private:
    static void PressBegins(Vec2 at);
    static void PressEnds();

    static inline bool touchHeld = false;
    static inline int pressKeysHeld = 0;
    static inline bool wentDown = false;
    static inline bool wentUp = false;
    static inline bool touchWentDown = false;
    static inline bool touchWentUp = false;
    static inline Vec2 position;
    struct HeldKey {
        std::string name;
        // It pressed the pointer: a switch key unbound while held still lets go.
        bool presses = false;
    };
    // Held keys, once per press: two gamepads may hold the same one.
    static inline std::vector<HeldKey> heldKeys;
    static inline std::vector<Event> events;
    static inline std::string switchKey;
    static inline std::optional<Vec2> mainActionPoint;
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
