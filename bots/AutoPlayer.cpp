#include "bots/AutoPlayer.h"

#include "board/BasketController.h"
#include "board/BoardController.h"
#include "board/ShotAssist.h"
#include "core/GameController.h"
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
// The shot from a cradle at the basket across (ShotAssist): let the flippers
// down, then flick them up for a tenth of a second. With the shot assist on,
// the press goes this much early: the assist holds it to the moment, and a
// hand's error either way stays within what it forgives.
constexpr float assistedLead = 0.11f;
const ShotAssist cradleShots = [] {
    ShotAssist shots;
    shots.layout = {L::flipperPivot, L::basketLowest, L::basketHighest};
    return shots;
}();
AutoPlayer::Flick Across(float height, bool bobbing)
{
    const GameController* game = GameController::instance;
    float lead = game && game->access.shotAssist ? assistedLead : 0;
    return {cradleShots.CradleShotPress(height, bobbing) - lead, 0.1f, 0.01f};
}
// At the basket over the cradle: an earlier flick passes the ball across into
// the other cradle, for the shot from there. Any press from about 0.36 to
// 0.57 s lands it there: earlier ones drop it between the flippers, later
// ones carry it high over its own side. This one lies towards the early end,
// whose lower flight settles sooner, and leaves a hand's error either way.
constexpr AutoPlayer::Flick passAcross{0.44f, 0.1f, 0.01f};
// For diamonds and stars: a short flick tosses the ball up over its own
// flipper...
constexpr float followThrough = 0.4f;
constexpr AutoPlayer::Flick toss{0.36f, 0.15f, 0};
// ...and, hit as it comes down this long before it would touch the lowered
// flipper, it flies high and wide over the board.
constexpr float flingLead = 0.06f;
// The ball must lie still this long before the bot counts it as cradled.
constexpr float cradleRest = 0.1f;
// A ball coming down this close to the middle would pass between the tips or
// glance off them: the flippers are lowered early and swung up through it
// when it is this long above the line where they sweep across the gap.
constexpr float middleHalfWidth = 0.7f;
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

// A ball rolling slowly over the tip of a raised flipper rides a little
// higher than the outlines touching would put it: the physics keeps a skin
// between shapes, and the ball lifts off slightly on the tip's curve. Taken
// for one bound for the middle, it is swung at and flicked up off the tip,
// and comes back down onto it, again and again. Only a slow ball gets the
// allowance: one falling or bouncing there is no surer to stay than before.
constexpr float tipClearance = 0.05f;
constexpr float rollingSpeed = 0.5f;

// Whether the ball is further out than the raised flipper's tip and lower
// than its top: it is on the flipper and rolls back into the cradle, even
// when it comes off the guide bouncing inwards fast enough to seem bound for
// the middle.
bool OnRaisedFlipper(Vec2 at, Vec2 velocity)
{
    const float angle = L::flipperRaisedAngle * 3.14159265f / 180;
    const Vec2 tip{L::flipperPivot.x - L::flipperLength * std::cos(angle),
                   L::flipperPivot.y + L::flipperLength * std::sin(angle)};
    const float clearance = velocity.Length() < rollingSpeed ? tipClearance : 0;
    const float top = tip.y + L::flipperTipRadius + L::ballRadius + clearance;
    return std::fabs(at.x) > tip.x && at.y < top;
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
    cue = Cue::none;
    lastBall = nullptr;
}

Vec2 AutoPlayer::SeenVelocity(GameObject& ball, float /*now*/) { return ball.GetComponent<RigidBody2D>()->velocity(); }

bool AutoPlayer::Noticed(Cue seen, float now, float wait)
{
    if (cue != seen) {
        cue = seen;
        cueSince = now;
        cueReaction = ReactionDelay();
        cueError = PressError();
    }
    return now - cueSince >= wait + cueReaction;
}

