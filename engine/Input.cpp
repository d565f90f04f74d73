/*
 * Presses and releases set the held state and its edges, and the edges stay set until EndFrame, so
 * a press already released is still seen by that frame's polls.
 */
#include "engine/Input.h"

void Input::PointerDown(Vec2 pixels)
{
    position = pixels;
    if (!held)
        wentDown = true;
    held = true;
}

void Input::PointerMove(Vec2 pixels) { position = pixels; }

void Input::PointerUp(Vec2 pixels)
{
    position = pixels;
    if (held)
        wentUp = true;
    held = false;
}

void Input::ReleaseAll()
{
    if (held)
        wentUp = true;
    held = false;
}

void Input::EndFrame()
{
    wentDown = false;
    wentUp = false;
}

void Screen::SetSize(int width, int height)
{
    // At least one pixel, since the camera divides by the height.
    widthPixels = width > 0 ? width : 1;
    heightPixels = height > 0 ? height : 1;
}
