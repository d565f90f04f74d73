/*
 * Each test builds a small scene in a live Engine, advances it in frames of 0.01 s and compares
 * positions, velocities, log lines or journals of contact notices with values worked out by hand.
 * The PhysicsScene fixture holds the engine and its physics world, while contact recorders write
 * into journals that belong to the test body. Components are set up or changed between frames, so
 * a check comes after at least one frame has had the chance to apply the change. Loops that reuse
 * the scene destroy their objects and run one more frame before the next round. The bounce and
 * bullet tests create a new engine for each measurement instead.
 */
#include "engine/Collision.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Collider2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes every contact notice its object gets as "enter:other", "exit:other"
// or "hit:other", and "late" for one that reached it after its destruction.
class ContactRecorder : public Component {
public:
    // The journal is kept by reference and belongs to the caller, so it has to outlive the last
    // notice this recorder can get. Two recorders may share one journal.
    explicit ContactRecorder(Journal& journal) : log(journal) {}
    void OnTriggerEnter(GameObject& other) override { Note("enter:" + other.name); }
    void OnTriggerExit(GameObject& other) override { Note("exit:" + other.name); }
    void OnCollisionEnter(const Collision& collision) override
    {
        Note("hit:" + collision.other->name);
        // Only the latest collision is kept, for tests that look at its velocity and point; the
        // journal tells whether there were more.
        last = collision;
    }
    Collision last;

private:
    // The state is read when the notice arrives, so a notice delivered after Destroy() loses its
    // text and shows up as "late", which a test can count.
    void Note(std::string entry) { log.push_back(gameObject().isBeingDestroyed() ? "late" : std::move(entry)); }
    Journal& log;
};

// A scene in a real engine with physics, advanced one fixed step per frame.
class PhysicsScene : public ::testing::Test {
public:
    Engine engine;
    // Members are initialised in the order of declaration, so engine has to stay above this line.
    PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();

    void Run(float seconds)
    {
        // Rounding to a whole count keeps a float product that lands just beside an integer from
        // adding or dropping a frame: 0.3 s is 30 frames.
        for (int frame = 0; frame < std::lround(seconds * 100); ++frame)
            engine.Frame(0.01f);
    }

    // The default radius is built into many expected heights: on the floor, whose top is at 0.5,
    // such a ball rests with its centre at 0.75.
    GameObject* Ball(Vec2 at, float radius = 0.25f, std::string name = "ball")
    {
        GameObject* ball = engine.CreateObject(std::move(name));
        ball->localPosition = {at.x, at.y, 0};
        ball->AddComponent<RigidBody2D>();
        ball->AddComponent<CircleCollider2D>()->radius = radius;
        return ball;
    }

    // A box with no body: it gets a static one of its own.
    BoxCollider2D* Box(std::string name, Vec2 at, Vec2 size)
    {
        GameObject* object = engine.CreateObject(std::move(name));
        object->localPosition = {at.x, at.y, 0};
        auto* box = object->AddComponent<BoxCollider2D>();
        // The size is the full width and height, not half of it: a height of 1 centred on y = 0
        // reaches up to 0.5.
        box->size = size;
        return box;
    }

    // A trigger reports what overlaps it but does not hold it up, so a ball falls through a zone.
    BoxCollider2D* Zone(std::string name, Vec2 at, Vec2 size, int layer = 0)
    {
        BoxCollider2D* zone = Box(std::move(name), at, size);
        zone->isTrigger = true;
        zone->layer = layer;
        return zone;
    }

    // Its top is at y = 0.5.
    BoxCollider2D* Floor() { return Box("floor", {0, 0}, {6, 1}); }

    static float Y(const GameObject* object) { return object->position().y; }
};

