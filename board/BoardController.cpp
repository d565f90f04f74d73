/*
 * Runs one level: Start lays it out, Update waits for the first touch, then releases shootout
 * balls, schedules bonuses, removes lost balls and runs the clock. Baskets come in through
 * UpdateBoard, which plays the effects and adds points through IncrementScore, where reaching the
 * target declares the win. The board, LevelSetup, the bonuses and the outcome all work on the same
 * BoardState, and its gameInProgress flag decides whether points, losses and the clock count.
 * Several steps are delayed with Invoke, so code that runs later checks the state again.
 */
#include "board/BoardController.h"

#include "board/BallController.h"
#include "board/BasketController.h"
#include "board/BoardShows.h"
#include "board/BonusController.h"
#include "board/BonusTimerManager.h"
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
    // Clamped so that the lookup below stays inside challengeList; the reported ID counts from 1,
    // so challenge 0 is sent as 1.
    int number = std::clamp(Game().currentChallengeNumber, 0, Challenges::noOfChallenges - 1);
    auto type = static_cast<int>(Challenges::challengeList[number].challengeType);
    return Params::New()
        .Set("challengeID", Game().currentChallengeNumber + 1)
        .Set("challenge_type", std::string(challengeTypes[type]));
}

// ---- Life cycle ---------------------------------------------------------

void BoardController::Awake()
{
    // A board that fails to become the instance leaves here, before its report is registered.
    if (!ClaimInstance(instance, *this))
        return;
    if (!GameController::instance) {
        // Every scene builds the lasting objects before the board.
        Log::Error("Board: no GameController; the board stays idle");
        // Game() dereferences the controller without a check, so the board must not go on to Start
        // and Update without one.
        SetEnabled(false);
        return;
    }
    report.Register();
}

void BoardController::OnEnable()
{
    // These events are static and the handlers capture this board, so the subscriptions must be
    // reset before the board goes.
    doubleScoreSubscription = BonusController::OnDoubleScore.Subscribe([this] { bonuses.DoubleScore(); });
    noFailSubscription = BonusController::OnNoFail.Subscribe([this] { bonuses.ActivateNoFailPortal(); });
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
    // Comes after KeepLast, which runs only while this board is still the instance.
    ReleaseInstance(instance, *this);
}

void BoardController::Start()
{
    // The camera is sized before the layout; LostBallHeight later reads the same size to find the
    // bottom edge.
    if (Camera* camera = Camera::Main())
        camera->orthographicSize = GameController::CameraSize(Game().deviceType);
    LevelSetup(*this, level, report).SetupBoard();
}

// ---- Balls ----------------------------------------------------------------

void BoardController::GenerateShootoutBall()
{
    // Lifts the hold in Update, where a release that is already asked for waits until this ball is
    // out.
    shootoutBallDue = false;
    AddBall(settings.bossLevel_ballStartTransform);
}

void BoardController::AddBall(const Ref<GameObject>& start)
{
    if (GameObject* ball = Make(gameObject().engine(), settings.ballTemplate, "Ball", start))
        level.balls.push_back(ball);
    // The nets hold a list of ball spheres, so a new ball is not among them until the list is
    // rebuilt.
    SetNetClothColliders();
}

void BoardController::SetNetClothColliders()
{
    // Rebuilt from scratch. The pairs get one entry per ball, empty where the ball or its collider
    // is missing, while the list handed to the nets holds just the spheres that were found.
    level.clothColliderPairs.clear();
    std::vector<ClothSphere> spheres;
    for (const auto& ball : level.balls) {
        ClothSphere sphere;
        if (ball) {
            if (auto* collider = ball->GetComponentInChildren<CircleCollider2D>(true)) {
                GameObject& holder = collider->gameObject();
                // The collider's radius is in local units, so it is scaled to world size: radius
                // 0.5 at scale -2 gives 1. The absolute value keeps a mirrored ball's radius
                // positive.
                sphere = {&holder, collider->radius * std::abs(holder.lossyScale().x)};
                spheres.push_back(sphere);
            }
        }
        level.clothColliderPairs.push_back({sphere, ClothSphere{}});
    }
    if (settings.leftNetCloth)
        settings.leftNetCloth->sphereColliders = spheres;
    if (settings.rightNetCloth)
        settings.rightNetCloth->sphereColliders = spheres;
}

