#include "board/BallController.h"

#include "board/BoardController.h"
#include "core/GameTypes.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/RigidBody2D.h"
#include "services/SoundManager.h"
#include "store/StoreItems.h"

#include <algorithm>

namespace {
// A ball above this height is watched by the shootout miss test.
constexpr float watchHeight = -2;
}

void BallController::OnEnable()
{
    efxSource.FollowSoundSwitch();
    levelCleared = BoardController::OnLevelCleared.Subscribe([this] { DissolveBall(); });
    activateBall = BoardController::OnActivateBall.Subscribe([this] { ActivateBall(); });
}

void BallController::OnDisable()
{
    efxSource.StopFollowingSoundSwitch();
    levelCleared.Reset();
    activateBall.Reset();
}

void BallController::Start()
{
    if (!rb2D)
        rb2D = gameObject().GetComponent<RigidBody2D>();
    coll = gameObject().GetComponentInChildren<CircleCollider2D>(true);
    BoardController* board = BoardController::instance;
    if (board && board->shootout && rb2D) {
        gravityScale = rb2D->gravityScale;
        rb2D->SetKinematic(true);
        rb2D->gravityScale = 0;
        rb2D->SetVelocity({0, 0});
        if (coll)
            coll->SetEnabled(false);
        currentHeight = watchHeight;
        reachedMaxHeight = false;
    }
    SetBallImage();
    efxSource.MuteIfSoundFXOff();
}

void BallController::Update()
{
    BoardController* board = BoardController::instance;
    if (board && board->shootout) {
        if (checkBallHeight)
            CheckBallHeight();
        else if (InBoardBalls() && gameObject().position().y > watchHeight)
            checkBallHeight = true;
    }
    if (destroyBall) {
        destroyBall = false;
        Invoke([this] { DestroyBall(); }, 0.5f);
    }
}

GameObject* BallController::ActiveImage() const
{
    if (ballImages.empty())
        return nullptr;
    int item = StoreItems::ActiveItemIndex(ItemType::ball);
    if (item < 0 || item >= static_cast<int>(ballImages.size())) {
        Log::Warning("no picture for ball item " + std::to_string(item) + "; showing ball 0");
        item = 0;
    }
    return ballImages[static_cast<std::size_t>(item)].get();
}

void BallController::SetBallImage()
{
    GameObject* active = ActiveImage();
    for (const Ref<GameObject>& image : ballImages)
        if (GameObject* picture = image.get())
            picture->SetActive(picture == active);
}

void BallController::PlayFX(const std::string& clip) { efxSource.Play(clip); }

void BallController::MuteAudioSource() { efxSource.Mute(); }

void BallController::UnmuteAudioSource() { efxSource.Unmute(); }

bool BallController::InBoardBalls() const
{
    BoardController* board = BoardController::instance;
    if (!board)
        return false;
    return std::any_of(board->balls.begin(), board->balls.end(),
                       [this](const Ref<GameObject>& ball) { return ball.get() == &gameObject(); });
}

void BallController::ActivateBall()
{
    BoardController* board = BoardController::instance;
    if (!board || !board->shootout || !InBoardBalls() || !rb2D)
        return;
    rb2D->SetKinematic(false);
    rb2D->gravityScale = gravityScale;
    rb2D->SetVelocity({0, 0});
    if (coll)
        coll->SetEnabled(true);
}

void BallController::CheckBallHeight()
{
    float y = gameObject().position().y;
    if (!reachedMaxHeight) {
        if (y >= currentHeight)
            currentHeight = y;
        else
            reachedMaxHeight = true;
    }
    BoardController* board = BoardController::instance;
    if (!reachedMaxHeight || !board || y >= board->shootoutTreshold)
        return;
    checkBallHeight = false;
    std::erase_if(board->balls, [this](const Ref<GameObject>& ball) { return ball.get() == &gameObject(); });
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
    destroyBall = true;
    BoardController* board = BoardController::instance;
    if (!board || !board->gameInProgress)
        return;
    if (board->shootoutBallCount > 0)
        board->activateNextBall = true;
    else
        board->shootoutFailed = true;
}

void BallController::DissolveBall()
{
    BoardController* board = BoardController::instance;
    if (board && board->shootout)
        return;
    Invoke([this] { Dissolve(); }, 0.1f);
}

void BallController::Dissolve() { GiveWayTo(disappearFX.get()); }

// The ball's picture and trail vanish behind an effect (the puff, the dissolve).
void BallController::GiveWayTo(GameObject* effect)
{
    if (GameObject* picture = ActiveImage())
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
    if (!board || !board->gameInProgress)
        return;
    volume = std::min(collision.relativeVelocity.SquaredLength() / 100, 1.0f);
    if (AudioSource* source = efxSource.get())
        source->volume = volume;
    PlayFX(dribbleSound);
}