TEST_F(PhysicsScene, FallingBodiesComeToRestOnTheFloorAtTheHeightOfTheirShape)
{
    struct Case {
        const char* what;
        std::function<GameObject*(PhysicsScene&)> build;
        // Height of the object's own origin, not of its shape. Above the floor's 0.5 that is 0.25
        // for the plain ball, 0.5 for the one scaled by 2, and 0.25 + 1 for the body whose circle
        // hangs 1 below it.
        float restingY;
    };
    Case cases[] = {
        {"ball of radius 0.25",
         [](PhysicsScene& scene) {
             return scene.Ball({-2, 3});
         },
         0.75f},
        {"ball scaled by 2",
         [](PhysicsScene& scene) {
             GameObject* ball = scene.Ball({0, 3});
             ball->localScale = {2, 2};
             return ball;
         },
         1.0f},
        {"body whose collider is on a child 1 below it",
         [](PhysicsScene& scene) {
             GameObject* body = scene.engine.CreateObject("compound");
             body->localPosition = {2, 4, 0};
             // A body balanced on one small circle could tip over, and its origin would then no
             // longer be 1 above the circle.
             body->AddComponent<RigidBody2D>()->fixedRotation = true;
             GameObject* foot = scene.engine.CreateObject("foot", body);
             foot->localPosition = {0, -1, 0};
             foot->AddComponent<CircleCollider2D>()->radius = 0.25f;
             return body;
         },
         1.75f},
    };
    Floor();
    std::vector<GameObject*> bodies;
    std::vector<float> start;
    for (const Case& test : cases) {
        bodies.push_back(test.build(*this));
        start.push_back(Y(bodies.back()));
    }

    // Free fall covers about 0.44 in 0.3 s, so a drop of 0.3 proves that the body is moving before
    // its resting height is checked.
    Run(0.3f);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_LT(Y(bodies[i]), start[i] - 0.3f) << cases[i].what << " does not fall";
    Run(3);
    std::vector<float> settled;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(Y(bodies[i]), cases[i].restingY, 0.02f) << cases[i].what;
        settled.push_back(Y(bodies[i]));
    }
    // Compared with the height just measured rather than the ideal one, so the tolerance can be
    // ten times tighter and catch slow sinking or jitter.
    Run(1);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(Y(bodies[i]), settled[i], 0.002f) << cases[i].what << " keeps moving";
}

TEST_F(PhysicsScene, ColliderBelongsToABodyAddedAfterItAndGivesItItsMass)
{
    Floor();
    GameObject* ball = engine.CreateObject("ball");
    ball->localPosition = {0, 3, 0};
    // The collider is added before any body exists on the object; the later body has to take it
    // over, or the ball would never fall to 0.75.
    auto* collider = ball->AddComponent<CircleCollider2D>();
    collider->radius = 0.25f;
    auto* body = ball->AddComponent<RigidBody2D>();
    Run(3);
    EXPECT_NEAR(Y(ball), 0.75f, 0.02f);
    const float area = 3.14159f * 0.25f * 0.25f;
    // The density has not been set yet, so a mass equal to the area also pins the default density
    // to 1.
    EXPECT_NEAR(body->mass(), area, 1e-3f);
    collider->density = 2;
    ball->localScale = {2, 2};
    engine.Frame(0.01f);
    // Doubling the scale makes the area four times as large and the density doubles it again: 8 *
    // 0.196 is about 1.57.
    EXPECT_NEAR(body->mass(), 2 * 4 * area, 1e-2f);
}

