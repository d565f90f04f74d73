#include "board/AutoPlayer.h"

#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "scene/BoardLayout.h"

#include <cmath>

namespace {

using L = BoardLayout;

constexpr float fallAcceleration = -L::gravity * L::ballGravityScale;
constexpr float hold = 0.15f;
// Seconds from the press until the ball comes down through the hoop.
constexpr float flightSeconds = 1.4f;
// Press timings from the start drop, by the basket's side and height (from
// the shot sweep of this board).
float DropPress(Side side, float height)
{
    if (side == Side::right)
        return height <= 0.75f ? 0.90f : 1.12f;
    return height <= 2.55f ? 1.22f : 0.92f;
}
// From the cradle, letting the flipper down and flicking the ball across.
constexpr float cradleFlick = 0.6f;
constexpr float cradleRest = 0.25f;

Vec2 TouchPoint() { return {Screen::width() * 0.5f, Screen::height() * 0.2f}; }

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
    shotPlanned = cradling = haveLast = haveBasket = false;
    lastBallObject = nullptr;
}

bool AutoPlayer::FindBasket(Basket& basket)
{
    Engine& engine = Engine::Current();
    for (auto [name, side] : {std::pair{"Left Basket", Side::left}, std::pair{"Right Basket", Side::right}}) {
        GameObject* object = engine.FindObject(name);
        if (!object || std::fabs(object->position().x) > L::wallX)
            continue;
        float y = object->position().y;
        basket = {side, y, haveBasket ? (y - lastBasketY) / Time::fixedDeltaTime() : 0};
        lastBasketY = y;
        haveBasket = true;
        return true;
    }
    haveBasket = false;
    return false;
}

float AutoPlayer::HeightIn(const Basket& basket, float seconds) const
{
    // Bobbing baskets swing about y = 1 at one radian per second.
    if (std::fabs(basket.climb) < 1e-3f)
        return basket.height;
    return 1 + (basket.height - 1) * std::cos(seconds) + basket.climb * std::sin(seconds);
}

void AutoPlayer::PlanDropShot(Vec2 velocity, const Basket& basket, float step)
{
    // Seconds since the ball left the start point at rest; the velocity seen
    // over the last step is the ball's half a step ago.
    float falling = -velocity.y / fallAcceleration + step / 2;
    float press = DropPress(basket.side, HeightIn(basket, DropPress(basket.side, basket.height) - falling + flightSeconds));
    // The sweep touches before a frame and the bot during one: a step later.
    pressAt = Time::time() + press - falling + step;
    releaseAt = pressAt + hold;
    shotPlanned = true;
}

void AutoPlayer::FixedStep(float step)
{
    Engine& engine = Engine::Current();
    float now = Time::time();
    BoardController* board = BoardController::instance;
    if (board && board->startGame && !board->gameInProgress) {
        // A tap in the lower part of the screen starts a waiting level.
        holding ? Release() : Press();
        return;
    }
    GameObject* ball = nullptr;
    for (GameObject* candidate : engine.FindObjectsWithTag("Ball"))
        if (candidate->activeInHierarchy() && !candidate->isBeingDestroyed())
            ball = candidate;
    Basket basket;
    if (!ball || !FindBasket(basket)) {
        Release();
        haveLast = false;
        return;
    }
    Vec2 at = ball->position().xy();
    if (ball != lastBallObject)
        haveLast = false;
    Vec2 velocity = haveLast ? (at - lastBall) * (1 / step) : Vec2{};
    lastBall = at;
    lastBallObject = ball;
    bool measured = haveLast;
    haveLast = true;
    if (!measured)
        return;

    if (shotPlanned) {
        if (now >= releaseAt) {
            Release();
            shotPlanned = false;
        } else if (now >= pressAt) {
            Press();
        }
        return;
    }
    bool dropping = std::fabs(at.x - L::ballStart.x) < 0.02f && std::fabs(velocity.x) < 0.05f && velocity.y < 0 &&
                    at.y > L::flipperPivot.y + 2;
    if (dropping) {
        Release();
        PlanDropShot(velocity, basket, step);
        return;
    }
    // Anything else: catch it on a raised flipper and, once it rests there,
    // let the flipper down and flick the ball across.
    // Raised in good time: the flippers take a tenth of a second to come up.
    bool low = at.y < L::flipperPivot.y + 2.5f && velocity.y < 0;
    if (!cradling && low) {
        cradling = true;
        restingSince = -1;
    }
    if (!cradling)
        return;
    Press();
    bool resting = std::fabs(std::fabs(at.x) - L::flipperPivot.x) < 0.1f && velocity.Length() < 0.05f;
    if (!resting) {
        restingSince = -1;
        return;
    }
    if (restingSince < 0)
        restingSince = now;
    if (now - restingSince < cradleRest)
        return;
    Release();
    cradling = false;
    pressAt = now + cradleFlick;
    releaseAt = pressAt + hold;
    shotPlanned = true;
}
