/*
 * Turns the fields of a collider into Box2D fixtures and keeps the two in step. OnEnable finds the
 * physics world and registers there. Sync then picks the body, has Describe put outline and
 * material into a Build in that body's frame, and calls Rebuild when it differs from the Build
 * last applied. Rebuild gets its shapes from MakeShapes and either updates the fixtures in place
 * or makes new ones. Sync needs the world from OnEnable, and OnDisable undoes everything in
 * reverse.
 */
#include "platform/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/RigidBody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Box2D asserts on outlines it cannot use, so they are checked here first:
// points far enough apart to survive its welding, and not all on one line.
bool UsablePolygon(const std::vector<Vec2>& points)
{
    // The count is checked first, which also keeps the triple loop below small.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices)
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if ((points[i] - points[j]).Length() < b2_linearSlop)
                return false;
    // Each cross product is twice the area of a triangle of three of the points, so points on one
    // line give 0. The corners (0,0), (1,0), (0,1) give 1; with a slop of 0.005 the limit is
    // 0.0001.
    float widest = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            for (std::size_t k = j + 1; k < points.size(); ++k)
                widest = std::max(widest, std::abs(Cross(points[j] - points[i], points[k] - points[i])));
    return widest > 4 * b2_linearSlop * b2_linearSlop;
}

} // namespace

RigidBody2D* Collider2D::attachedRigidBody() const
{
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    for (GameObject* node = &gameObject(); node; node = node->parent())
        if (auto* body = node->GetComponent<RigidBody2D>())
            return body;
    return nullptr;
}

void Collider2D::OnEnable()
{
    // The world is looked up until one is found and then kept. Without one the collider is not
    // registered, and OnDisable has nothing to undo.
    if (!physics)
        physics = PhysicsWorld::Find(gameObject().name);
    if (physics)
        physics->colliders.push_back(this);
}

void Collider2D::OnDisable()
{
    if (!physics)
        return;
    // The order matters. Fixtures go before the static body, because destroying the body frees
    // them and would leave stale pointers in the list. Box2D ends contacts while fixtures are
    // destroyed, so Deliver comes last.
    std::erase(physics->colliders, this);
    DestroyFixtures();
    ReleaseOwnBody();
    physics->Deliver();
}

void Collider2D::Sync()
{
    // Fields are cleaned before they are compared: a NaN never equals itself, so it would make the
    // Build look changed at every Sync.
    SanitizeFields();
    b2Body* target = nullptr;
    const GameObject* bodyObject = &gameObject();
    // A body may have been added above since the last Sync. The static body is then given up, and
    // the differing body pointer in the Build makes Rebuild attach new fixtures.
    if (RigidBody2D* rigidBody = attachedRigidBody()) {
        ReleaseOwnBody();
        target = rigidBody->body;
        bodyObject = &rigidBody->gameObject();
    } else if (ownBody) {
        PhysicsWorld::Follow(*ownBody, gameObject(), ownBodySynced);
        target = ownBody;
    } else {
        // The pose is remembered at creation so that Follow has something to compare with at later
        // Syncs.
        ownBodySynced = PhysicsWorld::PoseOf(gameObject());
        b2BodyDef definition;
        // With a non-finite pose the body starts at the definition's default, the origin without a
        // turn. The definition's default type is static.
        if (Finite(ownBodySynced.position) && std::isfinite(ownBodySynced.degrees)) {
            definition.position.Set(ownBodySynced.position.x, ownBodySynced.position.y);
            definition.angle = ownBodySynced.degrees * DegreesToRadians;
        }
        ownBody = target = physics->box2d().CreateBody(&definition);
    }
    // A body on a component that never awoke (no physics) takes no fixtures.
    if (!target)
        return;
    // The outline is in the body's frame, so moving the whole body object changes nothing here,
    // while moving a child collider relative to it does.
    Build wanted = Describe(*target, *bodyObject);
    if (!(wanted == built))
        Rebuild(wanted);
}

void Collider2D::SanitizeFields()
{
    // Corrections are written back to the fields, so a bad value is warned about once and not at
    // every step. The finite test is needed because NaN < 0 is false.
    auto check = [this](float& value, float fallback, const char* what) {
        if (!std::isfinite(value) || value < 0) {
            Log::Warning(gameObject().name + ": collider " + what + " must be 0 or more; set to " +
                         std::to_string(fallback));
            value = fallback;
        }
    };
    check(density, 1, "density");
    check(friction, 0.4f, "friction");
    check(bounciness, 0, "bounciness");
    // The layer becomes a bit of a 16-bit category in Describe, so 15 (0x8000) is the highest that
    // fits.
    if (layer < 0 || layer >= PhysicsWorld::layerCount) {
        Log::Warning(gameObject().name + ": layer " + std::to_string(layer) + " is not 0 to 15; set to 0");
        layer = 0;
    }
}