TEST_F(PhysicsScene, GrowingOrShrinkingATriggerTellsOnlyOfRealComingsAndGoings)
{
    // Without gravity the balls stay put, so only the zone's changing size can cause a notice.
    world->SetGravity({0, 0});
    Journal log;
    BoxCollider2D* zone = Zone("zone", {0, 0}, {2, 2});
    zone->gameObject().AddComponent<ContactRecorder>(log);
    // The zone reaches to x = 1. This ball spans 0.45 to 0.95 and overlaps it, while the next
    // spans 1.05 to 1.55 and does not.
    Ball({0.7f, 0}, 0.25f, "inside");
    Ball({1.3f, 0}, 0.25f, "outside");
    Run(0.05f);
    ASSERT_EQ(log, Journal{"enter:inside"});
    // Grown frame by frame, as an animation does.
    for (int frame = 1; frame <= 20; ++frame) {
        // The scale climbs from 1.025 to 1.5, so the zone's edge passes 1.05 early on and ends at
        // 1.5. The ball already inside must not be reported again at any of the 20 sizes.
        float scale = 1 + 0.5f * frame / 20;
        zone->gameObject().localScale = {scale, scale};
        engine.Frame(0.01f);
    }
    EXPECT_EQ(log, (Journal{"enter:inside", "enter:outside"}));
    // The edge drops to 0.2, short of both balls, whose near sides are at 0.45 and 1.05.
    zone->gameObject().localScale = {0.2f, 0.2f};
    Run(0.05f);
    // Both exits may come in either order, so only the part after the two entries is sorted.
    std::sort(log.begin() + 2, log.end());
    EXPECT_EQ(log, (Journal{"enter:inside", "enter:outside", "exit:inside", "exit:outside"}));
}

// Returns the greatest height of the ball's centre from the end of its first fall through the
// following second.
float ReboundPeak(float bounciness)
{
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    GameObject* floor = engine.CreateObject("floor");
    floor->AddComponent<BoxCollider2D>()->size = {6, 1};
    GameObject* ball = engine.CreateObject("ball");
    ball->localPosition = {0, 3, 0};
    ball->AddComponent<CircleCollider2D>()->bounciness = bounciness;
    ball->GetComponent<CircleCollider2D>()->radius = 0.25f;
    auto* body = ball->AddComponent<RigidBody2D>();
    // Until the fall is stopped by the floor.
    bool falling = false;
    int frame = 0;
    // The ball starts at rest, and a speed of 0 is already above -0.5, so the loop may only end
    // once a real fall, faster than 1 downwards, has been seen. The drop of 2.25 takes about 0.7
    // s, well within the cap of 300 frames.
    for (; frame < 300 && !(falling && body->velocity().y > -0.5f); ++frame) {
        engine.Frame(0.01f);
        falling = falling || body->velocity().y < -1;
    }
    // A fatal ASSERT needs a function returning void, so this one records the failure and carries
    // on.
    EXPECT_LT(frame, 300) << "the ball never reached the floor";
    float peak = ball->position().y;
    for (int after = 0; after < 100; ++after) {
        engine.Frame(0.01f);
        peak = std::max(peak, ball->position().y);
    }
    return peak;
}

TEST(PhysicsBounce, BouncinessDecidesHowHighTheBallComesBack)
{
    struct Case {
        // With 0 the ball should stay near 0.75. Keeping 0.8 of the speed keeps 0.64 of the
        // height: 0.75 + 0.64 * 2.25 is about 2.19, inside the wider bounds of the second case.
        float bounciness;
        float lowest;
        float highest;
    };
    // Dropped from 3 onto a floor at 0.5, the ball of radius 0.25 lands at 0.75.
    for (const Case& test : {Case{0, 0.7f, 0.8f}, Case{0.8f, 1.9f, 2.5f}}) {
        float peak = ReboundPeak(test.bounciness);
        EXPECT_GT(peak, test.lowest) << "bounciness " << test.bounciness;
        EXPECT_LT(peak, test.highest) << "bounciness " << test.bounciness;
    }
}

