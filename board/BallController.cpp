/*
 * Takes one ball from its start to its removal, around the movement the physics gives it. Start
 * either holds the ball still, for a shootout or while play has not begun, or leaves it to the
 * physics. Update later drops a ball that waited for play, while a waiting shootout ball is
 * dropped through the board's activation event. Both releases go through Drop, which relies on the
 * gravity scale that Start saved. In a shootout Update also follows the ball's height, and a miss
 * leads through ExplodeBall to a delayed DestroyBall.
 */
#include "board/BallController.h"

#include "board/BoardController.h"
#include "board/EquippedPicture.h"
#include "core/GameTypes.h"
#include "engine/Animator.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/RigidBody2D.h"
#include "services/SoundManager.h"

#include <algorithm>

namespace {
// A ball above this height is watched by the shootout miss test.
constexpr float watchHeight = -2;
}

void BallController::OnEnable()
{
    SoundFXComponent::OnEnable();
    // Both handlers capture this, so OnDisable has to reset the subscriptions: a disabled ball
    // must not react to the board's events.
    levelCleared = BoardController::OnLevelCleared.Subscribe([this] { DissolveBall(); });
    activateBall = BoardController::OnActivateBall.Subscribe([this] { ActivateBall(); });
}

void BallController::OnDisable()
{
    SoundFXComponent::OnDisable();
    levelCleared.Reset();
    activateBall.Reset();
}

void BallController::Start()
{
    if (!rb2D)
        rb2D = gameObject().GetComponent<RigidBody2D>();
    coll = gameObject().GetComponentInChildren<CircleCollider2D>(true);
    // Saved before Hold sets it to zero: read after that, it would be 0 and Drop would release a
    // ball that does not fall.
    if (rb2D)
        gravityScale = rb2D->gravityScale;
    BoardController* board = BoardController::instance;
    if (board && board->state().shootout) {
        Hold();
        currentHeight = watchHeight;
        reachedMaxHeight = false;
    } else if (board && !board->state().playBegun) {
        // Until the player has the flippers the ball waits on its shelf: it
        // would only drain past them, and take what lies in its way.
        Hold();
        waitingForPlay = true;
    }
    if (!waitingForPlay)
        LeaveShelf();
    SetBallImage();
}

void BallController::Hold()
{
    if (!rb2D)
        return;
    // Being kinematic also keeps the ball out of AutoPlayer's choice, as FindBall passes over such
    // bodies.
    rb2D->SetKinematic(true);
    rb2D->gravityScale = 0;
    rb2D->SetVelocity({0, 0});
    if (coll)
        coll->SetEnabled(false);
}

void BallController::Drop()
{
    // Reverses Hold and clears the velocity again, so the ball starts falling from rest. Callers
    // check rb2D first, as it is used here without a test.
    rb2D->SetKinematic(false);
    rb2D->gravityScale = gravityScale;
    rb2D->SetVelocity({0, 0});
    if (coll)
        coll->SetEnabled(true);
}

void BallController::LeaveShelf()
{
    BoardController* board = BoardController::instance;
    if (!board || !board->settings.rightPlatform)
        return;
    if (auto* shelf = board->settings.rightPlatform->GetComponent<Animator>())
        shelf->SetBool("ballDropped", true);
}

void BallController::Update()
{
    BoardController* board = BoardController::instance;
    // A ball waiting on its shelf leaves no trail: its sparks would only pile
    // up under it, and the screen of a board at rest would never be still.
    ParticleEffect* trail = trailFX ? trailFX->GetComponent<ParticleEffect>() : nullptr;
    if (waitingForPlay && trail && trail->isPlaying()) {
        trail->Stop();
        trail->Clear();
    }
    if (waitingForPlay && board && board->state().playBegun) {
        waitingForPlay = false;
        if (rb2D)
            Drop();
        LeaveShelf();
        if (trail)
            trail->Play();
    }
    if (board && board->state().shootout) {
        // The miss test is armed only once the ball has been above watchHeight; the first
        // CheckBallHeight then comes an Update later.
        if (checkBallHeight)
            CheckBallHeight();
        else if (InBoardBalls() && gameObject().position().y > watchHeight)
            checkBallHeight = true;
    }
    if (destroyBall) {
        // Cleared at once so that one miss schedules one removal. The half second leaves the puff
        // time to show.
        destroyBall = false;
        Invoke([this] { DestroyBall(); }, 0.5f);
    }
}

void BallController::SetBallImage() { ShowOnlyPicture(ballImages, EquippedPicture(ballImages, ItemType::ball)); }

bool BallController::InBoardBalls() const
{
    BoardController* board = BoardController::instance;
    return board && board->HoldsBall(gameObject());
}

void BallController::ActivateBall()
{
    BoardController* board = BoardController::instance;
    if (!board || !board->state().shootout || !InBoardBalls() || !rb2D)
        return;
    Drop();
}

void BallController::CheckBallHeight()
{
    float y = gameObject().position().y;
    // Climbs with the ball until the first drop. With heights -1.5, 0.4 and 0.3 in turn,
    // currentHeight ends at 0.4 and the third call marks the peak as passed; only from then on can
    // a low ball count as missed.
    if (!reachedMaxHeight) {
        if (y >= currentHeight)
            currentHeight = y;
        else
            reachedMaxHeight = true;
    }
    BoardController* board = BoardController::instance;
    // Without the limit from the scene the ball simply leaves the screen.
    if (!reachedMaxHeight || !board || !board->settings.shootoutTreshold || y >= *board->settings.shootoutTreshold)
        return;
    checkBallHeight = false;
    ExplodeBall();
}

void BallController::ExplodeBall()
{
    GiveWayTo(puffFX.get());
    if (SoundManager* sound = SoundManager::instance)
        sound->PlaySecondaryFX(puffFXSound);
    if (rb2D)
        rb2D->SetKinematic(true);
    if (coll)
        coll->SetEnabled(false);
    // Update acts on this flag further down, in the same pass when CheckBallHeight made the call.
    destroyBall = true;
    if (BoardController* board = BoardController::instance)
        board->ShootoutBallMissed(gameObject());
}

void BallController::DissolveBall()
{
    BoardController* board = BoardController::instance;
    if (board && board->state().shootout)
        return;
    Invoke([this] { Dissolve(); }, 0.1f);
}

void BallController::Dissolve() { GiveWayTo(disappearFX.get()); }

// The ball's picture and trail vanish behind an effect (the puff, the dissolve).
void BallController::GiveWayTo(GameObject* effect)
{
    if (GameObject* picture = EquippedPicture(ballImages, ItemType::ball))
        picture->SetActive(false);
    if (GameObject* trail = trailFX.get())
        trail->SetActive(false);
    if (effect)
        effect->SetActive(true);
}

void BallController::DestroyBall() { gameObject().Destroy(); }

void BallController::OnCollisionEnter(const Collision& collision)
{
    BoardController* board = BoardController::instance;
    if (!board || !board->state().gameInProgress)
        return;
    // Grows with the square of the impact speed: 5 gives 25 / 100 = 0.25, and 10 or more gives the
    // full 1.
    volume = std::min(collision.relativeVelocity.SquaredLength() / 100, 1.0f);
    if (AudioSource* source = efxSource.get())
        source->volume = volume;
    PlayFX(dribbleSound);
}