GameObject* AutoPlayer::FindBall() const
{
    std::vector<GameObject*> candidates;
    if (BoardController* board = BoardController::instance) {
        for (const Ref<GameObject>& ball : board->state().balls)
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
        basket.side = board->state().basketSide;
        BasketController* inPlay = (basket.side == Side::left ? board->settings.leftBasket : board->settings.rightBasket).get();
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
    // Parked outside the view until it slides in.
    basket.onBoard = std::fabs(object->position().x) < L::basketBackX - 0.1f;
    basket.height = object->position().y;
    return true;
}

bool AutoPlayer::Collecting()
{
    BoardController* board = BoardController::instance;
    return board && std::any_of(board->state().collectableObjects.begin(), board->state().collectableObjects.end(),
                                [](const Ref<GameObject>& object) { return object && object->activeInHierarchy(); });
}

void AutoPlayer::Begin(Flick next, Move then, float now)
{
    Release();
    move = Move::flick;
    flick = Performed(next);
    afterFlick = then;
    if (then == Move::aim)
        aimLead = std::max(0.0f, flingLead - PressError());
    moveStart = now;
    cue = Cue::none;
}

void AutoPlayer::Keep(Vec2 at, Vec2 velocity, const Basket& basket, float now)
{
    // Coming down near the middle: lower the flippers early, then swing them
    // up through the ball. A late hand swings no later than the ball arrives
    // at the line: by then it is already on its way.
    // A ball on a raised flipper is left to roll into the cradle, unless there
    // are diamonds or stars to take: swinging at it then flings it about the
    // board sooner than a toss from the cradle would.
    bool settling = OnRaisedFlipper(at, velocity) && !Collecting();
    float toSweep = at.y > sweepLine && !settling ? SecondsToFall(at, velocity, sweepLine) : -1;
    if (toSweep > 0 && std::fabs(at.x + velocity.x * toSweep) < middleHalfWidth) {
        bool noticed = Noticed(Cue::middle, now);
        float lead = std::max(0.0f, swingLead - cueError);
        if (toSweep <= lead)
            Press();
        else if (toSweep > lead + lowering && noticed)
            Release();
        return;
    }
    // Anything else is caught on the raised flippers and rolls into a cradle.
    Press();
    if (!cradleShots.InCradle(at, velocity)) {
        cue = Cue::none;
        return;
    }
    if (!Noticed(Cue::resting, now, cradleRest))
        return;
    // With diamonds or stars to take and no basket, every shot flings the
    // ball about the board.
    bool overCradle = (basket.side == Side::right) == (at.x > 0);
    if (basket.onBoard)
        Begin(overCradle ? passAcross : Across(basket.height, basket.bobbing), Move::keep, now);
    else if (Collecting())
        Begin(toss, Move::aim, now);
}

void AutoPlayer::FixedStep(float /*step*/)
{
    float now = Time::time();
    BoardController* board = BoardController::instance;
    // A board stood down under a screen opened over it takes no touch.
    bool standsDown = board && !board->isActiveAndEnabled();
    if (board && !standsDown && board->state().startGame && !board->state().gameInProgress) {
        // A tap in the lower part of the screen starts a waiting level.
        if (Noticed(Cue::waiting, now))
            holding ? Release() : Press();
        return;
    }
    if (board && (!board->state().gameInProgress || standsDown)) {
        // Touches are ignored (a boss level shows its task, the level is
        // over, or a screen lies over the board and its taps are the
        // screen's): let go, and start afresh once the level takes them again.
        // Flippers a starting press raised stay up meanwhile, which keeps a
        // ball on them; the first press in play agrees with them again.
        Release();
        move = Move::keep;
        cue = Cue::none;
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
    basket.bobbing = std::fabs(basket.height - lastBasketHeight) > 1e-5f;
    lastBasketHeight = basket.height;
    Vec2 at = ball->position().xy();
    Vec2 velocity = SeenVelocity(*ball, now);
    // A new ball (a shootout's next one) starts afresh.
    if (ball != lastBall) {
        lastBall = ball;
        move = Move::keep;
        cue = Cue::none;
    }
    float since = now - moveStart;
    switch (move) {
    case Move::keep:
        Keep(at, velocity, basket, now);
        break;
    case Move::flick:
        if (since < flick.press)
            break;
        if (since < flick.press + flick.hold) {
            Press();
            break;
        }
        if (afterFlick == Move::aim) {
            Release();
            move = Move::aim;
        } else if (since < flick.press + flick.hold + flick.lowered) {
            Release();
        } else {
            // Back up, and held while the ball is on its way: to catch a
            // miss, or the pass in the other cradle.
            Press();
            if (since >= flick.press + flick.hold + flick.lowered + followThrough)
                move = Move::keep;
        }
        break;
    case Move::aim:
        // The shot: the flippers stay up after it, to catch a miss.
        if (velocity.y < 0 && SecondsToFall(at, velocity, LoweredFlipperContact(at.x)) <= aimLead) {
            Press();
            move = Move::keep;
        }
        break;
    }
}