TEST(PhysicsBullet, FastBallDoesNotPassThroughAThinEdgeOnAMovingBody)
{
    // Two world units per step against an edge with no thickness, on a free
    // body as a flipper is: only continuous collision stops that.
    auto shoot = [](std::optional<bool> bullet) {
        Engine engine;
        engine.AddSystem<PhysicsWorld>()->SetGravity({0, 0});
        GameObject* paddle = engine.CreateObject("paddle");
        paddle->AddComponent<RigidBody2D>();
        paddle->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {1, 0}};
        GameObject* ball = engine.CreateObject("ball");
        ball->localPosition = {0, 1.05f, 0};
        auto* body = ball->AddComponent<RigidBody2D>();
        // An empty optional leaves the choice to the body's default; true and false force it.
        body->bullet = bullet;
        ball->AddComponent<CircleCollider2D>()->radius = 0.1f;
        // In one step the ball would go from 1.05 to -0.95. With a radius of 0.1 it touches the
        // edge at y = 0 in neither place, so a test of end positions alone sees no contact.
        body->SetVelocity({0, -200});
        for (int frame = 0; frame < 5; ++frame)
            engine.Frame(0.01f);
        // The paddle is free to be knocked away, so the side the ball is on can only be told
        // relative to it.
        return ball->position().y - paddle->position().y;
    };
    EXPECT_GT(shoot(std::nullopt), 0) << "a ball is a bullet by default";
    EXPECT_GT(shoot(true), 0);
    EXPECT_LT(shoot(false), 0) << "the shot is fast enough to tunnel without continuous collision";
}

TEST_F(PhysicsScene, BallFallingThroughAZoneEntersThenLeavesOnlyWhenTheLayersMeet)
{
    struct Case {
        bool meet;
        Journal zoneHears;
        Journal ballHears;
    };
    for (const Case& test :
         {Case{true, {"enter:ball", "exit:ball"}, {"enter:zone", "exit:zone"}}, Case{false, {}, {}}}) {
        Journal zoneLog, ballLog;
        // The pair matches the layers given below, 2 for the zone's collider and 1 for the ball's.
        // It is set anew each round because the world is shared by both cases.
        world->SetLayersMeet(1, 2, test.meet);
        BoxCollider2D* zone = Zone("zone", {0, 0}, {2, 0.5f}, 2);
        zone->gameObject().AddComponent<ContactRecorder>(zoneLog);
        GameObject* ball = Ball({0, 2});
        ball->GetComponent<CircleCollider2D>()->layer = 1;
        ball->AddComponent<ContactRecorder>(ballLog);

        Run(1);
        // This guards the case with empty journals: silence means something only if the ball
        // really crossed the zone, whose lower side is at -0.25.
        ASSERT_LT(Y(ball), -0.5f) << "the ball should have gone right through the zone";
        EXPECT_EQ(zoneLog, test.zoneHears) << "layers meet: " << test.meet;
        EXPECT_EQ(ballLog, test.ballHears) << "layers meet: " << test.meet;
        zone->gameObject().Destroy();
        ball->Destroy();
        // The frame lets the destruction finish while the journals of this round still exist.
        engine.Frame(0.01f);
    }
}

TEST_F(PhysicsScene, CollisionTellsBothSidesTheImpactVelocityAndPoint)
{
    world->SetGravity({0, 0});
    Journal log;
    BoxCollider2D* floor = Floor();
    auto* floorEar = floor->gameObject().AddComponent<ContactRecorder>(log);
    GameObject* ball = Ball({0, 1.5f});
    auto* ballEar = ball->AddComponent<ContactRecorder>(log);
    ball->GetComponent<RigidBody2D>()->SetVelocity({0, -5});

    Run(0.5f);
    // Both sides write to the same journal, and which is told first does not matter here.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Journal{"hit:ball", "hit:floor"})) << "one notice to each side, none repeated while touching";
    EXPECT_NEAR(ballEar->last.relativeVelocity.x, 0, 1e-3f);
    // The velocity is the other side's minus one's own: the ball hears 0 - (-5) = 5 and the floor
    // hears -5 - 0 = -5.
    EXPECT_NEAR(ballEar->last.relativeVelocity.y, 5, 0.1f);
    EXPECT_NEAR(floorEar->last.relativeVelocity.y, -5, 0.1f);
    EXPECT_EQ(ballEar->last.other, &floor->gameObject());
    EXPECT_NEAR(ballEar->last.point.x, 0, 0.01f);
    // The point lies on the floor's top, at 0.5, not at the ball's centre.
    EXPECT_NEAR(ballEar->last.point.y, 0.5f, 0.02f);
}

