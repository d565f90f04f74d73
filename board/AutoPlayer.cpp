#include "board/AutoPlayer.h"

#include "board/BasketController.h"
#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/RigidBody2D.h"
#include "scene/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using L = BoardLayout;

constexpr float fallAcceleration = L::gravity * L::ballGravityScale;
// From the cradle, seconds after letting the flippers down: pressing here
// hits the ball near the tip and throws it into the other flipper's cradle,
// where the held touch keeps it...
constexpr float passPress = 0.52f;
// ...and pressing here, for a flick, tosses it up over its own flipper.
constexpr float tossPress = 0.36f;
constexpr float tossHold = 0.15f;
// The tossed ball, coming down, is hit this long before it would touch the
// lowered flipper: the tip meets it on its way up.
constexpr float aimLead = 0.03f;
// Hit earlier, the ball flies high and wide over the board: the shot for
// diamonds and stars.
constexpr float flingLead = 0.06f;
// The ball must lie still this long before the bot counts it as cradled.
constexpr float cradleRest = 0.15f;
// A ball coming down this close to the middle would pass between the tips or
// glance off them: the flippers are lowered early and swung up through it
// when it is this long above the line where they sweep across the gap.
constexpr float middleHalfWidth = 1.0f;
constexpr float sweepLine = L::flipperPivot.y + 0.4f;
constexpr float swingLead = 0.03f;
// Closer than this before the swing, raised flippers are not let down: they
// could not come back up in time.
constexpr float lowering = 0.04f;

Vec2 TouchPoint() { return {Screen::width() * 0.5f, Screen::height() * 0.2f}; }

// Seconds until a ball flying freely comes down to `y`; negative if it never does.
float SecondsToFall(Vec2 at, Vec2 velocity, float y)
{
    float a = fallAcceleration / 2, b = velocity.y, c = at.y - y;
    float d = b * b - 4 * a * c;
    return d < 0 ? -1 : (-b - std::sqrt(d)) / (2 * a);
}

// Height of the ball's centre where it would touch a lowered flipper at x.
float LoweredFlipperContact(float x)
{
    const float slope = std::tan(-L::flipperRestAngle * 3.14159265f / 180);
    return L::flipperPivot.y - (L::flipperPivot.x - std::fabs(x)) * slope +
           L::ballRadius * std::sqrt(1 + slope * slope);
}

} // namespace

void AutoPlayer::Press()
{
    if (!holding)
        Input::PointerDown(TouchPoint());
    holding = true;
}

void AutoPlayer::Release()
{
    if (holding)
        Input::PointerUp(TouchPoint());
    holding = false;
}

void AutoPlayer::BeforeSceneUnload()
{
    Release();
    move = Move::keep;
    restingSince = -1;
    lastBall = nullptr;
}

GameObject* AutoPlayer::FindBall() const
{
    std::vector<GameObject*> candidates;
    if (BoardController* board = BoardController::instance) {
        for (const Ref<GameObject>& ball : board->balls)
            if (ball)
                candidates.push_back(ball.get());
    } else {
        candidates = Engine::Current().FindObjectsWithTag("Ball");
    }
    // The lowest ball in play; a shootout ball waiting at the start is held still.
    GameObject* lowest = nullptr;
    for (GameObject* ball : candidates) {
        RigidBody2D* body = ball->GetComponent<RigidBody2D>();
        if (!ball->activeInHierarchy() || ball->isBeingDestroyed() || !body || body->isKinematic())
            continue;
        if (!lowest || ball->position().y < lowest->position().y)
            lowest = ball;
    }
    return lowest;
}

