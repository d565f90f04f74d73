#pragma once

#include "engine/Math.h"

class GameObject;

// What a collision notice tells the components of both bodies.
struct Collision {
    GameObject* other = nullptr;
    // Velocity of the other body relative to this one at the contact, world units per second.
    Vec2 relativeVelocity;
    Vec2 point;
};