// Drives the hinge's motor every physics step, as a flipper does: one way at
// rest, the other while pressed.
class MotorDriver : public Component {
public:
    bool pressed = false;
    float speed = 720;

protected:
    // The hinge is looked up on the same object at each step, so the driver needs a HingeJoint2D
    // beside it. Only the sign of the speed changes with pressed.
    void FixedUpdate() override { gameObject().GetComponent<HingeJoint2D>()->SetMotor(pressed ? -speed : speed, 1000); }
};

TEST_F(PhysicsScene, MotorisedHingeHoldsAtOneLimitThenTheOtherWhenTheMotorTurns)
{
    GameObject* flipper = engine.CreateObject("flipper");
    flipper->localPosition = {1.5f, 0, 0};
    flipper->AddComponent<RigidBody2D>();
    flipper->AddComponent<BoxCollider2D>()->size = {1, 0.2f};
    auto* hinge = flipper->AddComponent<HingeJoint2D>();
    // The anchor is in the flipper's own coordinates: the left end of a box 1 wide centred on x =
    // 1.5, so the pivot is at x = 1.
    hinge->anchor = {-0.5f, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -30;
    hinge->upperAngle = 25;
    auto* driver = flipper->AddComponent<MotorDriver>();

    // At 720 degrees per second the 25 degrees take only a few steps; the rest of the time shows
    // that the motor holds the flipper at the limit against gravity.
    Run(0.5f);
    EXPECT_NEAR(hinge->jointAngle(), 25, 1);
    EXPECT_NEAR(flipper->rotation(), 25, 1);
    driver->pressed = true;
    // Exactly one frame, because the check is about the first step after the press; a longer run
    // would hide a delay.
    engine.Frame(0.01f);
    // Box2D's stored limit push held it for five steps before the hinge cleared it.
    EXPECT_LT(hinge->jointSpeed(), -300) << "the flipper turns back at the first step of the press";
    Run(0.5f);
    EXPECT_NEAR(hinge->jointAngle(), -30, 1);
    // Working the pivot out from the flipper's transform shows that the hinge did not drift or
    // come apart while swinging between its limits.
    Vec2 pivot = flipper->TransformPoint({-0.5f, 0});
    EXPECT_NEAR(pivot.x, 1, 0.01f);
    EXPECT_NEAR(pivot.y, 0, 0.01f);
}

TEST_F(PhysicsScene, HingeToAnotherBodyTurnsRelativeToIt)
{
    world->SetGravity({0, 0});
    GameObject* base = engine.CreateObject("base");
    auto* baseBody = base->AddComponent<RigidBody2D>();
    baseBody->bodyType = BodyType::Kinematic;
    base->AddComponent<BoxCollider2D>();
    GameObject* arm = engine.CreateObject("arm");
    arm->localPosition = {1, 0, 0};
    arm->AddComponent<RigidBody2D>();
    arm->AddComponent<BoxCollider2D>()->size = {1, 0.2f};
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->connectedBody = baseBody;
    hinge->anchor = {-0.5f, 0};
    // Set once and expected to last: 90 degrees per second for one second gives the angle of 90
    // below.
    hinge->SetMotor(90, 100);
    baseBody->SetVelocity({1, 0});

    Run(1);
    EXPECT_NEAR(hinge->jointAngle(), 90, 3);
    Vec2 pivot = arm->TransformPoint({-0.5f, 0});
    // The pivot starts at 1 - 0.5 = 0.5 and the base moves 1 to the right in the second.
    EXPECT_NEAR(pivot.x, 1.5f, 0.02f) << "the pivot rides along with the base";
    EXPECT_NEAR(pivot.y, 0, 0.02f);
}

// Destroys an object as soon as something enters its object's trigger.
class DestroyOnEnter : public Component {
public:
    // Must be set before the first entry, since the notice dereferences it without a check.
    GameObject* victim = nullptr;
    void OnTriggerEnter(GameObject&) override { victim->Destroy(); }
};

TEST_F(PhysicsScene, ObjectDestroyedDuringATriggerNoticeGetsNoMoreAndTheOtherSeesItLeave)
{
    struct Case {
        const char* destroyed;
        const char* survivor;
    };
    for (const Case& test : {Case{"ball", "zone"}, Case{"zone", "ball"}}) {
        Journal zoneLog, ballLog;
        BoxCollider2D* zone = Zone("zone", {0, 0}, {2, 1});
        zone->gameObject().AddComponent<ContactRecorder>(zoneLog);
        GameObject* ball = Ball({0, 1});
        ball->AddComponent<ContactRecorder>(ballLog);
        // The destroyer sits on the zone in both cases, so one round destroys the other object and
        // the other round destroys the very object being notified.
        auto* destroyer = zone->gameObject().AddComponent<DestroyOnEnter>();
        destroyer->victim = std::string(test.destroyed) == "ball" ? ball : &zone->gameObject();
        Journal& destroyedLog = destroyer->victim == ball ? ballLog : zoneLog;
        Journal& survivorLog = destroyer->victim == ball ? zoneLog : ballLog;

        Run(1);
        // Only late notices are ruled out. Whether the destroyed object heard of the entry at all
        // is left open, as that depends on who is told first.
        EXPECT_EQ(std::count(destroyedLog.begin(), destroyedLog.end(), "late"), 0) << test.destroyed;
        EXPECT_EQ(survivorLog, (Journal{std::string("enter:") + test.destroyed, std::string("exit:") + test.destroyed}))
            << test.survivor;
        // One of the two is already gone and its pointer may dangle, so what is left is looked up
        // by name and null is skipped.
        for (GameObject* left : {engine.FindObject("ball"), engine.FindObject("zone")})
            if (left)
                left->Destroy();
        engine.Frame(0.01f);
    }
}

TEST_F(PhysicsScene, KinematicBodyHangsUntilMadeDynamic)
{
    GameObject* ball = Ball({0, 3});
    auto* body = ball->GetComponent<RigidBody2D>();
    body->SetKinematic(true);
    Run(0.5f);
    // Compared almost exactly, since a kinematic body with no velocity should not move at all
    // under gravity.
    EXPECT_FLOAT_EQ(Y(ball), 3);
    body->SetKinematic(false);
    Run(0.5f);
    // Half of g t squared, 1.2 after half a second.
    EXPECT_NEAR(Y(ball), 3 - 1.2f, 0.1f);
}

TEST_F(PhysicsScene, KinematicMovePositionArrivesInOneStepAndPushes)
{
    world->SetGravity({0, 0});
    GameObject* pusher = engine.CreateObject("pusher");
    auto* body = pusher->AddComponent<RigidBody2D>();
    body->SetKinematic(true);
    pusher->AddComponent<BoxCollider2D>();
    GameObject* ball = Ball({0.9f, 0});

    body->MovePosition({0.3f, 0});
    engine.Frame(0.01f);
    EXPECT_NEAR(pusher->position().x, 0.3f, 1e-4f);
    // Covering 0.3 in one step amounts to 30 units per second. If that speed remained, the next
    // frame would carry the pusher on to 0.6, which the second position check would catch.
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f) << "the move does not leave a velocity behind";
    engine.Frame(0.01f);
    EXPECT_NEAR(pusher->position().x, 0.3f, 1e-4f);
    EXPECT_GT(ball->GetComponent<RigidBody2D>()->velocity().x, 1) << "the ball in the way was pushed";
}

