/*
 * Brings a basket onto the board and takes it off again, and counts the balls that go in. Appear
 * settles the kind of movement first, because the height depends on it, then starts the slide to
 * the front; Disappear starts the slide back. Both slides share slideRoutine, so a new one
 * replaces the one still running. The slides write only x and the bobbing in Update writes only y,
 * which lets them work on the same position. A counted basket goes from RegisterBasket to the
 * board, which updates itself and, outside a shootout, the basket's position.
 */
#include "board/BasketController.h"

#include "board/BoardController.h"
#include "board/BonusController.h"
#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/Time.h"
#include "services/SoundManager.h"

#include <cmath>

namespace {
// Centre of the bobbing movement.
constexpr float pingpongCentre = 1;
// Levels whose baskets come in at fixed, easier heights.
bool EasyHeightLevel(int level) { return (level >= 1 && level <= 6) || level == 8; }
} // namespace

void BasketController::OnEnable()
{
    SoundFXComponent::OnEnable();
    enlargeBaskets = BonusController::OnEnlargeBaskets.Subscribe([this] { EnlargeBasket(); });
}

void BasketController::OnDisable()
{
    SoundFXComponent::OnDisable();
    enlargeBaskets.Reset();
}

void BasketController::Start()
{
    // Counts as a basket just made, so nothing registers until repeatGuard has passed.
    lastBasketTime = Time::time();
}

float BasketController::PingpongHeight(float time) const
{
    // At pingpongStartTime the sine is 0 and the height is the centre, 1, which is where Appear
    // puts a moving basket: the bobbing begins without a jump. It then stays within pingpongBound
    // of the centre.
    return pingpongCentre + pingpongBound * std::sin((time - pingpongStartTime) * pingpongSpeed);
}

void BasketController::Update()
{
    if (!doPingpongMovement)
        return;
    Vec3 position = gameObject().localPosition;
    position.y = PingpongHeight(Time::time());
    gameObject().localPosition = position;
}

std::pair<float, float> BasketController::HeightRange() const
{
    const GameController* game = GameController::instance;
    const BoardController* board = BoardController::instance;
    if (!game)
        return {yLowerBound, yUpperBound};
    if (game->gameMode != GameMode::regular) {
        // In a shootout the right basket stays in the upper part of its range, from the bobbing
        // centre upwards.
        if (side == Side::right && board && board->state().shootout)
            return {pingpongCentre, yUpperBound};
        return {yLowerBound, yUpperBound};
    }
    if (EasyHeightLevel(game->currentLevel))
        return side == Side::right ? std::pair{0.1f, 2.4f} : std::pair{0.4f, 1.6f};
    return {yLowerBound, yUpperBound};
}

void BasketController::Appear()
{
    DetermineMoveType();
    Vec3 position = gameObject().localPosition;
    // A moving basket takes no height from the random stream, so the number of draws per
    // appearance varies with the movement chosen.
    if (movement == MovementType::moving) {
        position.y = pingpongCentre;
    } else {
        auto [lower, upper] = HeightRange();
        position.y = RandomStreams::levels.Range(lower, upper);
    }
    gameObject().localPosition = position;
    ActivateKey();
    BoardController* board = BoardController::instance;
    if (board && board->state().bigHoop)
        EnlargeBasket();
    if (!board || board->state().gameInProgress || board->state().startGame) {
        // Two slides running together would both write x, so the old one is stopped first.
        StopRoutine(slideRoutine);
        slideRoutine = StartRoutine(PushFront());
    }
}

void BasketController::Disappear()
{
    isPullingBack = true;
    // Stops the bobbing at once, so the basket slides out at the height it has now.
    if (movement == MovementType::moving)
        doPingpongMovement = false;
    StopRoutine(slideRoutine);
    slideRoutine = StartRoutine(PullBack());
}

void BasketController::DetermineMoveType()
{
    const GameController* game = GameController::instance;
    const BoardController* board = BoardController::instance;
    if (!game)
        return;
    if (game->gameMode == GameMode::regular && game->currentLevel >= 11 && !(board && board->state().bossLevel)) {
        // One result in three makes the basket move, and below one in four. Nothing here sets it
        // back to stationary; that is left to PullBack.
        if (RandomStreams::levels.RangeInclusive(1, 3) == 1)
            movement = MovementType::moving;
    } else if (game->gameMode == GameMode::endless) {
        if (RandomStreams::levels.RangeInclusive(1, 4) == 1)
            movement = MovementType::moving;
    }
}

