#pragma once

#include "engine/Component.h"
#include "platform/PhysicsWorld.h"

#include <optional>

enum class BodyType { Dynamic, Kinematic, Static };

// A body moved by the physics: its object follows the body's position and
// rotation after every step, and moving the object by hand teleports the
// body. Its colliders are those on its object and on children without a body
// of their own. The body is made when the component awakes, switched off
// while the component is disabled and destroyed with the object.
//
// The plain fields are read at the start of every physics step.
class RigidBody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    bool fixedRotation = false;
    // Continuous collision against other moving bodies (so a ball does not
    // pass through a flipper). Left unset, it is on for dynamic bodies that
    // have a circle collider.
    std::optional<bool> bullet;

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic; }

    // World units per second. Velocities act at once; they read as 0, and
    // setting them does nothing, before the component has awoken.
    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // From the colliders' densities and areas, as of the last step.
    float mass() const;
    // Brings the body to this world point during the next step, pushing what
    // it meets on the way (for kinematic bodies).
    void MovePosition(Vec2 worldPoint);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class PhysicsWorld;

    void BeforeStep(float step);
    void AfterStep();
    void SanitizeFields();
    bool HasCircle() const;

    PhysicsWorld* physics = nullptr;
    b2Body* body = nullptr;
    PhysicsWorld::Pose synced;
    std::optional<Vec2> moveTarget;
    // The velocity the body had before a MovePosition borrowed it for one step.
    Vec2 velocityBeforeMove;
};
