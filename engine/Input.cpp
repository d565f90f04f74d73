/*
 * Merges touches and press keys into one polled pointer, and keeps what changed during the frame
 * as edge flags and a list of events. The first source to press raises wentDown and the last to
 * let go raises wentUp, so a key pressed under a held touch adds no second press. EndFrame must
 * close each frame, or the same edges would be seen again.
 */
#include "engine/Input.h"

#include <algorithm>

void Input::PressBegins(Vec2 at)
{
    if (!PointerHeld()) {
        position = at;
        wentDown = true;
    }
}

void Input::PressEnds()
{
    if (!PointerHeld())
        wentUp = true;
}

void Input::PointerDown(Vec2 pixels)
{
    // A touch moves the pointer even onto a press a key already holds.
    PressBegins(pixels);
    position = pixels;
    if (!touchHeld) {
        touchWentDown = true;
        events.push_back({Event::Kind::touchDown, pixels});
    }
    touchHeld = true;
}

void Input::PointerMove(Vec2 pixels) { position = pixels; }

void Input::PointerUp(Vec2 pixels)
{
    position = pixels;
    // A release without a touch moves the pointer but raises no edge.
    if (!touchHeld)
        return;
    touchHeld = false;
    touchWentUp = true;
    events.push_back({Event::Kind::touchUp, pixels});
    // Comes after touchHeld is cleared, since PressEnds asks whether anything still holds the
    // pointer.
    PressEnds();
}

Vec2 Input::MainActionPoint()
{
    return mainActionPoint.value_or(Vec2{Screen::width() * 0.5f, Screen::height() * 0.5f});
}

bool Input::IsPressKey(std::string_view name)
{
    return name == "Space" || name == "Return" || (!switchKey.empty() && name == switchKey);
}

void Input::KeyDown(std::string_view name)
{
    events.push_back({Event::Kind::keyDown, position, std::string(name)});
    bool presses = IsPressKey(name);
    // The role is stored with the key because switchKey may change before the key comes up, and
    // the release must undo what the press did.
    heldKeys.push_back({std::string(name), presses});
    if (!presses)
        return;
    PressBegins(MainActionPoint());
    ++pressKeysHeld;
}

void Input::KeyUp(std::string_view name)
{
    auto held = std::find_if(heldKeys.begin(), heldKeys.end(), [name](const HeldKey& key) { return key.name == name; });
    if (held == heldKeys.end())
        return;
    bool presses = held->presses;
    heldKeys.erase(held);
    events.push_back({Event::Kind::keyUp, position, std::string(name)});
    if (presses) {
        --pressKeysHeld;
        PressEnds();
    }
}

bool Input::KeyHeld(std::string_view name)
{
    return std::any_of(heldKeys.begin(), heldKeys.end(), [name](const HeldKey& key) { return key.name == name; });
}

bool Input::KeyWentDown(std::string_view name)
{
    // Read from the events, so a key pressed and released within one frame still counts.
    return std::any_of(events.begin(), events.end(),
                       [name](const Event& event) { return event.kind == Event::Kind::keyDown && event.key == name; });
}

void Input::ReleaseAll()
{
    // Read before the holds are cleared, or wentUp would be missed.
    bool wasHeld = PointerHeld();
    if (touchHeld) {
        touchWentUp = true;
        events.push_back({Event::Kind::touchUp, position});
    }
    touchHeld = false;
    pressKeysHeld = 0;
    for (const HeldKey& key : heldKeys)
        events.push_back({Event::Kind::keyUp, position, key.name});
    heldKeys.clear();
    if (wasHeld)
        wentUp = true;
}

void Input::EndFrame()
{
    wentDown = false;
    wentUp = false;
    touchWentDown = false;
    touchWentUp = false;
    events.clear();
}

void Input::Reset()
{
    ReleaseAll();
    // Drops the edges and events that ReleaseAll has just raised.
    EndFrame();
    mainActionPoint.reset();
}

void Screen::SetSize(int width, int height)
{
    widthPixels = width > 0 ? width : 1;
    heightPixels = height > 0 ? height : 1;
}
