/*
 * Advances a Box2D world one fixed step at a time and turns its contacts into calls on components.
 * Each step pushes game-side changes into fixtures, bodies and joints, runs the solver, reads the
 * result back and then delivers what the listener recorded. The notices queue links the two
 * halves: Box2D's callbacks only append to it, and Deliver drains it.
 */
#include "platform/PhysicsWorld.h"

#include "engine/Collision.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Collider2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/RigidBody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

namespace {

// The cast holds only if whoever makes a fixture stores its Collider2D's address in the user data.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

Vec2 ToVec2(b2Vec2 v) { return {v.x, v.y}; }

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::layerCount; }

} // namespace

// Records what Box2D reports, to be told after the step, and clears the
// components' handles of fixtures and joints that Box2D destroys with a body.
class PhysicsWorld::Listener : public b2ContactListener, public b2DestructionListener {
public:
    explicit Listener(PhysicsWorld& physicsWorld) : physics(physicsWorld) {}

    void BeginContact(b2Contact* contact) override
    {
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        // Box2D computes no manifold for a sensor, so a trigger notice leaves before the point and
        // velocity are worked out.
        if (fixtureA->IsSensor() || fixtureB->IsSensor()) {
            physics.notices.push_back(Between(Notice::Kind::TriggerEnter, contact));
            return;
        }
        Notice notice = Between(Notice::Kind::CollisionEnter, contact);
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        b2Vec2 point = manifold.points[0];
        // Only the first pointCount entries are meaningful. A box landing flat may touch at x = 1
        // and x = 3, and reports the middle, x = 2.
        if (contact->GetManifold()->pointCount == 2)
            point = 0.5f * (manifold.points[0] + manifold.points[1]);
        notice.point = ToVec2(point);
        // The velocity at the point includes spin and is read before the solver answers this
        // contact, so it is that of the impact, not of the rebound.
        notice.velocityOfB = ToVec2(fixtureB->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                                    fixtureA->GetBody()->GetLinearVelocityFromWorldPoint(point));
        physics.notices.push_back(std::move(notice));
    }

    void EndContact(b2Contact* contact) override
    {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
            physics.notices.push_back(Between(Notice::Kind::TriggerExit, contact));
    }

    void SayGoodbye(b2Fixture* fixture) override { ColliderOf(fixture)->Forget(fixture); }

    void SayGoodbye(b2Joint* joint) override
    {
        reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)->joint = nullptr;
    }

private:
    static Notice Between(Notice::Kind kind, b2Contact* contact)
    {
        return {kind,
                &ColliderOf(contact->GetFixtureA())->gameObject(),
                &ColliderOf(contact->GetFixtureB())->gameObject(),
                {},
                {}};
    }

    PhysicsWorld& physics;
};

PhysicsWorld::PhysicsWorld() : listener(std::make_unique<Listener>(*this)), world(b2Vec2(0, -9.81f))
{
    world.SetContactListener(listener.get());
    world.SetDestructionListener(listener.get());
    b2BodyDef groundDefinition;
    groundBody = world.CreateBody(&groundDefinition);
    masks.fill(0xFFFF);
}

