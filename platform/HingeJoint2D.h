#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/PhysicsWorld.h"

class RigidBody2D;
class b2RevoluteJoint;

// Pins the body on its object to another body, or to the world, at one point
// about which it turns, optionally driven by a motor and held between two
// angles: a flipper is a box on a hinge whose motor pushes it against one
// limit or the other. The joint is made at the first physics step after the
// component is enabled, from the bodies' poses at that moment (its angle is
// 0 there), and removed when the component is disabled or either body goes.
//
// Motor and limit fields are applied at every physics step; the bodies and
// anchors only when the joint is made.
class HingeJoint2D : public Component {
public:
    // None: hinged to the world.
    Ref<RigidBody2D> connectedBody;
    // In the object's own units.
    Vec2 anchor;
    // When set, the connected anchor is wherever `anchor` is when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    // In the connected object's own units, or a world point without a connected body.
    Vec2 connectedAnchor;

    bool useMotor = false;
    // Degrees per second; positive turns this body counter-clockwise.
    float motorSpeed = 0;
    float maxMotorTorque = 10000;

    bool useLimits = false;
    // Degrees, relative to the angle at which the joint was made.
    float lowerAngle = 0;
    float upperAngle = 0;

    void SetMotor(float speedDegreesPerSecond, float maxTorque);
    // Degrees this body has turned relative to the connected one since the joint was made.
    float jointAngle() const;
    // Degrees per second.
    float jointSpeed() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Sync();
    void Connect();
    void SanitizeFields();

    PhysicsWorld* physics = nullptr;
    b2RevoluteJoint* joint = nullptr;
    // Enabled and not yet connected.
    bool connectPending = false;
};
