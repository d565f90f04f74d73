/*
 * Drives one Box2D revolute joint from plain fields given in degrees. Enabling a hinge only
 * registers it with its physics world; Sync then corrects the fields, has Connect build the joint
 * while `connectPending` is set, and copies the motor and limit values into it in radians.
 * Disabling takes the hinge off the world's list and destroys the joint.
 */
#include "platform/HingeJoint2D.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/RigidBody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <utility>

void HingeJoint2D::SetMotor(float speedDegreesPerSecond, float maxTorque)
{
    useMotor = true;
    motorSpeed = speedDegreesPerSecond;
    maxMotorTorque = maxTorque;
}

float HingeJoint2D::jointAngle() const { return joint ? joint->GetJointAngle() / DegreesToRadians : 0; }

float HingeJoint2D::jointSpeed() const { return joint ? joint->GetJointSpeed() / DegreesToRadians : 0; }

void HingeJoint2D::OnEnable()
{
    if (!physics)
        physics = PhysicsWorld::Find(gameObject().name);
    if (!physics)
        return;
    // The world now holds a bare pointer to this hinge, so OnDisable has to take it out again.
    physics->hinges.push_back(this);
    connectPending = true;
}

void HingeJoint2D::OnDisable()
{
    if (!physics)
        return;
    std::erase(physics->hinges, this);
    connectPending = false;
    if (joint)
        physics->box2d().DestroyJoint(std::exchange(joint, nullptr));
}

void HingeJoint2D::SanitizeFields()
{
    // This pass comes first because NaN fails every comparison and would slip through the two
    // checks below.
    for (float* value : {&motorSpeed, &maxMotorTorque, &lowerAngle, &upperAngle}) {
        if (!std::isfinite(*value)) {
            Log::Warning(gameObject().name + ": hinge values must be finite; one was set to 0");
            *value = 0;
        }
    }
    if (maxMotorTorque < 0) {
        Log::Warning(gameObject().name + ": hinge motor torque must be 0 or more; set to 0");
        maxMotorTorque = 0;
    }
    if (lowerAngle > upperAngle) {
        Log::Warning(gameObject().name + ": hinge lower angle above the upper one; swapped");
        std::swap(lowerAngle, upperAngle);
    }
}

void HingeJoint2D::Sync()
{
    SanitizeFields();
    if (connectPending)
        Connect();
    if (!joint)
        return;
    // The speed check must run before SetMotorSpeed overwrites the old value: going from 600 to
    // -600 gives a negative product and resets the limit, while a speed of 0 on either side does
    // not.
    float speed = motorSpeed * DegreesToRadians;
    // Box2D carries the limit's push over from step to step; when the motor
    // turns round, that stored push would hold the body at the limit for
    // several steps (a flipper would answer late), so the limit starts afresh.
    if (speed * joint->GetMotorSpeed() < 0)
        joint->EnableLimit(false);
    joint->EnableMotor(useMotor);
    joint->SetMotorSpeed(speed);
    joint->SetMaxMotorTorque(maxMotorTorque);
    joint->EnableLimit(useLimits);
    joint->SetLimits(lowerAngle * DegreesToRadians, upperAngle * DegreesToRadians);
}

void HingeJoint2D::Connect()
{
    RigidBody2D* own = gameObject().GetComponent<RigidBody2D>();
    RigidBody2D* other = connectedBody.get();
    if (!own || !own->body || other == own) {
        Log::Warning(gameObject().name + ": a hinge needs a body on its own object and another one, or none, to "
                                         "hinge it to; left unconnected");
        // Giving up here keeps the warning from repeating at each Sync; the hinge tries again when
        // it is next enabled.
        connectPending = false;
        return;
    }
    // The connected body is made when its object first becomes active.
    if (other && !other->body)
        return;
    connectPending = false;
    // Box2D measures a joint's angle and speed as B relative to A, so with the own body as B,
    // positive values turn it counter-clockwise.
    b2Body* bodyA = other ? other->body : &physics->ground();
    b2Body* bodyB = own->body;
    Vec2 pivot = gameObject().TransformPoint(anchor);
    Vec2 connectedPivot = pivot;
    if (!autoConfigureConnectedAnchor)
        connectedPivot = other ? other->gameObject().TransformPoint(connectedAnchor) : connectedAnchor;
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y) || !std::isfinite(connectedPivot.x) ||
        !std::isfinite(connectedPivot.y)) {
        Log::Warning(gameObject().name + ": hinge anchors must be finite; left unconnected");
        return;
    }
    b2RevoluteJointDef definition;
    definition.bodyA = bodyA;
    definition.bodyB = bodyB;
    definition.localAnchorA = bodyA->GetLocalPoint(b2Vec2(connectedPivot.x, connectedPivot.y));
    definition.localAnchorB = bodyB->GetLocalPoint(b2Vec2(pivot.x, pivot.y));
    // The present pose becomes angle 0: bodies at 0.5 and 0.2 radians give a reference of 0.3, and
    // the limits count from there.
    definition.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    definition.enableMotor = useMotor;
    definition.motorSpeed = motorSpeed * DegreesToRadians;
    definition.maxMotorTorque = maxMotorTorque;
    definition.enableLimit = useLimits;
    definition.lowerAngle = lowerAngle * DegreesToRadians;
    definition.upperAngle = upperAngle * DegreesToRadians;
    // Box2D destroys a joint along with either of its bodies; this leads from the joint back to
    // the component that points to it.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint = static_cast<b2RevoluteJoint*>(physics->box2d().CreateJoint(&definition));
}
