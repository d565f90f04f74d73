#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

class GameObject;

// The press feedback of the menus' buttons, for their component to run as a
// routine: the visual shrinks towards 0.9 in 0.05 s from wherever it stands
// (a tap during a press starts another press), holds for `waitTime`, grows
// back towards full size in 0.05 s without a final snap, and then `pressed`
// runs. A visual gone meanwhile ends it without the call.
Routine PressButton(Ref<GameObject> visual, float waitTime, std::function<void()> pressed);
