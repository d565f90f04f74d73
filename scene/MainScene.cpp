#include "scene/Scenes.h"

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Renderable.h"
#include "platform/Collider2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/RigidBody2D.h"

// The scene values of the board as it stands: where things are, what they
// look like and how they feel. The game's logic lives elsewhere; the two small
// components here only let the board be tried out by hand until the flipper
// and ball logic of the game takes over.

namespace {

constexpr float boardHalfWidth = 3.2f;
constexpr float boardTop = 5.68f;
constexpr float drainY = -6.5f;
constexpr Vec2 ballStart{0.6f, 4.2f};
constexpr float flipperLength = 1.5f;
constexpr float flipperThickness = 0.28f;
constexpr float flipperPivotX = 1.72f;
constexpr float flipperPivotY = -3.9f;
// Rest and raised angles, in degrees either side of level.
constexpr float flipperSwing = 28;
constexpr float flipperMotorSpeed = 1400;
constexpr float flipperMotorTorque = 4000;

const Color guideColor = Color::FromHex(0x7FD1FF);

// Drives a flipper's hinge motor from the pointer: the motor pushes towards
// rest, and the opposite way while the pointer is held.
class TryOutFlipper : public Component {
public:
    Ref<HingeJoint2D> hinge;
    float restSpeed = 0;

protected:
    void FixedUpdate() override
    {
        if (HingeJoint2D* joint = hinge.get())
            joint->SetMotor(Input::PointerHeld() ? -restSpeed : restSpeed, flipperMotorTorque);
    }
};

// Puts a drained ball back at the top of the board.
class TryOutBall : public Component {
protected:
    void Update() override
    {
        if (gameObject().position().y > drainY)
            return;
        gameObject().SetPosition({ballStart.x, ballStart.y, 0});
        if (auto* body = gameObject().GetComponent<RigidBody2D>())
            body->SetVelocity({0, 0});
    }
};

void AddWall(Engine& engine, const char* name, std::vector<Vec2> points)
{
    GameObject* wall = engine.CreateObject(name);
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->points = points;
    edge->friction = 0.1f;
    edge->bounciness = 0.3f;
    auto* line = wall->AddComponent<LineRenderer>();
    line->points = std::move(points);
    line->width = 0.08f;
    line->color = guideColor;
    line->sortingOrder = 5;
}

// side is -1 for the left flipper, +1 for the right one.
void AddFlipper(Engine& engine, const char* name, float side)
{
    GameObject* flipper = engine.CreateObject(name);
    flipper->localPosition = {side * (flipperPivotX - flipperLength / 2), flipperPivotY, 0};
    flipper->AddComponent<RigidBody2D>()->gravityScale = 0;
    auto* box = flipper->AddComponent<BoxCollider2D>();
    box->size = {flipperLength, flipperThickness};
    box->density = 4;
    box->friction = 0.2f;
    auto* hinge = flipper->AddComponent<HingeJoint2D>();
    hinge->anchor = {side * flipperLength / 2, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -flipperSwing;
    hinge->upperAngle = flipperSwing;
    hinge->useMotor = true;
    // The left flipper rests tip down at the lower limit; the right one is its mirror.
    float restSpeed = side < 0 ? -flipperMotorSpeed : flipperMotorSpeed;
    hinge->motorSpeed = restSpeed;
    hinge->maxMotorTorque = flipperMotorTorque;
    auto* driver = flipper->AddComponent<TryOutFlipper>();
    driver->hinge = hinge;
    driver->restSpeed = restSpeed;
    auto* picture = flipper->AddComponent<SpriteRenderer>();
    picture->image = "art/flipper.svg";
    picture->size = {flipperLength, flipperThickness * 1.4f};
    if (side > 0)
        picture->size.x = -picture->size.x;
    picture->sortingOrder = 10;
}

void BuildMainScene(Engine& engine)
{
    GameObject* camera = engine.CreateObject("Main Camera");
    camera->localPosition = {0, 0, -10};
    camera->AddComponent<Camera>()->orthographicSize = boardTop;
    // Start-up fits this camera to the device, so the camera comes first.
    AddLastingObjects(engine);

    GameObject* background = engine.CreateObject("Background");
    auto* picture = background->AddComponent<SpriteRenderer>();
    picture->image = "art/background_court.svg";
    picture->size = {7.2f, 12.8f};
    picture->sortingOrder = -100;

    GameObject* title = engine.CreateObject("Title");
    title->localPosition = {0, 3.9f, 0};
    auto* text = title->AddComponent<TextField>();
    text->text = "RIMSHOT";
    text->height = 0.9f;
    text->color = Color::FromHex(0xFFB347);

    GameObject* hoop = engine.CreateObject("Hoop");
    hoop->localPosition = {2.55f, 1.2f, 0};
    auto* hoopPicture = hoop->AddComponent<SpriteRenderer>();
    hoopPicture->image = "art/hoop.svg";
    hoopPicture->size = {1.3f, 1.3f};
    hoopPicture->sortingOrder = 20;

    AddWall(engine, "Left Wall", {{-boardHalfWidth, boardTop + 2}, {-boardHalfWidth, -2.7f}, {-flipperPivotX - 0.15f, flipperPivotY + 0.25f}});
    AddWall(engine, "Right Wall", {{boardHalfWidth, boardTop + 2}, {boardHalfWidth, -2.7f}, {flipperPivotX + 0.15f, flipperPivotY + 0.25f}});
    AddFlipper(engine, "Left Flipper", -1);
    AddFlipper(engine, "Right Flipper", 1);

    GameObject* ball = engine.CreateObject("Ball");
    ball->tag = "Ball";
    ball->localPosition = {ballStart.x, ballStart.y, 0};
    ball->AddComponent<RigidBody2D>();
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 0.3f;
    circle->bounciness = 0.45f;
    circle->friction = 0.2f;
    ball->AddComponent<TryOutBall>();
    auto* ballPicture = ball->AddComponent<SpriteRenderer>();
    ballPicture->image = "art/ball_basketball.svg";
    ballPicture->size = {0.6f, 0.6f};
    ballPicture->sortingOrder = 30;
}

} // namespace

void RegisterScenes(Engine& engine) { engine.RegisterScene("MainScene", BuildMainScene); }
