#include "engine/TouchArea.h"

#include "engine/GameObject.h"

#include <cmath>

bool TouchArea::Contains(Vec2 world) const
{
    // An object shrunk to nothing (a closed popup mid-tween) has no area; the
    // inverse transform would fold every point onto its centre.
    Vec2 scale = gameObject().lossyScale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    Vec2 local = gameObject().InverseTransformPoint(world) - offset;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}
