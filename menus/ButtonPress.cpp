/*
 * Plays one press as a coroutine in two passes, down then up, moving the visual a step each frame
 * and calling back once after the second pass.
 */
#include "menus/ButtonPress.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

static constexpr float pressSeconds = 0.05f;
static constexpr Vec2 pressedScale{0.9f, 0.9f};

Routine PressButton(Ref<GameObject> visual, float waitTime, std::function<void()> pressed)
{
    for (bool down : {true, false}) {
        if (!visual)
            co_return;
        Vec2 from = down ? visual->localScale : pressedScale;
        Vec2 to = down ? pressedScale : Vec2{1, 1};
        // t stays below 1: a shrink from full size stands at 0.95 after 0.025 s.
        for (float elapsed = 0; elapsed < pressSeconds; elapsed += Time::deltaTime()) {
            if (!visual)
                co_return;
            float t = elapsed / pressSeconds;
            visual->localScale = {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
            co_await NextFrame{};
        }
        if (down)
            co_await WaitForSeconds{waitTime};
    }
    pressed();
}
