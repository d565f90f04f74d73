#pragma once

#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <box2d/b2_world.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Collider2D;
class GameObject;
class HingeJoint2D;
class RigidBody2D;

// The 2D physics of the scene: a Box2D world advanced once per fixed step, the
// collision layers, and the contact notices handed to components after each
// step. The application adds it to the engine, which owns it; bodies,
// colliders and hinges register with it while they are alive and are brought
// up to date with their objects at the start of every step.
//
// Nothing is made or destroyed while Box2D steps: the contact listener only
// records, fixtures and joints are made in the step's own sync before
// b2World::Step, and components destroy theirs from their hooks, which never
// run inside it. Notices caused by disabling or destroying outside a step (a
// ball leaving a trigger because it was switched off) are delivered as soon
// as the Box2D call that caused them has returned.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int layerCount = 16;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of the current engine; null, with a warning naming the
    // asking object, when the application added none.
    static PhysicsWorld* Find(std::string_view askedBy);

    // World units per second squared.
    Vec2 gravity() const;
    void SetGravity(Vec2 acceleration);

    // Whether colliders on the two layers touch and trigger each other; every
    // pair meets until told otherwise. Applies from the next step.
    void SetLayersMeet(int a, int b, bool meet);

    void FixedStep(float step) override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class RigidBody2D;
    class Listener;

    // Where a body was last put by, or read back into, its object; a
    // difference at the next step means the game moved the object.
    struct Pose {
        Vec2 position;
        float degrees = 0;
        friend bool operator==(const Pose&, const Pose&) = default;
    };

    struct Notice {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
        Kind kind;
        Ref<GameObject> a;
        Ref<GameObject> b;
        Vec2 point;
        // Velocity of b's body relative to a's at the point.
        Vec2 velocityOfB;
    };

    static Pose PoseOf(const GameObject& object);
    // Teleports the body to its object when the game has moved the object.
    static void Follow(b2Body& body, GameObject& object, Pose& synced);
    std::uint16_t LayerMask(int layer) const;
    b2Body& ground() { return *groundBody; }
    b2World& box2d() { return world; }
    void Deliver();
    void Tell(const Notice& notice, bool toA);

    std::unique_ptr<Listener> listener;
    b2World world;
    b2Body* groundBody = nullptr;
    std::array<std::uint16_t, layerCount> masks;
    std::vector<RigidBody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<HingeJoint2D*> hinges;
    std::vector<Notice> notices;
    bool delivering = false;
};
