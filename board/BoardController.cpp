#include "board/BoardController.h"

#include "board/BallController.h"
#include "board/BasketController.h"
#include "board/BoardShows.h"
#include "board/BonusController.h"
#include "board/BonusTimerManager.h"
#include "board/CounterManager.h"
#include "board/LevelSetup.h"
#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "core/StoredKeys.h"
#include "engine/Animator.h"
#include "engine/Cloth.h"
#include "engine/Input.h"
#include "engine/ParticleEffect.h"
#include "engine/Time.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/KeyValueStore.h"
#include "platform/RigidBody2D.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/AnalyticsService.h"
#include "services/TextLocalizerUI.h"

#include <algorithm>
#include <cmath>

using namespace BoardShows;
using Params = AnalyticsService::Params;

namespace {

GameController& Game() { return *GameController::instance; }

} // namespace

Params BoardController::ChallengeParams()
{
    int number = std::clamp(Game().currentChallengeNumber, 0, Challenges::noOfChallenges - 1);
    auto type = static_cast<int>(Challenges::challengeList[number].challengeType);
    return Params::New()
        .Set("challengeID", Game().currentChallengeNumber + 1)
        .Set("challenge_type", std::string(challengeTypes[type]));
}

// ---- Life cycle ---------------------------------------------------------

void BoardController::Awake()
{
    if (!ClaimInstance(instance, *this))
        return;
    if (!GameController::instance) {
        // Every scene builds the lasting objects before the board.
        Log::Error("Board: no GameController; the board stays idle");
        SetEnabled(false);
        return;
    }
    report.Register();
}

void BoardController::OnEnable()
{
    doubleScoreSubscription = BonusController::OnDoubleScore.Subscribe([this] { DoubleScore(); });
    noFailSubscription = BonusController::OnNoFail.Subscribe([this] { ActivateNoFailPortal(); });
}

void BoardController::OnDisable()
{
    doubleScoreSubscription.Reset();
    noFailSubscription.Reset();
}

void BoardController::OnDestroy()
{
    doubleScoreSubscription.Reset();
    noFailSubscription.Reset();
    // What the report says of the level stays with the last board.
    if (instance == this)
        report.KeepLast();
    ReleaseInstance(instance, *this);
}

void BoardController::Start()
{
    if (Camera* camera = Camera::Main())
        camera->orthographicSize = GameController::CameraSize(Game().deviceType);
    SetupBoard();
}

// ---- Setup ----------------------------------------------------------------

void BoardController::SetupBoard() { LevelSetup(*this).SetupBoard(); }
void BoardController::SetLevelType() { LevelSetup(*this).SetLevelType(); }
void BoardController::GetTargetScore() { LevelSetup(*this).GetTargetScore(); }
void BoardController::GetExternalTargetScore() { LevelSetup(*this).GetExternalTargetScore(); }
void BoardController::GetBossLevelInfo() { LevelSetup(*this).GetBossLevelInfo(); }
void BoardController::GetChallengeInfo() { LevelSetup(*this).GetChallengeInfo(); }
void BoardController::GetDiamondLevelVariables() { LevelSetup(*this).GetDiamondLevelVariables(); }
void BoardController::SetBackGround() { LevelSetup(*this).SetBackGround(); }
void BoardController::SetKeys() { LevelSetup(*this).SetKeys(); }
void BoardController::SetBaskets() { LevelSetup(*this).SetBaskets(); }

void BoardController::GenerateShootoutBall()
{
    shootoutBallDue = false;
    AddBall(bossLevel_ballStartTransform);
}

void BoardController::AddBall(const Ref<GameObject>& start)
{
    if (GameObject* ball = Make(gameObject().engine(), ballTemplate, "Ball", start))
        balls.push_back(ball);
    SetNetClothColliders();
}

void BoardController::SetNetClothColliders()
{
    clothColliderPairs.clear();
    std::vector<ClothSphere> spheres;
    for (const auto& ball : balls) {
        ClothSphere sphere;
        if (ball) {
            if (auto* collider = ball->GetComponentInChildren<CircleCollider2D>(true)) {
                GameObject& holder = collider->gameObject();
                sphere = {&holder, collider->radius * std::abs(holder.lossyScale().x)};
                spheres.push_back(sphere);
            }
        }
        clothColliderPairs.push_back({sphere, ClothSphere{}});
    }
    if (leftNetCloth)
        leftNetCloth->sphereColliders = spheres;
    if (rightNetCloth)
        rightNetCloth->sphereColliders = spheres;
}