TEST_F(PhysicsScene, MovingAnObjectByHandPutsItsBodyThere)
{
    GameObject* ball = Ball({0, 3});
    auto* body = ball->GetComponent<RigidBody2D>();
    Run(0.5f);
    ball->localPosition = {4, 6, 0};
    // After half a second of falling the ball moves at about 4.9 per second and would drop some
    // 0.5 in the next 0.1 s. From rest it drops about 0.05, which fits the window of 5.9 to 6.
    body->SetVelocity({0, 0});
    Run(0.1f);
    EXPECT_NEAR(ball->position().x, 4, 1e-4f);
    EXPECT_LT(Y(ball), 6);
    EXPECT_GT(Y(ball), 5.9f);

    // A trigger without a body follows its object too: slid under the ball, it meets it.
    Journal log;
    BoxCollider2D* zone = Zone("zone", {-4, 3}, {1, 1});
    zone->gameObject().AddComponent<ContactRecorder>(log);
    // The zone first spends a few frames far from the ball, so that the later move is one of an
    // already running trigger and not its first placement.
    Run(0.05f);
    // The zone's top is now at 5.5, just below the ball's lower side at about 5.64, so the ball
    // has yet to enter and then falls out below.
    zone->gameObject().localPosition = {4, 5, 0};
    Run(0.5f);
    EXPECT_EQ(log, (Journal{"enter:ball", "exit:ball"}));
}

