#pragma once

#include "engine/Component.h"
#include "platform/PhysicsWorld.h"

#include <cstdint>
#include <memory>
#include <vector>

class RigidBody2D;

// The outline of a collider in its object's own units, offset applied and
// before scaling. Circle: one point, the centre. Polygon: a convex outline.
// Path: a line through the points.
struct ColliderShape {
    enum class Kind { None, Circle, Polygon, Path };
    Kind kind = Kind::None;
    std::vector<Vec2> points;
    float radius = 0;
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// The common part of the colliders: what touches what, and how. A collider
// belongs to the RigidBody2D on its object or on the nearest parent that has
// one (a basket's rim pieces are children of the basket's body); with none
// above, it gets a static body of its own that follows its object. Its
// fixtures exist while the component is enabled and active, and are rebuilt
// at the next physics step whenever a field, the object's scale or its place
// on the body changes. The fields may be set at any time.
class Collider2D : public Component {
public:
    Vec2 offset;
    // Mass per square world unit.
    float density = 1;
    float friction = 0.4f;
    // Restitution: 0 stops dead, 1 bounces back at the same speed.
    float bounciness = 0;
    // A trigger does not push; it only reports what enters and leaves it.
    bool isTrigger = false;
    // 0 to 15; the world's layer table says which layers meet.
    int layer = 0;

    // The body this collider is part of, or null when it has its own static body.
    RigidBody2D* attachedRigidBody() const;

protected:
    virtual ColliderShape LocalShape() const = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // What the fixtures were made from, in the body's frame.
    struct Build {
        b2Body* body = nullptr;
        ColliderShape shape;
        float density = 0;
        float friction = 0;
        float bounciness = 0;
        bool trigger = false;
        std::uint16_t category = 0;
        std::uint16_t mask = 0;
        friend bool operator==(const Build&, const Build&) = default;
    };

    void Sync();
    void SanitizeFields();
    Build Describe(b2Body& target, const GameObject& bodyObject) const;
    Vec2 ToBodyFrame(Vec2 local, const GameObject& bodyObject) const;
    // The Box2D shapes of an outline in the body's frame; none, with a
    // warning, when Box2D cannot take it.
    std::vector<std::unique_ptr<b2Shape>> MakeShapes(const ColliderShape& shape) const;
    void Rebuild(const Build& wanted);
    void AddFixture(const Build& wanted, const b2Shape& shape);
    void DestroyFixtures();
    void ReleaseOwnBody();
    // Box2D destroyed the fixture with its body.
    void Forget(b2Fixture* fixture);

    PhysicsWorld* physics = nullptr;
    b2Body* ownBody = nullptr;
    PhysicsWorld::Pose ownBodySynced;
    std::vector<b2Fixture*> fixtures;
    Build built;
};

class CircleCollider2D : public Collider2D {
public:
    // Scaled by the larger of the object's scale factors.
    float radius = 0.5f;

protected:
    ColliderShape LocalShape() const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    ColliderShape LocalShape() const override;
};

// A convex outline of 3 to 8 points.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    ColliderShape LocalShape() const override;
};

// A line through the points, solid from both sides (walls, ramps, thin rails).
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

protected:
    ColliderShape LocalShape() const override;
};