// The body object must be this object or one of its ancestors, or the walk would run past the
// root. When it is this object, the loop does nothing and only the scale applies.
Vec2 Collider2D::ToBodyFrame(Vec2 local, const GameObject& bodyObject) const
{
    // The body's frame is its object's place and turn without its scale, so
    // the chain of transforms up to the body object is applied, then its scale.
    Vec2 point = local;
    // For example, a child at (2,0) without turn or scale takes (0.5,0) to (2.5,0); a body object
    // scaled by 3 then makes it (7.5,0).
    for (const GameObject* node = &gameObject(); node != &bodyObject; node = node->parent())
        point = Rotate({point.x * node->localScale.x, point.y * node->localScale.y}, node->localRotation) +
                node->localPosition.xy();
    Vec2 scale = bodyObject.lossyScale();
    return {point.x * scale.x, point.y * scale.y};
}

Collider2D::Build Collider2D::Describe(b2Body& target, const GameObject& bodyObject) const
{
    ColliderShape shape = LocalShape();
    for (Vec2& point : shape.points)
        point = ToBodyFrame(point, bodyObject);
    Vec2 scale = gameObject().lossyScale();
    // A circle cannot be stretched, so one factor serves both axes. The absolute values keep
    // mirrored objects positive: radius 0.5 at scale (2,-3) becomes 1.5.
    shape.radius *= std::max(std::abs(scale.x), std::abs(scale.y));
    bool finite = std::isfinite(shape.radius) && std::all_of(shape.points.begin(), shape.points.end(), Finite);
    // The emptied shape has kind None, which MakeShapes refuses. It also equals itself, unlike one
    // holding NaN, so the warning does not repeat at each Sync.
    if (!finite)
        shape = {};
    return {&target,
            shape,
            density,
            friction,
            bounciness,
            isTrigger,
            static_cast<std::uint16_t>(1u << layer),
            physics->LayerMask(layer)};
}