void BasketController::RegisterBasket()
{
    BoardController* board = BoardController::instance;
    if (board && !board->state().gameInProgress)
        return;
    float now = Time::time();
    // One ball can set off the detection more than once on its way through; a repeat within
    // repeatGuard of the last counted basket is dropped.
    if (now <= lastBasketTime + repeatGuard)
        return;
    ++registeredBaskets;
    if (ParticleEffect* effect = successFX.get())
        effect->Play();
    PlayFX(dunkSound);
    if (board) {
        board->UpdateBoard();
        if (!board->state().shootout)
            board->UpdateBasketPosition();
    }
    lastBasketTime = now;
}

void BasketController::ActivateKey()
{
    const GameController* game = GameController::instance;
    const BoardController* board = BoardController::instance;
    GameObject* keyObject = key.get();
    if (!game || !board || !keyObject)
        return;
    // Needs a score above 0, so no key shows before the first points, and fewer than three keys
    // collected. This only switches the key on; a failed condition leaves it as it is.
    if (game->gameMode == GameMode::regular && game->currentLevel > 2 && game->noOfKeysCollected <= 2 &&
        board->state().score > 0 && !board->state().bossLevel && !game->keyCollected)
        keyObject->SetActive(true);
}

void BasketController::EnlargeBasket()
{
    if (Animator* animator = basketAnimator.get())
        animator->SetBool("enlarge", true);
    const BoardController* board = BoardController::instance;
    // With the big hoop the basket stays large: no sound is played and no shrinking is scheduled.
    if (board && board->state().bigHoop)
        return;
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySecondaryFX(enlargeSound);
    Invoke([this] { ShrinkBasket(); }, BoardController::bonusEffectDuration);
}

void BasketController::ShrinkBasket()
{
    BoardController* board = BoardController::instance;
    // When the game has ended in the meantime the basket keeps its size, and the board's bonus
    // time is not touched.
    if (board && !board->state().gameInProgress)
        return;
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySecondaryFX(enlargeSound);
    if (Animator* animator = basketAnimator.get())
        animator->SetBool("enlarge", false);
    if (board)
        board->SetBonusTime();
}

void BasketController::SetDoubleScoreIndicator(bool on)
{
    if (Animator* animator = basketAnimator.get())
        animator->SetBool("doubleScore", on);
}


void BasketController::SetX(float x)
{
    Vec3 position = gameObject().localPosition;
    position.x = x;
    gameObject().localPosition = position;
}

WaitUntil BasketController::SlideTo(float toX)
{
    // Read when the slide is set up, so it starts from wherever the basket is, even if an earlier
    // slide was cut short.
    float fromX = gameObject().localPosition.x;
    float start = Time::time();
    // The routine checks the wait once a frame: each check is a step.
    return WaitUntil{[this, fromX, toX, start] {
        float t = Time::time() - start;
        // Halfway through slideSeconds the basket is midway between both ends. The last check
        // seldom falls exactly on the end, so it sets toX itself rather than overshoot.
        SetX(t < slideSeconds ? Lerp(fromX, toX, t / slideSeconds) : toX);
        return t >= slideSeconds;
    }};
}

Routine BasketController::PushFront()
{
    const BoardController* board = BoardController::instance;
    // A level waiting to start brings its basket in without the pause.
    if (!(board && board->state().startGame))
        co_await WaitForSeconds{0.6f};
    co_await SlideTo(xCoord_front);
    if (movement == MovementType::moving) {
        // Bobbing starts only after the slide. The start time must be taken here, or the sine
        // would already be under way and the basket would jump.
        doPingpongMovement = true;
        pingpongSpeed = 1;
        pingpongStartTime = Time::time();
    }
}

Routine BasketController::PullBack()
{
    co_await WaitForSeconds{0.3f};
    co_await SlideTo(xCoord_back);
    // Reset once the basket is out, so that the next DetermineMoveType starts from a stationary
    // one.
    movement = MovementType::stationary;
    isPullingBack = false;
}
