#include "engine/Input.h"

#include <utility>

void Input::PointerDown(Vec2 pixels) { Apply(Change::down, pixels); }

void Input::PointerMove(Vec2 pixels) { Apply(Change::move, pixels); }

void Input::PointerUp(Vec2 pixels) { Apply(Change::up, pixels); }

void Input::ReleaseAll() { Apply(Change::releaseAll, position); }

void Input::Apply(Change change, Vec2 pixels)
{
    if (holdingStill) {
        heldBack.push_back({change, pixels});
        return;
    }
    switch (change) {
    case Change::down:
        position = pixels;
        if (!held)
            wentDown = true;
        held = true;
        break;
    case Change::move: position = pixels; break;
    case Change::up: position = pixels; [[fallthrough]];
    case Change::releaseAll:
        if (held)
            wentUp = true;
        held = false;
        break;
    }
}

void Input::HoldStill() { holdingStill = true; }

void Input::EndFrame()
{
    holdingStill = false;
    wentDown = false;
    wentUp = false;
    for (const HeldBack& change : std::exchange(heldBack, {}))
        Apply(change.change, change.position);
}

void Screen::SetSize(int width, int height)
{
    widthPixels = width > 0 ? width : 1;
    heightPixels = height > 0 ? height : 1;
}