// Rebuilds the list in step with level.balls, with a null for a missing ball so that the indexes
// still match. Removing a ball from level.balls does not update it; RegenerateBall checks for
// that.
void BoardController::SetBallControllers()
{
    ballControllers.clear();
    for (const auto& ball : level.balls)
        ballControllers.push_back(ball ? ball->GetComponent<BallController>() : nullptr);
}

// ---- The frame loop -----------------------------------------------------

void BoardController::Update()
{
    GameController& gc = Game();

    shotAssist.Follow(*this, Time::time());
    // A press let go of within its frame counts too.
    bool pressed = Input::PointerHeld() || Input::PointerWentDown();
    // On a screen 1000 high, a press below 400 starts the level. StartPlay clears startGame, so
    // later presses do not start it again.
    if (level.startGame && pressed && Input::PointerPosition().y < startZoneTop * Screen::height())
        StartPlay();

    // A ball missed before the dispenser has the next one out waits for it.
    if (activateNextBall && !shootoutBallDue) {
        activateNextBall = false;
        OnActivateBall.Invoke();
        // The count covers the waiting ball and those still to come. From 3, a release leaves 2
        // and brings the next ball after half a second; from 1 it leaves 0 and no new ball is
        // made.
        level.shootoutBallCount -= 1;
        SetText(settings.shootoutBallCountText, std::to_string(level.shootoutBallCount));
        if (level.shootoutBallCount > 0) {
            shootoutBallDue = true;
            Invoke([this] { GenerateShootoutBall(); }, nextShootoutBallDelay);
        }
    }
    // Placed ahead of the check below, so requests made by a missed shootout ball or a collected
    // object are looked at on frames out of play too.
    outcome.HandleRequest();
    if (!level.gameInProgress)
        return;

    bonuses.Schedule();

    CheckLostBalls();
    // A lost ball stops the clock too: a level is not lost twice in a frame.
    if (!level.gameInProgress)
        return;

    // Timed play covers diamond, challenge and boss levels, except when they are shootouts.
    if (!level.shootout &&
        (gc.gameMode == GameMode::diamond || gc.gameMode == GameMode::challenge || level.bossLevel)) {
        outcome.RunClock();
        return;
    }
    // After a revive the shootout waits for a press before it releases a ball; clearing the flag
    // makes that happen once per revive.
    if (level.shootout && level.isRevived && Input::PointerHeld()) {
        level.isRevived = false;
        activateNextBall = true;
    }
}

void BoardController::StartPlay()
{
    GameController& gc = Game();
    // Shared by the two delayed starts below, which hold gameInProgress false until it runs.
    auto beginPlay = [this] {
        level.playBegun = true;
        level.gameInProgress = true;
    };
    level.gameInProgress = true;
    report.NotePlayStart();
    if (gc.gameMode == GameMode::regular)
        if (BoardHandOff* menu = Menu())
            menu->PushSkipButton();
    // The touch came from the home screen, so the baskets are brought in now and play follows
    // after a short delay. A boss level skips this delayed start because its longer one below
    // would otherwise be cut short.
    if (!gc.startGame) {
        LevelSetup(*this, level, report).SetBaskets();
        level.gameInProgress = false;
        if (!level.bossLevel)
            Invoke(beginPlay, playFromHomeDelay);
    }
    if (level.bossLevel) {
        SetText(settings.missionText, level.missionMessage);
        PlayTaskPopup();
        level.gameInProgress = false;
        Invoke(beginPlay, bossTaskDelay);
    }
    // Counted from the touch, so a delayed start uses up part of the wait for the first bonus.
    bonuses.PlayStarted();
    if (IsShown(settings.startText)) {
        SetShown(settings.startText, false);
        SetShown(settings.shootText, true);
    } else if (IsShown(settings.shootText)) {
        SetShown(settings.shootText, false);
    }
    // True at once when play starts with the touch; for a delayed start it stays false here and
    // beginPlay sets it. This must come after both branches that can clear gameInProgress.
    level.playBegun = level.gameInProgress;
    if (level.shootout)
        activateNextBall = true;
    DisableSettingsButton();
    if (gc.gameMode == GameMode::regular)
        if (BoardHandOff* menu = Menu())
            menu->HideHomeButtons();
    level.startGame = false;

    if (!GameController::AnalyticsReady())
        return;
    Params startParams = Params::New().Set("level_type", level.levelType).Set("required_basket", level.targetScore);
    switch (gc.gameMode) {
    case GameMode::regular: AnalyticsService::LevelStarted(gc.currentLevel, startParams); break;
    case GameMode::endless: AnalyticsService::LevelStarted(0, startParams); break;
    case GameMode::challenge: AnalyticsService::Event("challenge_level_started", gc.currentLevel, ChallengeParams()); break;
    case GameMode::diamond: AnalyticsService::Event("diamond_level_started", gc.currentLevel); break;
    }
}