TEST_F(PhysicsScene, DisabledObjectStopsAndTouchesNothingUntilEnabled)
{
    Journal log;
    BoxCollider2D* zone = Zone("zone", {0, 0}, {2, 1});
    zone->gameObject().AddComponent<ContactRecorder>(log);
    GameObject* ball = Ball({0, 2});
    Run(0.2f);
    // About 1.8 after 0.2 s of falling, still clear of the zone's top at 0.5, so the entry can
    // only come after the object is enabled again.
    float height = Y(ball);
    ball->SetActive(false);
    Run(1);
    EXPECT_FLOAT_EQ(Y(ball), height);
    EXPECT_EQ(log, Journal{});
    ball->SetActive(true);
    Run(1);
    EXPECT_LT(Y(ball), -1);
    EXPECT_EQ(log, (Journal{"enter:ball", "exit:ball"}));
}

TEST_F(PhysicsScene, SwitchingOffInsideATriggerLeavesIt)
{
    struct Case {
        const char* what;
        std::function<void(GameObject& ball)> switchOff;
    };
    Case cases[] = {
        {"object deactivated", [](GameObject& ball) { ball.SetActive(false); }},
        {"collider disabled", [](GameObject& ball) { ball.GetComponent<CircleCollider2D>()->SetEnabled(false); }},
        {"body disabled", [](GameObject& ball) { ball.GetComponent<RigidBody2D>()->SetEnabled(false); }},
        {"object destroyed", [](GameObject& ball) { ball.Destroy(); }},
    };
    // The ball would otherwise fall out of the zone by itself and cause the exit that switching
    // off is meant to cause.
    world->SetGravity({0, 0});
    for (const Case& test : cases) {
        Journal log;
        BoxCollider2D* zone = Zone("zone", {0, 0}, {2, 2});
        zone->gameObject().AddComponent<ContactRecorder>(log);
        // Held by a Ref because one case destroys the ball: the test at the end of the round can
        // then see that it is gone, where a raw pointer would dangle.
        Ref<GameObject> ball = Ball({0, 0});
        Run(0.05f);
        ASSERT_EQ(log, Journal{"enter:ball"}) << test.what;
        test.switchOff(*ball);
        // The exit has to come within a single frame; the longer run after it shows that it is not
        // repeated.
        engine.Frame(0.01f);
        EXPECT_EQ(log, (Journal{"enter:ball", "exit:ball"})) << test.what;
        Run(0.1f);
        EXPECT_EQ(log.size(), 2u) << test.what;
        zone->gameObject().Destroy();
        if (ball)
            ball->Destroy();
        engine.Frame(0.01f);
    }
}