void BoardController::SetBallControllers()
{
    ballControllers.clear();
    for (const auto& ball : balls)
        ballControllers.push_back(ball ? ball->GetComponent<BallController>() : nullptr);
}

void BoardController::SetGameStart() { startGame = true; }

void BoardController::SetGameInProgress()
{
    playBegun = true;
    gameInProgress = true;
}

BasketController* BoardController::BasketInPlay() const
{
    return basketSide == Side::right ? rightBasket.get() : leftBasket.get();
}

// ---- The frame loop -----------------------------------------------------

void BoardController::Update()
{
    GameController& gc = Game();

    shotAssist.Follow(*this, Time::time());
    // A press let go of within its frame counts too.
    bool pressed = Input::PointerHeld() || Input::PointerWentDown();
    if (startGame && pressed && Input::PointerPosition().y < startZoneTop * Screen::height())
        StartPlay();

    // A ball missed before the dispenser has the next one out waits for it.
    if (activateNextBall && !shootoutBallDue) {
        activateNextBall = false;
        OnActivateBall.Invoke();
        shootoutBallCount -= 1;
        SetText(shootoutBallCountText, std::to_string(shootoutBallCount));
        if (shootoutBallCount > 0) {
            shootoutBallDue = true;
            Invoke([this] { GenerateShootoutBall(); }, nextShootoutBallDelay);
        }
    }
    outcome.HandleRequests();
    if (!gameInProgress)
        return;

    bonuses.Schedule();

    CheckLostBalls();
    // A lost ball stops the clock too: a level is not lost twice in a frame.
    if (!gameInProgress)
        return;

    if (!shootout && (gc.gameMode == GameMode::diamond || gc.gameMode == GameMode::challenge || bossLevel)) {
        outcome.RunClock();
        return;
    }
    if (shootout && isRevived && Input::PointerHeld()) {
        isRevived = false;
        activateNextBall = true;
    }
}

void BoardController::StartPlay()
{
    GameController& gc = Game();
    gameInProgress = true;
    report.NotePlayStart();
    if (gc.gameMode == GameMode::regular)
        if (BoardHandOff* menu = Menu())
            menu->PushSkipButton();
    if (!gc.startGame) {
        SetBaskets();
        gameInProgress = false;
        if (!bossLevel)
            Invoke([this] { SetGameInProgress(); }, playFromHomeDelay);
    }
    if (bossLevel) {
        SetText(missionText, missionMessage);
        PlayTaskPopup();
        gameInProgress = false;
        Invoke([this] { SetGameInProgress(); }, bossTaskDelay);
    }
    lastBonusTime = Time::time() - 0.5f * timeBetweenBonuses;
    if (IsShown(startText)) {
        SetShown(startText, false);
        SetShown(shootText, true);
    } else if (IsShown(shootText)) {
        SetShown(shootText, false);
    }
    playBegun = gameInProgress;
    if (shootout)
        activateNextBall = true;
    DisableSettingsButton();
    if (gc.gameMode == GameMode::regular)
        if (BoardHandOff* menu = Menu())
            menu->HideHomeButtons();
    startGame = false;

    if (!GameController::AnalyticsReady())
        return;
    Params level = Params::New().Set("level_type", levelType).Set("required_basket", targetScore);
    switch (gc.gameMode) {
    case GameMode::regular: AnalyticsService::LevelStarted(gc.currentLevel, level); break;
    case GameMode::endless: AnalyticsService::LevelStarted(0, level); break;
    case GameMode::challenge: AnalyticsService::Event("challenge_level_started", gc.currentLevel, ChallengeParams()); break;
    case GameMode::diamond: AnalyticsService::Event("diamond_level_started", gc.currentLevel); break;
    }
}

float BoardController::LostBallHeight() const
{
    if (Camera* camera = Camera::Main())
        return -camera->orthographicSize;
    return -GameController::CameraSize(Game().deviceType);
}

void BoardController::CheckLostBalls()
{
    float bottom = LostBallHeight();
    for (std::size_t i = 0; i < balls.size();) {
        GameObject* ball = balls[i].get();
        // A ball destroyed behind the board's back is as good as lost.
        if (ball && ball->position().y >= bottom) {
            ++i;
            continue;
        }
        if (ball && noFail && regenerationPortal) {
            if (!regenerationPortal->activeSelf()) {
                regenerationPortal->SetActive(true);
                Invoke([this] { DeactivateRegenerationPortal(); }, regenerationPortalDelay);
                StartRoutine(RegenerateBall(static_cast<int>(i)));
            }
            ++i;
            continue;
        }
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        if (ball) {
            ShowDrain(ball->position().x);
            ball->Destroy();
        }
        // A shootout with balls left goes on with the next one, even while
        // that one is still coming out of the dispenser.
        if (shootout && shootoutBallCount > 0) {
            activateNextBall = true;
        } else if (balls.empty()) {
            outcome.LoseLevel();
            return;
        }
    }
}