// The orthographic size is half the height of the view, so with the camera at height 0 a size of 5
// puts the bottom edge at -5. Without a main camera the size comes from the device type.
float BoardController::LostBallHeight() const
{
    if (Camera* camera = Camera::Main())
        return -camera->orthographicSize;
    return -GameController::CameraSize(Game().deviceType);
}

void BoardController::CheckLostBalls()
{
    float bottom = LostBallHeight();
    std::vector<Ref<GameObject>>& balls = level.balls;
    const Ref<GameObject>& portal = settings.regenerationPortal;
    // The index moves on only when a ball stays in the list; after an erase the next ball has
    // taken the same place.
    for (std::size_t i = 0; i < balls.size();) {
        GameObject* ball = balls[i].get();
        // A ball destroyed behind the board's back is as good as lost.
        if (ball && ball->position().y >= bottom) {
            ++i;
            continue;
        }
        // Under no-fail a fallen ball stays in the list. The portal returns one ball at a time:
        // while it shows, another fallen ball is passed over and tried again on later frames,
        // until the portal hides or no-fail ends.
        if (ball && level.noFail && portal) {
            if (!portal->activeSelf()) {
                portal->SetActive(true);
                Invoke([this] { SetShown(settings.regenerationPortal, false); }, regenerationPortalDelay);
                StartRoutine(RegenerateBall(static_cast<int>(i)));
            }
            ++i;
            continue;
        }
        // The pointer was read before the entry goes, because the drain effect still needs the
        // ball's position before Destroy.
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        if (ball) {
            ShowDrain(ball->position().x);
            ball->Destroy();
        }
        // A shootout with balls left goes on with the next one, even while
        // that one is still coming out of the dispenser.
        if (level.shootout && level.shootoutBallCount > 0) {
            activateNextBall = true;
        } else if (balls.empty()) {
            // With several balls in play the level goes on until the last is gone. Returning here
            // keeps the outcome from being declared twice in one pass.
            outcome.LoseLevel();
            return;
        }
    }
}

// Reduced motion leaves out the flash but keeps the puff, so the player still sees where the ball
// went.
void BoardController::ShowDrain(float x)
{
    if (settings.drainFlashAnimator) {
        settings.drainFlashAnimator->gameObject().SetPosition({x, LostBallHeight(), 0});
        if (!Game().access.reduceMotion)
            PlayState(settings.drainFlashAnimator, "DrainFlashAnimation");
    }
    if (settings.drainPuffFX) {
        settings.drainPuffFX->gameObject().SetPosition({x, LostBallHeight(), 0});
        settings.drainPuffFX->Play();
    }
}

// ---- Scoring ----------------------------------------------------------------

void BoardController::UpdateBoard()
{
    // The flash bursts from the hoop that was scored through.
    Cloth* net = level.basketSide == Side::left ? settings.leftNetCloth.get() : settings.rightNetCloth.get();
    if (settings.flashAnimator && net)
        settings.flashAnimator->gameObject().SetPosition(net->gameObject().position());
    // Calmer screens: no flash and no shake.
    if (!Game().access.reduceMotion) {
        PlayState(settings.flashAnimator, "FlashAnimation");
        PlayState(settings.cameraAnimator, "CameraShakeAnimation");
    }
    PlayMain(settings.cheerSound);
    SoundManager::HeavyImpact();
    // Reseeds the effects stream alone; the bonus types are drawn from the separate levels stream
    // and are not disturbed.
    RandomStreams::effects.InitState(Clock::Now().millisecond);
    if (settings.complimentText)
        settings.complimentText->GetRandomLocalizedComplimentText();
    PlayState(settings.complimentAnimator, "ComplimentTextAnimation");
    IncrementScore();
    // Checked after the first point, so a basket that reaches the target gets no second one. At 3
    // of 8 a doubled basket gives 4 now and 5 after the delay.
    if (level.score != level.targetScore && level.doubleScore) {
        // Ends the effect before the second point is due, so the doubling is spent on one basket
        // and the next counts once.
        bonuses.DisableDoubleScore();
        if (settings.bonusTimerManager)
            settings.bonusTimerManager->VanishTimer();
        Invoke([this] { IncrementScore(); }, secondPointDelay);
        // Set slightly later than the second point, 0.85 against 0.8 seconds, so that point still
        // finds the sound switched on.
        if (Game().gameMode == GameMode::endless)
            Invoke([this] { level.playDoubleScoreSound = false; }, doubleScoreSoundResetDelay);
    }
}

