#pragma once

#include "engine/Math.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Turns SDL's events into the engine's one pointer and its keys (Input): the
// left mouse button and the first finger down press the pointer; keys go by
// SDL's names, and a gamepad's buttons as the keys they stand for (A as
// Return, B as Escape, Start as Pause, the D-pad as the arrows), so Space, a
// bound switch key and A press where the screen's main action lies. A mouse
// and a finger merge into one touch: it goes up when the last of them lets
// go, and only the earliest of those still held moves it. Losing focus or going to the
// background lets go of everything, so no flipper stays up. Made by the
// application for the life of its window and destroyed before SDL_Quit (it
// closes the gamepads it opened).
class InputSource {
public:
    // Called with true when the game goes out of sight or loses focus and with
    // false when it is back; only on a change.
    std::function<void(bool paused)> onPause;

    InputSource();
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Takes the size of the space mouse events come in (the window); Input
    // positions are in the same pixels, with y turned to count from the
    // bottom. Returns true when the event was pointer input it used.
    bool Handle(const SDL_Event& event, int screenWidth, int screenHeight);

private:
    static constexpr int mouseSource = -1;
    static constexpr int fingerSource = -2;

    bool HandleMouse(const SDL_Event& event, int screenHeight);
    bool HandleFinger(const SDL_Event& event, int screenWidth, int screenHeight);
    void HandleDevice(const SDL_Event& event);
    static void HandleKey(const std::string& name, bool down);
    void HandlePadKey(SDL_JoystickID pad, const std::string& name, bool down);
    void Press(int source, Vec2 at);
    void Move(int source, Vec2 at);
    void Release(int source, Vec2 at);
    bool IsHeld(int source) const;
    void LetGoOfEverything();
    void SetPaused(bool value);

    // In the order they were pressed; the first one drives the position.
    std::vector<int> heldSources;
    bool fingerDown = false;
    SDL_FingerID primaryFinger = 0;
    std::vector<SDL_GameController*> controllers;
    // The keys each gamepad holds, by its instance id.
    std::vector<std::pair<SDL_JoystickID, std::string>> padKeys;
    bool paused = false;
};