void BoardController::ShowDrain(float x)
{
    if (drainFlashAnimator) {
        drainFlashAnimator->gameObject().SetPosition({x, LostBallHeight(), 0});
        if (!Game().access.reduceMotion)
            PlayState(drainFlashAnimator, "DrainFlashAnimation");
    }
    if (drainPuffFX) {
        drainPuffFX->gameObject().SetPosition({x, LostBallHeight(), 0});
        drainPuffFX->Play();
    }
}

// ---- Scoring ----------------------------------------------------------------

void BoardController::UpdateBoard()
{
    // The flash bursts from the hoop that was scored through.
    Cloth* net = basketSide == Side::left ? leftNetCloth.get() : rightNetCloth.get();
    if (flashAnimator && net)
        flashAnimator->gameObject().SetPosition(net->gameObject().position());
    // Calmer screens: no flash and no shake.
    if (!Game().access.reduceMotion) {
        PlayState(flashAnimator, "FlashAnimation");
        PlayState(cameraAnimator, "CameraShakeAnimation");
    }
    PlayMain(cheerSound);
    SoundManager::HeavyImpact();
    RandomStreams::effects.InitState(Clock::Now().millisecond);
    if (complimentText)
        complimentText->GetRandomLocalizedComplimentText();
    PlayState(complimentAnimator, "ComplimentTextAnimation");
    IncrementScore();
    if (score != targetScore && doubleScore) {
        DisableDoubleScore();
        if (bonusTimerManager)
            bonusTimerManager->VanishTimer();
        Invoke([this] { IncrementScore(); }, secondPointDelay);
        if (Game().gameMode == GameMode::endless)
            Invoke([this] { ResetDoubleScoreSoundVariable(); }, doubleScoreSoundResetDelay);
    }
}

void BoardController::IncrementScore()
{
    // A point that arrives once the level is out of play (the late second
    // point of a doubled basket, after a win, a lost ball or the clock)
    // counts for nothing: behind the popups it would win or raise a level
    // that has ended. One after the target has no counter left either.
    if (!gameInProgress)
        return;
    report.NotePoint();
    GameController& gc = Game();
    if (gc.gameMode == GameMode::regular || gc.gameMode == GameMode::challenge) {
        if (score >= targetScore)
            return;
        TickCounter(score);
        score += 1;
        if (score == targetScore)
            outcome.DeclareWin();
    } else if (gc.gameMode == GameMode::endless) {
        score += 1;
        SetText(scoreText, std::to_string(score));
        if (score > gc.bestScore) {
            gc.bestScore = score;
            SetText(bestScoreText, std::to_string(score));
            KeyValueStore::Shared().SetInt(StoredKeys::bestScore, score);
            bestScoreAchieved = true;
        }
        if (playDoubleScoreSound)
            PlayAuxiliary(doubleScoreSound);
        PlayState(scoreTextAnimator, "ScoreTextAnimation");
    }
    DailyMissions::AddProgress(MissionType::score, 1);
    if (GameController::AnalyticsReady())
        AnalyticsService::Event("basket_scored", gc.gameMode == GameMode::regular ? gc.currentLevel : 0,
                                Params::New().Set("level_type", levelType));
}

void BoardController::TickCounter(int index)
{
    if (index >= 0 && index < static_cast<int>(counters.size()) && counters[index])
        counters[index]->TickCheckMark();
}

void BoardController::UpdateBasketPosition()
{
    BasketController* leaving = BasketInPlay();
    basketSide = basketSide == Side::left ? Side::right : Side::left;
    if (leaving)
        leaving->Disappear();
    if (BasketController* coming = BasketInPlay())
        coming->Appear();
}