void BoardController::IncrementScore()
{
    // A point that arrives once the level is out of play (the late second
    // point of a doubled basket, after a win, a lost ball or the clock)
    // counts for nothing: behind the popups it would win or raise a level
    // that has ended. One after the target has no counter left either.
    if (!level.gameInProgress)
        return;
    report.NotePoint();
    GameController& gc = Game();
    if (gc.gameMode == GameMode::regular || gc.gameMode == GameMode::challenge) {
        if (level.score >= level.targetScore)
            return;
        // The counter is ticked with the score from before the point, so the first point uses
        // index 0.
        TickCounter(level.counters, level.score);
        level.score += 1;
        // The score rises by one at a time and the check above stops it at the target, so this
        // equality is met once.
        if (level.score == level.targetScore)
            outcome.DeclareWin();
    } else if (gc.gameMode == GameMode::endless) {
        level.score += 1;
        SetText(settings.scoreText, std::to_string(level.score));
        if (level.score > gc.bestScore) {
            // Stored as soon as it is beaten, so a new best does not depend on how the run ends.
            gc.bestScore = level.score;
            SetText(settings.bestScoreText, std::to_string(level.score));
            KeyValueStore::Shared().SetInt(StoredKeys::bestScore, level.score);
            level.bestScoreAchieved = true;
        }
        if (level.playDoubleScoreSound)
            PlayAuxiliary(settings.doubleScoreSound);
        PlayState(settings.scoreTextAnimator, "ScoreTextAnimation");
    }
    // Reached in diamond mode too, although no score is kept there. Each accepted point counts, so
    // a doubled basket adds 2 when its second point is accepted.
    DailyMissions::AddProgress(MissionType::score, 1);
    if (GameController::AnalyticsReady())
        AnalyticsService::Event("basket_scored", gc.gameMode == GameMode::regular ? gc.currentLevel : 0,
                                Params::New().Set("level_type", level.levelType));
}

void BoardController::UpdateBasketPosition()
{
    // Fetched before the side flips, since the same lookup gives the other basket afterwards.
    BasketController* leaving = settings.Basket(level.basketSide);
    level.basketSide = level.basketSide == Side::left ? Side::right : Side::left;
    if (leaving)
        leaving->Disappear();
    if (BasketController* coming = settings.Basket(level.basketSide))
        coming->Appear();
}