PhysicsWorld::~PhysicsWorld()
{
    // The engine destroys the scene before its systems, so no component is
    // left holding a body; the world must not call back while it goes.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Find(std::string_view askedBy)
{
    PhysicsWorld* found = Engine::Exists() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
    if (!found)
        Log::Warning("no physics in this engine; " + std::string(askedBy) + " stays out of it");
    return found;
}

Vec2 PhysicsWorld::gravity() const { return ToVec2(world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 acceleration)
{
    if (!std::isfinite(acceleration.x) || !std::isfinite(acceleration.y)) {
        Log::Warning("gravity must be finite; kept as it was");
        return;
    }
    world.SetGravity(b2Vec2(acceleration.x, acceleration.y));
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet)
{
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("layers run from 0 to 15; " + std::to_string(a) + " and " + std::to_string(b) +
                     " left as they were");
        return;
    }
    // Box2D's mask filtering needs each side to accept the other, so both masks change together.
    // Parting layers 2 and 5 clears bit 5 of masks[2] (0xFFFF becomes 0xFFDF) and bit 2 of
    // masks[5] (0xFFFB).
    auto set = [meet](std::uint16_t& mask, int bit) {
        mask = static_cast<std::uint16_t>(meet ? mask | (1u << bit) : mask & ~(1u << bit));
    };
    set(masks[a], b);
    set(masks[b], a);
}

// The index is unchecked: the caller must pass a layer from 0 to 15.
std::uint16_t PhysicsWorld::LayerMask(int layer) const { return masks[layer]; }

PhysicsWorld::Pose PhysicsWorld::PoseOf(const GameObject& object)
{
    return {object.position().xy(), object.rotation()};
}

void PhysicsWorld::Follow(b2Body& body, GameObject& object, Pose& synced)
{
    Pose now = PoseOf(object);
    // Exact equality marks an object the game left alone, and its body stays with the simulation.
    // NaN equals nothing, so a broken pose always reaches the check below.
    if (now == synced)
        return;
    if (!std::isfinite(now.position.x) || !std::isfinite(now.position.y) || !std::isfinite(now.degrees)) {
        Log::Warning(object.name + " was moved to a non-finite place; put back where its body is");
        Vec3 position = object.position();
        object.SetPosition({body.GetPosition().x, body.GetPosition().y, std::isfinite(position.z) ? position.z : 0});
        object.SetRotation(body.GetAngle() / DegreesToRadians);
        // Read back from the object, so that rounding in the degree conversion is not taken for a
        // move at the next step.
        synced = PoseOf(object);
        return;
    }
    body.SetTransform(b2Vec2(now.position.x, now.position.y), now.degrees * DegreesToRadians);
    // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
    body.SetAwake(true);
    synced = now;
}

// The three lists must not change while they are walked, so no Sync, BeforeStep or AfterStep may
// register or remove a component. Handlers run last, once Box2D has finished stepping.
void PhysicsWorld::FixedStep(float step)
{
    // Fixtures first: a body's defaults (bullet for a ball) depend on them.
    for (Collider2D* collider : colliders)
        collider->Sync();
    for (RigidBody2D* body : bodies)
        body->BeforeStep(step);
    for (HingeJoint2D* hinge : hinges)
        hinge->Sync();
    world.Step(step, 8, 3);
    for (RigidBody2D* body : bodies)
        body->AfterStep();
    Deliver();
}

void PhysicsWorld::Deliver()
{
    // A handler may cause notices of its own (by switching a body off); the
    // delivery under way picks them up.
    if (delivering)
        return;
    delivering = true;
    while (!notices.empty()) {
        // Taking the whole queue first lets handlers append to notices without invalidating this
        // loop; what they add forms the next batch.
        std::vector<Notice> batch = std::exchange(notices, {});
        for (const Notice& notice : batch) {
            Tell(notice, true);
            Tell(notice, false);
        }
    }
    delivering = false;
}

void PhysicsWorld::Tell(const Notice& notice, bool toA)
{
    GameObject* target = (toA ? notice.a : notice.b).get();
    GameObject* source = (toA ? notice.b : notice.a).get();
    if (!target || !source)
        return;
    // Held so that a handler that loads a scene cannot free them under the loop.
    std::shared_ptr<GameObject> self = target->SharedFromThis();
    std::shared_ptr<GameObject> other = source->SharedFromThis();
    // Each side gets the other's velocity relative to itself: if B moves at (-3, 0) seen from A, B
    // is told (3, 0).
    Collision collision{other.get(), toA ? notice.velocityOfB : notice.velocityOfB * -1, notice.point};
    // Walk a copy: a handler may add components.
    std::vector<std::shared_ptr<Component>> listeners = self->components();
    for (const auto& component : listeners) {
        if (self->isBeingDestroyed())
            return;
        switch (notice.kind) {
        case Notice::Kind::TriggerEnter:
            component->OnTriggerEnter(*other);
            break;
        case Notice::Kind::TriggerExit:
            component->OnTriggerExit(*other);
            break;
        case Notice::Kind::CollisionEnter:
            component->OnCollisionEnter(collision);
            break;
        }
    }
}