Routine BoardController::RegenerateBall(int ballNo)
{
    if (ballNo < 0 || ballNo >= static_cast<int>(balls.size()))
        co_return;
    Ref<GameObject> ball = balls[ballNo];
    if (ballNo >= static_cast<int>(ballControllers.size()) || !ballControllers[ballNo] ||
        &ballControllers[ballNo]->gameObject() != ball.get())
        SetBallControllers();
    Ref<BallController> controller = ballControllers[ballNo];

    PlayMain(portalSound);
    if (controller) {
        SetShown(controller->trailFX, false);
        if (RigidBody2D* body = controller->rb2D.get()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
    }
    SetNetClothsEnabled(false);
    co_await WaitForSeconds{0.25f};

    PlaySecondary(portalRegenerateSound);
    if (ball && regenerationPortal) {
        Vec3 portal = regenerationPortal->position();
        ball->SetPosition({portal.x, portal.y + 0.35f, -0.7f});
        ball->SetRotation(0);
    }
    if (controller)
        SetShown(controller->trailFX, true);
    SetNetClothsEnabled(true);
}

void BoardController::SetNetClothsEnabled(bool enabled)
{
    if (leftNetCloth)
        leftNetCloth->SetEnabled(enabled);
    if (rightNetCloth)
        rightNetCloth->SetEnabled(enabled);
}

void BoardController::UpdateKeyCount()
{
    int slot = Game().noOfKeysCollected - 1;
    if (slot >= 0 && slot < static_cast<int>(keys.size()))
        SetShown(keys[slot], true);
    PlaySecondary(keyCollectSound);
}

bool BoardController::HoldsBall(const GameObject& ball) const
{
    return std::any_of(balls.begin(), balls.end(), [&ball](const Ref<GameObject>& held) { return held.get() == &ball; });
}

void BoardController::ShootoutBallMissed(const GameObject& ball)
{
    std::erase_if(balls, [&ball](const Ref<GameObject>& held) { return held.get() == &ball; });
    if (!gameInProgress)
        return;
    if (shootoutBallCount > 0)
        activateNextBall = true;
    else
        shootoutFailed = true;
}

void BoardController::AddCollectable(GameObject& collectable) { collectableObjects.push_back(&collectable); }

void BoardController::CollectableCounted(const GameObject& collectable)
{
    std::erase_if(collectableObjects,
                  [&collectable](const Ref<GameObject>& entry) { return entry.get() == &collectable; });
    UpdateCollectedObjectCounter(1);
}

void BoardController::UpdateCollectedObjectCounter(int increment)
{
    collectedObjectCount += increment;
    SetText(collectedObjectCountText, std::to_string(collectedObjectCount));
    std::erase_if(collectableObjects, [](const Ref<GameObject>& entry) { return !entry; });
    if (collectableObjects.empty())
        allObjectsCollected = true;
    if (Game().gameMode == GameMode::challenge && challengeType == ChallengeType::star &&
        collectedObjectCount == targetScore)
        allObjectsCollected = true;
}

void BoardController::UpdateEndlessMissionProgress()
{
    DailyMissions::RaiseProgressTo(MissionType::endless, score);
}

// ---- Outcome --------------------------------------------------------------------

void BoardController::ClearLevel() { outcome.ClearLevel(); }
Routine BoardController::FinishLevel() { return outcome.FinishLevel(); }
void BoardController::SkipLevel() { outcome.SkipLevel(); }

bool BoardController::LevelWon() const { return outcome.won(); }
void BoardController::CalculateGemCount() { outcome.CalculateGemCount(); }
int BoardController::MultiplyLevelGems(int factor) { return outcome.MultiplyLevelGems(factor); }
void BoardController::EndChallenge() { outcome.EndChallenge(); }
void BoardController::EndDiamondLevel() { outcome.EndDiamondLevel(); }
void BoardController::UpdateEndOfLevelMissionProgress() { outcome.UpdateEndOfLevelMissionProgress(); }
void BoardController::Revive() { outcome.Revive(); }

void BoardController::DestroyFlipper()
{
    if (flipper)
        flipper->Destroy();
}

// ---- Bonuses ----------------------------------------------------------------

void BoardController::ActivateBonus() { bonuses.ActivateBonus(); }
void BoardController::DeactivateBonus() { SetShown(bonus, false); }
void BoardController::DoubleScore() { bonuses.DoubleScore(); }
void BoardController::ActivateNoFailPortal() { bonuses.ActivateNoFailPortal(); }
void BoardController::DisableDoubleScore() { bonuses.DisableDoubleScore(); }
void BoardController::DisableNoFailPlatform() { bonuses.DisableNoFailPlatform(); }
void BoardController::ResetDoubleScoreSoundVariable() { playDoubleScoreSound = false; }
void BoardController::DeactivateRegenerationPortal() { SetShown(regenerationPortal, false); }
void BoardController::SetBonusTime() { bonuses.SetBonusTime(); }
void BoardController::BonusTaken() { bonuses.BonusTaken(); }