std::vector<std::unique_ptr<b2Shape>> Collider2D::MakeShapes(const ColliderShape& shape) const
{
    std::vector<std::unique_ptr<b2Shape>> made;
    auto refuse = [this](const char* why) { Log::Warning(gameObject().name + ": collider left out, " + why); };
    switch (shape.kind) {
    case ColliderShape::Kind::None:
        refuse("its shape has non-finite numbers");
        break;
    case ColliderShape::Kind::Circle: {
        // Written as a negation so that NaN is refused as well.
        if (!(shape.radius > 0) || shape.points.size() != 1) {
            refuse("a circle needs a radius above 0");
            break;
        }
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p.Set(shape.points[0].x, shape.points[0].y);
        circle->m_radius = shape.radius;
        made.push_back(std::move(circle));
        break;
    }
    case ColliderShape::Kind::Polygon: {
        if (!UsablePolygon(shape.points)) {
            refuse("an outline needs 3 to 8 points apart from each other and not all on one line");
            break;
        }
        std::vector<b2Vec2> corners;
        for (Vec2 point : shape.points)
            corners.emplace_back(point.x, point.y);
        auto polygon = std::make_unique<b2PolygonShape>();
        // Set builds the convex hull itself, so an outline whose winding is reversed by a mirrored
        // scale still works.
        polygon->Set(corners.data(), static_cast<int32>(corners.size()));
        made.push_back(std::move(polygon));
        break;
    }
    case ColliderShape::Kind::Path: {
        // One two-sided edge per segment: Box2D's chains collide from one side only.
        for (std::size_t i = 1; i < shape.points.size(); ++i) {
            Vec2 from = shape.points[i - 1], to = shape.points[i];
            // Segments too short for Box2D are skipped, so a path of n points gives at most n - 1
            // edges and sometimes fewer.
            if ((to - from).Length() < b2_linearSlop)
                continue;
            auto edge = std::make_unique<b2EdgeShape>();
            edge->SetTwoSided(b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
            made.push_back(std::move(edge));
        }
        if (made.empty())
            refuse("a line needs two points apart from each other");
        break;
    }
    }
    return made;
}

void Collider2D::Rebuild(const Build& wanted)
{
    // Shapes are made before anything is destroyed, because their number and types decide whether
    // the old fixtures can stay.
    std::vector<std::unique_ptr<b2Shape>> shapes = MakeShapes(wanted.shape);
    // A collider that only changes size or material (a basket growing with a
    // bonus) keeps its fixtures, so that its contacts go on: remade fixtures
    // would tell every ball inside a trigger that it left and came back.
    bool keep = !shapes.empty() && wanted.body == built.body && wanted.trigger == built.trigger &&
                shapes.size() == fixtures.size();
    for (std::size_t i = 0; keep && i < shapes.size(); ++i)
        keep = shapes[i]->GetType() == fixtures[i]->GetType();
    if (!keep) {
        DestroyFixtures();
        for (const auto& shape : shapes)
            AddFixture(wanted, *shape);
        // Stored even when no shape could be made, so a refused outline is not tried and warned
        // about again until something in the Build changes.
        built = wanted;
        return;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Shapes and fixtures pair up by index, and the type check above makes the casts below
        // valid.
        b2Fixture& fixture = *fixtures[i];
        switch (shapes[i]->GetType()) {
        case b2Shape::e_circle:
            *static_cast<b2CircleShape*>(fixture.GetShape()) = static_cast<const b2CircleShape&>(*shapes[i]);
            break;
        case b2Shape::e_polygon:
            *static_cast<b2PolygonShape*>(fixture.GetShape()) = static_cast<const b2PolygonShape&>(*shapes[i]);
            break;
        case b2Shape::e_edge:
            *static_cast<b2EdgeShape*>(fixture.GetShape()) = static_cast<const b2EdgeShape&>(*shapes[i]);
            break;
        default:
            break;
        }
        // SetDensity does not change the body's mass by itself; ResetMassData after the loop does.
        fixture.SetDensity(wanted.density);
        fixture.SetFriction(wanted.friction);
        fixture.SetRestitution(wanted.bounciness);
        b2Filter filter;
        filter.categoryBits = wanted.category;
        filter.maskBits = wanted.mask;
        fixture.SetFilterData(filter);
    }
    // Putting the body where it is refreshes its fixtures' bounds in the broad phase.
    wanted.body->ResetMassData();
    wanted.body->SetTransform(wanted.body->GetPosition(), wanted.body->GetAngle());
    built = wanted;
}

void Collider2D::AddFixture(const Build& wanted, const b2Shape& shape)
{
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.density = wanted.density;
    definition.friction = wanted.friction;
    definition.restitution = wanted.bounciness;
    definition.isSensor = wanted.trigger;
    definition.filter.categoryBits = wanted.category;
    definition.filter.maskBits = wanted.mask;
    // The fixture carries its collider, so code that is handed a fixture by Box2D can get back to
    // this object.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture copies the shape, so the one made by MakeShapes may be freed when Rebuild
    // ends.
    fixtures.push_back(wanted.body->CreateFixture(&definition));
}

void Collider2D::DestroyFixtures()
{
    // The list is emptied before the first fixture is destroyed, so anything called meanwhile
    // finds no stale pointers in it.
    for (b2Fixture* fixture : std::exchange(fixtures, {}))
        fixture->GetBody()->DestroyFixture(fixture);
    // An empty Build has no body, so it differs from what the next Sync wants and the fixtures are
    // made again.
    built = {};
}

void Collider2D::ReleaseOwnBody()
{
    if (ownBody)
        physics->box2d().DestroyBody(std::exchange(ownBody, nullptr));
}

void Collider2D::Forget(b2Fixture* fixture)
{
    std::erase(fixtures, fixture);
    // Clearing the Build makes the next Sync rebuild instead of trusting fixtures that are gone.
    built = {};
}

ColliderShape CircleCollider2D::LocalShape() const { return {ColliderShape::Kind::Circle, {offset}, radius}; }

ColliderShape BoxCollider2D::LocalShape() const
{
    // Size (2,1) with offset (1,0) gives corners from (0,-0.5) to (2,0.5), listed
    // counterclockwise. A zero width or height makes corners coincide, and MakeShapes then leaves
    // the collider out.
    Vec2 half = size * 0.5f;
    return {ColliderShape::Kind::Polygon,
            {offset + Vec2{-half.x, -half.y}, offset + Vec2{half.x, -half.y}, offset + half,
             offset + Vec2{-half.x, half.y}},
            0};
}

ColliderShape PolygonCollider2D::LocalShape() const
{
    // The offset is added to a copy, so the points field keeps its values from one Sync to the
    // next.
    ColliderShape shape{ColliderShape::Kind::Polygon, points, 0};
    for (Vec2& point : shape.points)
        point += offset;
    return shape;
}

ColliderShape EdgeCollider2D::LocalShape() const
{
    // The path stays open: the last point is not joined to the first.
    ColliderShape shape{ColliderShape::Kind::Path, points, 0};
    for (Vec2& point : shape.points)
        point += offset;
    return shape;
}