bool AutoPlayer::FindBasket(Basket& basket) const
{
    GameObject* object = nullptr;
    if (BoardController* board = BoardController::instance) {
        basket.side = board->basketSide;
        BasketController* inPlay = (basket.side == Side::left ? board->leftBasket : board->rightBasket).get();
        object = inPlay ? &inPlay->gameObject() : nullptr;
    } else {
        Engine& engine = Engine::Current();
        for (auto [name, side] : {std::pair{"Left Basket", Side::left}, std::pair{"Right Basket", Side::right}})
            if (GameObject* found = engine.FindObject(name); found && std::fabs(found->position().x) < L::basketBackX - 0.1f) {
                object = found;
                basket.side = side;
            }
    }
    if (!object)
        return false;
    basket.inPlace = std::fabs(std::fabs(object->position().x) - L::basketFrontX) < 0.01f;
    return true;
}

bool AutoPlayer::Collecting()
{
    BoardController* board = BoardController::instance;
    return board && std::any_of(board->collectableObjects.begin(), board->collectableObjects.end(),
                                [](const Ref<GameObject>& object) { return object && object->activeInHierarchy(); });
}

void AutoPlayer::Begin(Move next, float now)
{
    Release();
    move = next;
    moveStart = now;
    restingSince = -1;
}

void AutoPlayer::Keep(Vec2 at, Vec2 velocity, const Basket& basket, float now)
{
    // Coming down near the middle: lower the flippers early, then swing them
    // up through the ball.
    float toSweep = at.y > sweepLine ? SecondsToFall(at, velocity, sweepLine) : -1;
    if (toSweep > 0 && std::fabs(at.x + velocity.x * toSweep) < middleHalfWidth) {
        restingSince = -1;
        if (toSweep <= swingLead)
            Press();
        else if (toSweep > swingLead + lowering)
            Release();
        return;
    }
    // Anything else is caught on the raised flippers and rolls into a cradle.
    Press();
    bool cradled = std::fabs(at.x) > L::flipperPivot.x - 0.4f && at.y < L::flipperPivot.y + 0.9f &&
                   velocity.Length() < 0.05f;
    if (!cradled) {
        restingSince = -1;
        return;
    }
    if (restingSince < 0)
        restingSince = now;
    if (now - restingSince < cradleRest)
        return;
    // With diamonds or stars to take and no basket, every shot flings the
    // ball about the board.
    if (basket.inPlace) {
        bool basketThisSide = (basket.side == Side::right) == (at.x > 0);
        Begin(basketThisSide ? Move::toss : Move::pass, now);
        shotLead = aimLead;
    } else if (Collecting()) {
        Begin(Move::toss, now);
        shotLead = flingLead;
    }
}

void AutoPlayer::FixedStep(float /*step*/)
{
    float now = Time::time();
    BoardController* board = BoardController::instance;
    if (board && board->startGame && !board->gameInProgress) {
        // A tap in the lower part of the screen starts a waiting level.
        holding ? Release() : Press();
        return;
    }
    GameObject* ball = FindBall();
    Basket basket;
    if (!ball || !FindBasket(basket)) {
        Release();
        move = Move::keep;
        lastBall = nullptr;
        return;
    }
    Vec2 at = ball->position().xy();
    Vec2 velocity = ball->GetComponent<RigidBody2D>()->velocity();
    // A new ball (a shootout's next one) starts afresh.
    if (ball != lastBall) {
        lastBall = ball;
        move = Move::keep;
        restingSince = -1;
    }
    float since = now - moveStart;
    switch (move) {
    case Move::keep:
        Keep(at, velocity, basket, now);
        break;
    case Move::pass:
        if (since >= passPress) {
            Press();
            move = Move::keep;
        }
        break;
    case Move::toss:
        if (since >= tossPress + tossHold) {
            Release();
            move = Move::aim;
        } else if (since >= tossPress) {
            Press();
        }
        break;
    case Move::aim:
        // The shot: the flippers stay up after it, to catch a miss.
        if (velocity.y < 0 && SecondsToFall(at, velocity, LoweredFlipperContact(at.x)) <= shotLead) {
            Press();
            move = Move::keep;
        }
        break;
    }
}
