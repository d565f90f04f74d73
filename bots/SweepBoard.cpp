/*
 * Builds a small board from the scene's templates and drives it frame by frame, so that a sweep
 * can drop the ball, press, step and then read the ball's state and the basket count. The
 * constructor makes everything, and the other methods work through the pointers it keeps to the
 * basket, the ball and the ball's body. Touches go through the global Input, which is cleared at
 * both ends of a board's life.
 */
#include "bots/SweepBoard.h"

#include "board/BasketController.h"
#include "engine/Cloth.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody2D.h"
#include "scene/BoardLayout.h"
#include "scene/BoardTemplates.h"

namespace {
// Low on the screen, where a player's thumb is.
constexpr Vec2 touchPoint{540, 300};
}

SweepBoard::SweepBoard(Side side, float height, bool moving, float phase) : engine(std::make_unique<Engine>())
{
    engine->AddSystem<PhysicsWorld>();
    SetUpBoardPhysics(*engine);
    AddPlayfield(*engine);
    engine->Instantiate(BuildFlipperPair, "Flippers");
    basketInPlay = AddBasket(*engine, side);
    GameObject& basket = basketInPlay->gameObject();
    // x is the basket's own for its side; only the height is the caller's.
    basket.localPosition = {basketInPlay->xCoord_front, height, 0};
    if (moving) {
        basketInPlay->movement = MovementType::moving;
        basketInPlay->doPingpongMovement = true;
        // A start in the past puts the basket in mid-movement: with a phase of 0.5 it started at
        // -0.5, so half a second has passed at time 0.
        basketInPlay->pingpongStartTime = -phase;
        basket.localPosition.y = basketInPlay->PingpongHeight(0);
    }
    ball = engine->Instantiate(BuildBall, "Ball", nullptr, {BoardLayout::ballStart.x, BoardLayout::ballStart.y, 0});
    ballBody = ball->GetComponent<RigidBody2D>();
    AddToNet(*ball);
    // Input outlives a board, so a press left from before would otherwise hold these flippers.
    Input::ReleaseAll();
}

SweepBoard::~SweepBoard()
{
    Input::ReleaseAll();
    engine.reset();
}

void SweepBoard::DropBall(Vec2 at, Vec2 velocity)
{
    // Moved before the zero-length frame below, which then already runs with the ball at the drop
    // point.
    ball->SetPosition({at.x, at.y, 0});
    // The velocity applies once the body exists, at the first step.
    if (Time::frameCount() == 0)
        engine->Frame(0);
    ballBody->SetVelocity(velocity);
}

void SweepBoard::AddBall(Vec2 at)
{
    // No pointer is kept to the extra ball: ballPosition and ballVelocity go on reporting the
    // first one.
    AddToNet(*engine->Instantiate(BuildBall, "Ball", nullptr, {at.x, at.y, 0}));
}

void SweepBoard::AddToNet(GameObject& ballObject)
{
    if (Cloth* net = basketInPlay->gameObject().GetComponentInChildren<Cloth>())
        net->sphereColliders.push_back({&ballObject, BoardLayout::ballRadius});
}

void SweepBoard::Press() { Input::PointerDown(touchPoint); }
void SweepBoard::Release() { Input::PointerUp(touchPoint); }
void SweepBoard::Step() { engine->Frame(frameSeconds); }
float SweepBoard::time() const { return static_cast<float>(Time::unscaledTimeAsDouble()); }
Vec2 SweepBoard::ballPosition() const { return ball->position().xy(); }
Vec2 SweepBoard::ballVelocity() const { return ballBody->velocity(); }

Vec2 SweepBoard::rimCentre() const
{
    GameObject& hoop = *basketInPlay->gameObject().Find("Hoop");
    // The hoop is mirrored by side: its centre lies at negative local x on the right and at
    // positive x on the left.
    float dir = basketInPlay->side == Side::right ? -1.0f : 1.0f;
    return hoop.TransformPoint({dir * BoardLayout::hoopCentreX(), 0});
}

float SweepBoard::rimHalfOpening() const
{
    GameObject& hoop = *basketInPlay->gameObject().Find("Hoop");
    // The rim's ends are in the hoop's local units, hence the scale: ends 1 apart at scale 1.2
    // give 0.6.
    return hoop.localScale.x * (BoardLayout::rimFrontX - BoardLayout::rimBackX) / 2;
}

int SweepBoard::baskets() const { return basketInPlay->registeredBaskets; }
