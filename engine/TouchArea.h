#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// The part of an object that answers taps: a rectangle centred on the object
// plus `offset`, in the object's local units, so it moves, turns and scales
// with the object. Gestures picks the active area with the highest `order`
// under a tap. Owned by its object like every component.
class TouchArea : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;
    int order = 0;

    bool Contains(Vec2 world) const;
};
