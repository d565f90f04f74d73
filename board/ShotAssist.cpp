#include "board/ShotAssist.h"

#include "board/BasketController.h"
#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "platform/RigidBody2D.h"

#include <algorithm>
#include <cmath>

namespace {
// Let the flippers down, and as the ball rolls down its flipper towards the
// tip, flick them up for a tenth of a second. The ball flies across, strikes
// the arch above the other basket and drops almost straight down through the
// hoop, bobbing or not. The higher the hoop, the later the flick: the ball
// then comes off the arch further out, over the hoop.
// A bobbing hoop is somewhere else by the time the ball comes down: it gets
// the press that scores at every height, later than the lowest hoop's best
// and earlier than the highest's. (Presses are whole physics steps: each of
// these lies between two, so rounding never tips it either way.)
constexpr float acrossLowestPress = 0.475f;
constexpr float acrossHighestPress = 0.515f;
constexpr float acrossAnyHeightPress = 0.485f;
// A shot not taken this long after its moment is no longer waited for.
constexpr float shotExpiry = 0.5f;
} // namespace

float ShotAssist::CradleShotPress(float basketHeight, bool bobbing) const
{
    if (bobbing)
        return acrossAnyHeightPress;
    float lowest = layout.basketLowest, highest = layout.basketHighest;
    float share = (std::clamp(basketHeight, lowest, highest) - lowest) / (highest - lowest);
    return acrossLowestPress + share * (acrossHighestPress - acrossLowestPress);
}

bool ShotAssist::InCradle(Vec2 at, Vec2 velocity) const
{
    return std::fabs(at.x) > layout.flipperPivot.x - 0.4f && at.y < layout.flipperPivot.y + 0.9f &&
           velocity.Length() < 0.05f;
}

void ShotAssist::Follow(const BoardController& board, float now)
{
    if (scoringAt && now > *scoringAt + shotExpiry)
        scoringAt.reset();
    if (Input::PointerWentUp() && !Input::PointerHeld() && ballCradled) {
        const BasketController* basket = board.settings.Basket(board.state().basketSide);
        // Only the basket across is scored from a cradle; one over the cradle is passed to.
        if (basket && board.state().basketSide != cradleSide && board.state().gameInProgress)
            scoringAt = now + CradleShotPress(basket->gameObject().position().y, basket->doPingpongMovement);
    }
    ballCradled = false;
    if (!Input::PointerHeld())
        return;
    for (const Ref<GameObject>& ball : board.state().balls) {
        const RigidBody2D* body = ball ? ball->GetComponent<RigidBody2D>() : nullptr;
        if (!body || !ball->activeInHierarchy() || body->isKinematic())
            continue;
        Vec2 at = ball->position().xy();
        if (InCradle(at, body->velocity())) {
            ballCradled = true;
            cradleSide = at.x > 0 ? Side::right : Side::left;
            // A new shot is lined up: an old moment is gone.
            scoringAt.reset();
        }
    }
}

std::optional<float> ShotAssist::HeldUntil(float now) const
{
    const GameController* game = GameController::instance;
    if (!game || !game->access.shotAssist || !scoringAt || now >= *scoringAt || now < *scoringAt - forgiven)
        return std::nullopt;
    return scoringAt;
}