// Stops the ball, waits a quarter of a second, then places it above the portal. The index is used
// only before the wait, because balls erased meanwhile would shift the list.
Routine BoardController::RegenerateBall(int ballNo)
{
    if (ballNo < 0 || ballNo >= static_cast<int>(level.balls.size()))
        co_return;
    Ref<GameObject> ball = level.balls[ballNo];
    // The controllers may be out of step after a ball was erased or added. They are rebuilt unless
    // the entry belongs to this very ball; after that both lists have the same length.
    if (ballNo >= static_cast<int>(ballControllers.size()) || !ballControllers[ballNo] ||
        &ballControllers[ballNo]->gameObject() != ball.get())
        SetBallControllers();
    Ref<BallController> controller = ballControllers[ballNo];

    PlayMain(settings.portalSound);
    if (controller) {
        SetShown(controller->trailFX, false);
        if (RigidBody2D* body = controller->rb2D.get()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
    }
    // The nets are switched off while the ball is moved, so the cloth does not react to the jump.
    SetNetClothsEnabled(false);
    co_await WaitForSeconds{0.25f};

    PlaySecondary(settings.portalRegenerateSound);
    // Asked again after the wait, during which the ball may have been destroyed.
    if (ball && settings.regenerationPortal) {
        Vec3 portal = settings.regenerationPortal->position();
        ball->SetPosition({portal.x, portal.y + 0.35f, -0.7f});
        ball->SetRotation(0);
    }
    if (controller)
        SetShown(controller->trailFX, true);
    // Runs even if the ball is gone, since the nets would otherwise stay off.
    SetNetClothsEnabled(true);
}

void BoardController::SetNetClothsEnabled(bool enabled)
{
    if (settings.leftNetCloth)
        settings.leftNetCloth->SetEnabled(enabled);
    if (settings.rightNetCloth)
        settings.rightNetCloth->SetEnabled(enabled);
}

void BoardController::UpdateKeyCount()
{
    // The collected count must already include the new key: 1 lights slot 0, and a count of 0
    // gives -1, which lights none.
    int slot = Game().noOfKeysCollected - 1;
    if (slot >= 0 && slot < static_cast<int>(settings.keys.size()))
        SetShown(settings.keys[slot], true);
    PlaySecondary(settings.keyCollectSound);
}

bool BoardController::HoldsBall(const GameObject& ball) const
{
    return std::any_of(level.balls.begin(), level.balls.end(),
                       [&ball](const Ref<GameObject>& held) { return held.get() == &ball; });
}

void BoardController::ShootoutBallMissed(const GameObject& ball)
{
    // Taken out of the list so that CheckLostBalls does not count the same ball again; the object
    // itself is not destroyed here.
    std::erase_if(level.balls, [&ball](const Ref<GameObject>& held) { return held.get() == &ball; });
    if (!level.gameInProgress)
        return;
    if (level.shootoutBallCount > 0)
        activateNextBall = true;
    else
        outcome.Request(LevelEnd::outOfBalls);
}

void BoardController::AddCollectable(GameObject& collectable) { level.collectableObjects.push_back(&collectable); }

void BoardController::CollectableCounted(const GameObject& collectable)
{
    // Removed before the count goes up, so the check for an empty list already leaves this one
    // out.
    std::erase_if(level.collectableObjects,
                  [&collectable](const Ref<GameObject>& entry) { return entry.get() == &collectable; });
    UpdateCollectedObjectCounter(1);
}

void BoardController::UpdateCollectedObjectCounter(int increment)
{
    level.collectedObjectCount += increment;
    SetText(settings.collectedObjectCountText, std::to_string(level.collectedObjectCount));
    // Collectables destroyed without being counted are dropped too; otherwise their dead entries
    // would keep the list from becoming empty.
    std::erase_if(level.collectableObjects, [](const Ref<GameObject>& entry) { return !entry; });
    // A star challenge can end with stars still on the board, as soon as the count equals the
    // target.
    bool starTargetMet = Game().gameMode == GameMode::challenge && level.challengeType == ChallengeType::star &&
                         level.collectedObjectCount == level.targetScore;
    if (level.collectableObjects.empty() || starTargetMet)
        outcome.Request(LevelEnd::allCollected);
}

// ---- Outcome --------------------------------------------------------------------

void BoardController::SkipLevel() { outcome.SkipLevel(); }
bool BoardController::LevelWon() const { return outcome.won(); }
void BoardController::CalculateGemCount() { outcome.CalculateGemCount(); }
int BoardController::MultiplyLevelGems(int factor) { return outcome.MultiplyLevelGems(factor); }
void BoardController::EndDiamondLevel() { outcome.EndDiamondLevel(); }
void BoardController::Revive() { outcome.Revive(); }
void BoardController::PlayedTo(int score) { level.score = score; }

void BoardController::ScoredBaskets(int baskets)
{
    bool inPlay = level.gameInProgress;
    // IncrementScore ignores points out of play, so play is switched on for the length of the
    // loop, which stops as soon as something ends the level.
    level.gameInProgress = true;
    for (int basket = 0; basket < baskets && level.gameInProgress; ++basket)
        UpdateBoard();
    // A board that was still goes back to still, and one that was in play stays so unless the
    // baskets ended the level.
    level.gameInProgress = inPlay && level.gameInProgress;
}

// ---- Bonuses ----------------------------------------------------------------

void BoardController::ActivateBonus() { bonuses.ActivateBonus(); }
// Hides the pick-up alone; an effect already running and the bonus interval are left as they are.
void BoardController::DeactivateBonus() { SetShown(level.bonus, false); }
void BoardController::SetBonusTime() { bonuses.SetBonusTime(); }
void BoardController::BonusTaken() { bonuses.BonusTaken(); }
