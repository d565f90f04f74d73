/*
 * Ties one game object to one Box2D body. Awake builds the body from the plain fields and
 * registers it in the physics world's list, and OnDestroy undoes both. Around a step, BeforeStep
 * pushes fields and the object's pose into the body and AfterStep copies the result back, with
 * `synced` holding the pose last agreed on. Without a physics world `body` stays null, and the
 * public calls then read zero or change nothing in the simulation.
 */
#include "platform/RigidBody2D.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

b2BodyType ToBox2D(BodyType type)
{
    switch (type) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    // Reached for Dynamic and for any value outside the enum.
    return b2_dynamicBody;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

void RigidBody2D::Awake()
{
    physics = PhysicsWorld::Find(gameObject().name);
    if (!physics)
        return;
    // Must come before the definition is filled: Box2D asserts on damping that is negative or not
    // finite.
    SanitizeFields();
    synced = PhysicsWorld::PoseOf(gameObject());
    if (!Finite(synced.position) || !std::isfinite(synced.degrees)) {
        Log::Warning(gameObject().name + " has a non-finite place; its body starts at the origin");
        synced = {};
    }
    b2BodyDef definition;
    definition.type = ToBox2D(bodyType);
    definition.position.Set(synced.position.x, synced.position.y);
    definition.angle = synced.degrees * DegreesToRadians;
    definition.gravityScale = gravityScale;
    definition.linearDamping = linearDamping;
    definition.angularDamping = angularDamping;
    definition.fixedRotation = fixedRotation;
    // OnEnable switches it on, when the component is enabled.
    definition.enabled = false;
    body = physics->box2d().CreateBody(&definition);
    physics->bodies.push_back(this);
}

void RigidBody2D::OnEnable()
{
    if (body)
        body->SetEnabled(true);
}

void RigidBody2D::OnDisable()
{
    if (!body)
        return;
    body->SetEnabled(false);
    physics->Deliver();
}

void RigidBody2D::OnDestroy()
{
    if (!body)
        return;
    std::erase(physics->bodies, this);
    // `body` is already null when DestroyBody runs, so contact callbacks fired from inside it find
    // no half-destroyed body here.
    physics->box2d().DestroyBody(std::exchange(body, nullptr));
    physics->Deliver();
}

Vec2 RigidBody2D::velocity() const
{
    return body ? Vec2{body->GetLinearVelocity().x, body->GetLinearVelocity().y} : Vec2{};
}

void RigidBody2D::SetVelocity(Vec2 value)
{
    if (!Finite(value)) {
        Log::Warning(gameObject().name + ": non-finite velocity ignored");
        return;
    }
    if (body)
        body->SetLinearVelocity(b2Vec2(value.x, value.y));
}

float RigidBody2D::angularVelocity() const { return body ? body->GetAngularVelocity() / DegreesToRadians : 0; }

void RigidBody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!std::isfinite(degreesPerSecond)) {
        Log::Warning(gameObject().name + ": non-finite angular velocity ignored");
        return;
    }
    if (body)
        body->SetAngularVelocity(degreesPerSecond * DegreesToRadians);
}

// Also 0 for static and kinematic bodies, to which Box2D gives no mass.
float RigidBody2D::mass() const { return body ? body->GetMass() : 0; }

void RigidBody2D::MovePosition(Vec2 worldPoint)
{
    if (!Finite(worldPoint)) {
        Log::Warning(gameObject().name + ": non-finite move target ignored");
        return;
    }
    // Only stored here; a second call before the next step replaces the first.
    moveTarget = worldPoint;
}

// Corrects the fields themselves, so a bad value is warned about once rather than at every step.
void RigidBody2D::SanitizeFields()
{
    if (!std::isfinite(gravityScale)) {
        Log::Warning(gameObject().name + ": gravity scale must be finite; set to 1");
        gravityScale = 1;
    }
    for (float* damping : {&linearDamping, &angularDamping}) {
        if (!std::isfinite(*damping) || *damping < 0) {
            Log::Warning(gameObject().name + ": damping must be 0 or more; set to 0");
            *damping = 0;
        }
    }
}

bool RigidBody2D::HasCircle() const
{
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (fixture->GetType() == b2Shape::e_circle)
            return true;
    return false;
}

// Needs no null check: a component is in the world's list only while it has a body.
void RigidBody2D::BeforeStep(float step)
{
    SanitizeFields();
    b2BodyType type = ToBox2D(bodyType);
    if (body->GetType() != type)
        body->SetType(type);
    body->SetGravityScale(gravityScale);
    body->SetLinearDamping(linearDamping);
    body->SetAngularDamping(angularDamping);
    body->SetFixedRotation(fixedRotation);
    body->SetBullet(bullet.value_or(type == b2_dynamicBody && HasCircle()));
    // Comes before the move below, whose distance is measured from the body's position after this
    // call.
    PhysicsWorld::Follow(*body, gameObject(), synced);
    if (moveTarget) {
        velocityBeforeMove = velocity();
        b2Vec2 target(moveTarget->x, moveTarget->y);
        // The velocity that covers the whole distance in one step: 0.5 units in a step of 0.02 s
        // gives 25 units per second.
        body->SetLinearVelocity((1 / step) * (target - body->GetPosition()));
    }
}

void RigidBody2D::AfterStep()
{
    // Done before the early return, so a disabled or static body does not keep an old target.
    if (moveTarget) {
        body->SetLinearVelocity(b2Vec2(velocityBeforeMove.x, velocityBeforeMove.y));
        moveTarget.reset();
    }
    if (!body->IsEnabled() || body->GetType() == b2_staticBody)
        return;
    GameObject& moved = gameObject();
    // Physics is flat, so the object keeps its own z.
    moved.SetPosition({body->GetPosition().x, body->GetPosition().y, moved.position().z});
    moved.SetRotation(body->GetAngle() / DegreesToRadians);
    synced = PhysicsWorld::PoseOf(moved);
}