TEST_F(PhysicsScene, UnusableShapesAreLeftOutWithOneWarning)
{
    struct Case {
        const char* what;
        std::function<void(GameObject& object)> make;
    };
    float nan = std::numeric_limits<float>::quiet_NaN();
    Case cases[] = {
        {"zero radius", [](GameObject& object) { object.AddComponent<CircleCollider2D>()->radius = 0; }},
        {"points on a line",
         [](GameObject& object) {
             object.AddComponent<PolygonCollider2D>()->points = {{-1, 0}, {0, 0}, {1, 0}};
         }},
        {"nine points",
         [](GameObject& object) {
             auto* polygon = object.AddComponent<PolygonCollider2D>();
             // Cleared so that the count is nine whatever points the collider starts with.
             polygon->points.clear();
             // Steps of 40 degrees put the points at 0 to 320 on a unit circle, a sound convex
             // outline. Only their number is wrong, as Box2D by default takes at most 8 corners.
             for (int i = 0; i < 9; ++i)
                 polygon->points.push_back(Rotate({1, 0}, 40.0f * i));
         }},
        {"flat box",
         [](GameObject& object) {
             object.AddComponent<BoxCollider2D>()->size = {2, 0};
         }},
        {"non-finite offset",
         [nan](GameObject& object) {
             object.AddComponent<BoxCollider2D>()->offset = {nan, 0};
         }},
        {"line of one point",
         [](GameObject& object) {
             object.AddComponent<EdgeCollider2D>()->points = {{0, 0}};
         }},
    };
    for (const Case& test : cases) {
        // The lines of the previous case would otherwise be counted too, as every case names its
        // object "shelf".
        Log::ClearRecent();
        GameObject* shelf = engine.CreateObject("shelf");
        test.make(*shelf);
        GameObject* ball = Ball({0, 1});
        Run(1);
        EXPECT_LT(Y(ball), -1) << test.what << ": the ball should fall through";
        auto warnings =
            std::count_if(Log::RecentLines().begin(), Log::RecentLines().end(), [](const std::string& line) {
                return line.find("shelf: collider left out") != std::string::npos;
            });
        // The shape stays unusable for all 100 frames, so a count of one also rules out a warning
        // per frame.
        EXPECT_EQ(warnings, 1) << test.what;
        shelf->Destroy();
        ball->Destroy();
        engine.Frame(0.01f);
    }
}

TEST_F(PhysicsScene, NonFiniteValuesFallBackWithAWarning)
{
    float nan = std::numeric_limits<float>::quiet_NaN();
    Floor();
    GameObject* ball = Ball({0, 3});
    auto* body = ball->GetComponent<RigidBody2D>();
    auto* collider = ball->GetComponent<CircleCollider2D>();
    Log::ClearRecent();
    // All the bad values are in place before the first frame, so the ball has to fall with every
    // fallback working at once.
    body->gravityScale = nan;
    body->SetVelocity({nan, 0});
    collider->friction = -1;
    collider->layer = 16;
    world->SetGravity({0, nan});
    Run(0.3f);
    // Given in mid-fall, so the body has a good place to keep. The finite y of 0 must not be used
    // either, as it lies inside the floor.
    ball->localPosition = {nan, 0, 0};
    Run(3);
    EXPECT_NEAR(Y(ball), 0.75f, 0.02f) << "fell and landed as if nothing had been set";
    EXPECT_NEAR(ball->position().x, 0, 1e-3f);
    // Each phrase belongs to a different bad value set above, so none may be replaced in silence.
    for (const char* said :
         {"gravity scale", "non-finite velocity", "friction", "layer 16", "gravity must be", "non-finite place"})
        EXPECT_TRUE(Log::Contains(said)) << said;
}

} // namespace
