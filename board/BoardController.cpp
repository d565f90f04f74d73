#include "board/BoardController.h"

#include "board/BallController.h"
#include "board/BasketController.h"
#include "board/BoardHandOff.h"
#include "board/BonusController.h"
#include "board/BonusTimerManager.h"
#include "board/CounterManager.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/Renderable.h"
#include "engine/Report.h"
#include "engine/Time.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/KeyValueStore.h"
#include "platform/RigidBody2D.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "services/LocalizationManager.h"
#include "services/RemoteConfig.h"
#include "services/SoundManager.h"
#include "services/TextLocalizerUI.h"
#include "store/StoreItems.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using Params = AnalyticsService::Params;

namespace {

GameController& Game() { return *GameController::instance; }

bool Analytics() { return GameController::instance && GameController::instance->readyToSendBrindleEvents; }

void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* target = object.get())
        target->SetActive(shown);
}

bool IsShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

void SetText(const Ref<TextField>& field, const std::string& text)
{
    if (TextField* target = field.get())
        target->text = text;
}

void PlayState(const Ref<Animator>& animator, std::string_view state)
{
    if (Animator* target = animator.get())
        target->Play(state);
}

void PlayMain(const std::string& clip)
{
    if (SoundManager::instance)
        SoundManager::instance->PlayFX(clip);
}

void PlaySecondary(const std::string& clip)
{
    if (SoundManager::instance)
        SoundManager::instance->PlaySecondaryFX(clip);
}

void PlayAuxiliary(const std::string& clip)
{
    if (SoundManager::instance)
        SoundManager::instance->PlayAuxilaryFX(clip);
}

BoardHandOff* Menu() { return BoardHandOff::instance; }

void PlayTaskPopup()
{
    if (BoardHandOff* menu = Menu())
        menu->PlayTaskPopup();
}

void DisableSettingsButton()
{
    if (BoardHandOff* menu = Menu())
        menu->DisableSettingsButton();
}

void CallMenu(std::string_view operation)
{
    if (BoardHandOff* menu = Menu())
        menu->CallMenu(operation);
}

// A template-made object, or nothing when the scene gave no template.
GameObject* Make(Engine& engine, const Engine::Template& build, const char* name, const Ref<GameObject>& parent,
                 Vec3 localPosition = {})
{
    if (!build) {
        Log::Warning(std::string("Board: no template for ") + name);
        return nullptr;
    }
    return engine.Instantiate(build, name, parent.get(), localPosition);
}

// Shows the one entry at `index` of a picture list and hides the rest; an
// index outside the list shows none of them and says so.
void ShowOnly(const std::vector<Ref<GameObject>>& images, int index, const char* listName)
{
    if (index < 0 || index >= static_cast<int>(images.size()))
        Log::Warning("Board: " + std::string(listName) + " has no entry " + std::to_string(index));
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        SetShown(images[i], i == index);
}

std::string ObjectName(const Ref<GameObject>& object) { return object ? object->name : std::string(); }

Params ChallengeParams()
{
    int number = std::clamp(Game().currentChallengeNumber, 0, Challenges::noOfChallenges - 1);
    auto type = static_cast<int>(Challenges::challengeList[number].challengeType);
    return Params::New()
        .Set("challengeID", Game().currentChallengeNumber + 1)
        .Set("challenge_type", std::string(BoardController::challengeTypes[type]));
}

} // namespace

// The operations the board's delayed calls name, and SetBonusTime for the scene.
bool BoardController::CallOperation(std::string_view name)
{
    static const OperationTable<BoardController> operations{
        {"SetBaskets", &BoardController::SetBaskets},
        {"GenerateShootoutBall", &BoardController::GenerateShootoutBall},
        {"SetGameStart", &BoardController::SetGameStart},
        {"SetGameInProgress", &BoardController::SetGameInProgress},
        {"IncrementScore", &BoardController::IncrementScore},
        {"ClearLevel", &BoardController::ClearLevel},
        {"EndChallenge", &BoardController::EndChallenge},
        {"EndDiamondLevel", &BoardController::EndDiamondLevel},
        {"DisableDoubleScore", &BoardController::DisableDoubleScore},
        {"DisableNoFailPlatform", &BoardController::DisableNoFailPlatform},
        {"ResetDoubleScoreSoundVariable", &BoardController::ResetDoubleScoreSoundVariable},
        {"DeactivateRegenerationPortal", &BoardController::DeactivateRegenerationPortal},
        {"SetBonusTime", &BoardController::SetBonusTime},
    };
    return CallFromTable(*this, operations, name);
}

// ---- Life cycle ---------------------------------------------------------

void BoardController::Awake()
{
    if (instance && instance != this) {
        gameObject().Destroy();
        return;
    }
    instance = this;
    if (!GameController::instance) {
        // Every scene builds the lasting objects before the board.
        Log::Error("Board: no GameController; the board stays idle");
        SetEnabled(false);
        return;
    }
    Report::Register("BoardController", [](nlohmann::json& fields) {
        if (instance)
            instance->FillReport(fields);
    });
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
    if (instance == this) {
        // What the report says of the level stays with the last board.
        nlohmann::json fields;
        FillReport(fields);
        Report::Register("BoardController", [fields](nlohmann::json& out) { out.update(fields); });
        instance = nullptr;
    }
}

void BoardController::Start()
{
    if (Camera* camera = Camera::Main())
        camera->orthographicSize = GameController::CameraSize(Game().deviceType);
    SetupBoard();
}

// ---- Setup ----------------------------------------------------------------

void BoardController::SetupBoard()
{
    GameController& gc = Game();
    Engine& engine = gameObject().engine();

    startGame = true;
    if (gc.startGame) {
        SetShown(startText, false);
        SetShown(shootText, true);
        DisableSettingsButton();
    }
    DailyMissions::UpdateMissionInfo();

    if (gc.gameMode == GameMode::regular && gc.currentLevel >= 6 && gc.currentLevel % 5 == 0) {
        bossLevel = true;
        Random::InitState(Clock::Now().day);
        GetBossLevelInfo();
    } else if (gc.gameMode == GameMode::challenge) {
        Random::InitState(gc.currentLevel);
        GetChallengeInfo();
        shootout = challengeType == ChallengeType::shootout;
    }
    SetLevelType();
    SetShown(rightPlatform, true);
    flipper = Make(engine, flipperTemplate, "Flipper", flipperTransform);

    balls.clear();
    if (shootout) {
        shootoutBallCount = static_cast<int>(challengeDuration);
        GenerateShootoutBall();
    } else {
        AddBall(ballStartTransform);
    }
    if (gc.deviceType != "iPhone X" && uiTransform)
        uiTransform->SetPosition(UIPosition);

    switch (gc.gameMode) {
    case GameMode::regular:
        SetShown(levelScoreBoard, true);
        if (bossLevel) {
            SetShown(challengeScoreBoard, true);
            SetShown(endlessScoreBoard, false);
            if (levelNo)
                levelNo->gameObject().SetActive(false);
            SetShown(bossLevelText, true);
        } else {
            SetShown(challengeScoreBoard, false);
            SetShown(endlessScoreBoard, false);
            if (levelNo)
                levelNo->UpdateTextField({std::to_string(gc.currentLevel)});
        }
        GetTargetScore();
        BuildCounters(levelScoreBoard, bossLevel ? -0.2f : 0);
        SetKeys();
        if (gc.currentLevel > 1) {
            Random::InitState(gc.currentLevel);
            SetBackGround();
        }
        if (gc.startGame)
            SetBaskets();
        if (!bossLevel && gc.currentLevel >= bonusStartLevel) {
            bonus = Make(engine, bonusTemplate, "Bonus", nullptr);
            if (bonus) {
                bonusController = bonus->GetComponentInChildren<BonusController>(true);
                bonus->SetActive(false);
            }
        }
        break;
    case GameMode::endless:
        SetShown(levelScoreBoard, false);
        SetShown(challengeScoreBoard, false);
        SetShown(endlessScoreBoard, true);
        SetText(scoreText, std::to_string(score));
        SetText(bestScoreText, std::to_string(gc.bestScore));
        if (gc.startGame)
            SetBaskets();
        SetBackGround();
        break;
    case GameMode::challenge:
        SetShown(levelScoreBoard, false);
        SetShown(challengeScoreBoard, true);
        SetShown(endlessScoreBoard, false);
        if (shootout) {
            SetShown(challengeProgressBar, false);
            SetShown(shootoutText, true);
            SetShown(shootoutBallGenerator, true);
            SetText(shootoutBallCountText, std::to_string(shootoutBallCount));
            SetShown(missionTimerImage, false);
            if (missionText)
                missionText->gameObject().SetActive(false);
            if (shootoutMissionText)
                shootoutMissionText->gameObject().SetActive(true);
            SetText(shootoutMissionText, missionMessage);
        } else {
            SetText(missionText, missionMessage);
        }
        if (challengeType == ChallengeType::star) {
            int layout = std::clamp(gc.currentChallengeNumber, 0, Challenges::noOfChallenges - 1) / 3;
            if (layout < static_cast<int>(starLevels.size()))
                SetShown(starLevels[layout], true);
            else
                Log::Warning("Board: no star layout " + std::to_string(layout));
            SetShown(collectedObjectImages[static_cast<int>(CollectedObjectType::star)], true);
            SetShown(collectedObjectCounter, true);
        } else {
            BuildCounters(challengeScoreBoard, -0.2f);
            Invoke("SetBaskets", 2.6f);
        }
        SetBackGround();
        break;
    case GameMode::diamond:
        SetShown(levelScoreBoard, false);
        SetShown(challengeScoreBoard, true);
        SetShown(endlessScoreBoard, false);
        SetShown(diamondLevel, true);
        SetShown(collectedObjectImages[static_cast<int>(CollectedObjectType::diamond)], true);
        SetShown(collectedObjectCounter, true);
        GetDiamondLevelVariables();
        break;
    }

    if (gc.gameMode == GameMode::challenge || gc.gameMode == GameMode::diamond) {
        PlayTaskPopup();
        startGame = false;
        SetShown(startText, false);
        SetShown(shootText, false);
        Invoke("SetGameStart", 2.5f);
    }
}

void BoardController::SetLevelType()
{
    LevelType type = LevelType::normal_level;
    switch (Game().gameMode) {
    case GameMode::regular: type = bossLevel ? LevelType::boss_level : LevelType::normal_level; break;
    case GameMode::endless: type = LevelType::endless; break;
    case GameMode::challenge:
        type = challengeType == ChallengeType::shootout ? LevelType::challenge_shootout
               : challengeType == ChallengeType::star   ? LevelType::challenge_star
                                                        : LevelType::challenge_timed;
        break;
    case GameMode::diamond: type = LevelType::diamond; break;
    }
    levelType = levelTypes[static_cast<int>(type)];
}

void BoardController::GetTargetScore()
{
    if (bossLevel)
        return;
    GetExternalTargetScore();
    if (externalTargetScore > 0) {
        targetScore = externalTargetScore;
        return;
    }
    int level = Game().currentLevel;
    if (level < 1) {
        Log::Warning("Board: level " + std::to_string(level) + " read as level 1");
        level = 1;
    }
    if (level <= 10) {
        const auto& table = Game().alternateFirstTenLevels ? alternativeFirstTenLevelTargets : firstTenLevelTargets;
        targetScore = table[level - 1];
    } else if (level <= 20) {
        targetScore = Random::RangeInclusive(3, 4);
    } else if (level <= 50) {
        targetScore = Random::RangeInclusive(3, 5);
    } else if (level <= 100) {
        targetScore = Random::RangeInclusive(3, 7);
    } else {
        targetScore = Random::RangeInclusive(3, 10);
    }
}

void BoardController::GetExternalTargetScore()
{
    std::string key = "level_" + std::to_string(Game().currentLevel) + "_basket";
    externalTargetScore = RemoteConfig::GetInstance().GetInt(key, 0);
}

void BoardController::GetBossLevelInfo()
{
    BossLevel boss = Challenges::GetRandomBossLevel();
    challengeDuration = boss.challengeDuration;
    targetScore = boss.challengeTargetScore;
    missionMessage = boss.challengeMessage;
}

void BoardController::GetChallengeInfo()
{
    int number = Game().currentChallengeNumber;
    if (number < 0 || number >= Challenges::noOfChallenges) {
        Log::Warning("Board: challenge " + std::to_string(number) + " is not in the catalog; playing challenge 0");
        number = 0;
    }
    const Challenge& challenge = Challenges::challengeList[number];
    challengeDuration = challenge.challengeDuration;
    targetScore = challenge.challengeTargetScore;
    challengeType = challenge.challengeType;
    missionMessage = challenge.challengeMessage;
}

void BoardController::GetDiamondLevelVariables()
{
    challengeDuration = 5.0f * Random::RangeInclusive(3, 6);
    missionMessage = LocalizationManager::GetLocalizedValue("DiamondLevel_MissionText").value_or("{0}");
    SetText(missionText,
            LocalizationManager::Format(missionMessage, {LocalizationManager::FormatNumber(challengeDuration)}));
}

void BoardController::SetBackGround()
{
    auto hideDefaults = [this] {
        for (const auto& image : defaultBackgroundImages)
            SetShown(image, false);
    };
    if (Game().gameMode == GameMode::regular && bossLevel) {
        hideDefaults();
        SetShown(bossLevelBackground, true);
        backgroundShown = ObjectName(bossLevelBackground);
        return;
    }
    if (Game().gameMode == GameMode::challenge) {
        hideDefaults();
        int index = static_cast<int>(challengeType);
        if (index < static_cast<int>(challengeBackgroundImages.size())) {
            SetShown(challengeBackgroundImages[index], true);
            backgroundShown = ObjectName(challengeBackgroundImages[index]);
        } else {
            Log::Warning("Board: no challenge background " + std::to_string(index));
        }
        return;
    }
    int storeItem = StoreItems::ActiveItemIndex(ItemType::background);
    if (storeItem != 0 && storeItem < static_cast<int>(storeBackgroundImages.size())) {
        hideDefaults();
        ShowOnly(storeBackgroundImages, storeItem, "storeBackgroundImages");
        backgroundShown = ObjectName(storeBackgroundImages[storeItem]);
        return;
    }
    if (storeItem != 0)
        Log::Warning("Board: no store background " + std::to_string(storeItem) + "; showing a default one");
    int count = static_cast<int>(defaultBackgroundImages.size());
    if (count == 0)
        return;
    // Level 1 has its own background; a scene with fewer falls back to the last.
    int index = Game().currentLevel == 1 ? std::min(3, count - 1) : Random::RangeInclusive(0, count - 1);
    ShowOnly(defaultBackgroundImages, index, "defaultBackgroundImages");
    backgroundShown = ObjectName(defaultBackgroundImages[index]);
}

void BoardController::SetKeys()
{
    GameController& gc = Game();
    if (gc.currentLevel <= 2 || bossLevel)
        return;
    SetShown(keysUI, true);
    if (gc.noOfKeysCollected > 3) {
        gc.noOfKeysCollected = 3;
        KeyValueStore::Shared().SetInt("noOfKeysCollected", 3);
        KeyValueStore::Shared().Save();
    }
    for (int i = 0; i < static_cast<int>(keys.size()) && i < 3; ++i)
        SetShown(keys[i], i < gc.noOfKeysCollected);
}

void BoardController::SetBaskets()
{
    int level = Game().currentLevel;
    bigHoop = RemoteConfig::GetInstance().GetBool("level_" + std::to_string(level) + "_bighoop", false);
    if (level == 1 || level == 3 || level == 8)
        basketSide = Side::left;
    else
        basketSide = Random::RangeInclusive(0, 1) == 0 ? Side::left : Side::right;
    if (BasketController* basket = BasketInPlay())
        basket->Appear();
}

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
    ReturnDrainedBalls();
    playBegun = true;
    gameInProgress = true;
}

// A ball falls from its first frame, but touches do nothing while a level
// shows its task (2.5 s for a challenge, 3 s for a boss), and a player may
// simply not have touched yet: a ball that drains before play begins drops in
// again from the start, instead of losing the level at the first touch.
void BoardController::ReturnDrainedBalls()
{
    if (shootout || !ballStartTransform)
        return;
    for (const auto& ball : balls)
        if (ball && ball->position().y < LostBallHeight()) {
            ball->SetPosition(ballStartTransform->position());
            if (auto* body = ball->GetComponent<RigidBody2D>())
                body->SetVelocity({0, 0});
        }
}

void BoardController::BuildCounters(const Ref<GameObject>& parent, float y)
{
    counters.clear();
    for (int i = 0; i < targetScore; ++i) {
        Vec3 position{distanceBetweenCounters * i - 0.5f * distanceBetweenCounters * (targetScore - 1), y, -0.1f * i};
        GameObject* counter = Make(gameObject().engine(), counterTemplate, "Counter", parent, position);
        counters.push_back(counter ? counter->GetComponentInChildren<CounterManager>(true) : nullptr);
    }
}

BasketController* BoardController::BasketInPlay() const
{
    return basketSide == Side::right ? rightBasket.get() : leftBasket.get();
}

// ---- The frame loop -----------------------------------------------------

void BoardController::Update()
{
    GameController& gc = Game();

    if (!playBegun)
        ReturnDrainedBalls();
    if (startGame && Input::PointerHeld() && Input::PointerPosition().y < 0.4f * Screen::height())
        StartPlay();

    // A ball missed before the dispenser has the next one out waits for it.
    if (activateNextBall && !shootoutBallDue) {
        activateNextBall = false;
        OnActivateBall.Invoke();
        shootoutBallCount -= 1;
        SetText(shootoutBallCountText, std::to_string(shootoutBallCount));
        if (shootoutBallCount > 0) {
            shootoutBallDue = true;
            Invoke("GenerateShootoutBall", 0.5f);
        }
    }
    if (levelCleared) {
        levelCleared = false;
        levelEnded = true;
        Invoke("ClearLevel", 1);
    }
    if (shootoutFailed) {
        shootoutFailed = false;
        gameInProgress = false;
        DailyMissions::SaveMissionProgress();
        ScheduleFlipperRemoval();
        CallMenu("OpenSaveMePopup");
        PlayMain(disappointmentSound);
        RecordEnd("out_of_balls");
    }
    if (challengeFailed) {
        challengeFailed = false;
        MarkChallengeFailed();
        EndByTheClock("EndChallenge");
    }
    if (timeIsUp) {
        timeIsUp = false;
        EndByTheClock("EndDiamondLevel");
    }
    // A collectible that lands after the clock ran out changes nothing. One
    // that lands behind the save-me popup counts, and decides the level once
    // a revive has put it back in play.
    if (allObjectsCollected && (levelEnded || gameInProgress)) {
        allObjectsCollected = false;
        if (!levelEnded) {
            levelEnded = true;
            gameInProgress = false;
            PlaySecondary(levelCompleteSound);
            if (gc.gameMode == GameMode::diamond) {
                Invoke("EndDiamondLevel", 0.5f);
                RecordEnd("all_collected");
            } else if (challengeType == ChallengeType::star) {
                DeclareWin();
            }
        }
    }
    if (!gameInProgress)
        return;

    if (gc.gameMode == GameMode::regular && gc.currentLevel > 3 && !bossLevel &&
        Time::time() > lastBonusTime + timeBetweenBonuses && !IsShown(bonus) && !bonusInEffect) {
        lastBonusTime = Time::time();
        ActivateBonus();
    }

    CheckLostBalls();
    // A lost ball stops the clock too: a level is not lost twice in a frame.
    if (!gameInProgress)
        return;

    if (!shootout && (gc.gameMode == GameMode::diamond || gc.gameMode == GameMode::challenge || bossLevel)) {
        RunClock();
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
    if (gc.gameMode == GameMode::regular)
        PushSkipButton();
    if (!gc.startGame) {
        SetBaskets();
        gameInProgress = false;
        if (!bossLevel)
            Invoke("SetGameInProgress", 0.6f);
    }
    if (bossLevel) {
        SetText(missionText, missionMessage);
        PlayTaskPopup();
        gameInProgress = false;
        Invoke("SetGameInProgress", 3);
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
        HideHomeButtons();
    startGame = false;

    if (!Analytics())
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
                Invoke("DeactivateRegenerationPortal", 1);
                StartRoutine(RegenerateBall(static_cast<int>(i)));
            }
            ++i;
            continue;
        }
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        if (ball)
            ball->Destroy();
        // A shootout with balls left goes on with the next one, even while
        // that one is still coming out of the dispenser.
        if (shootout && shootoutBallCount > 0) {
            activateNextBall = true;
        } else if (balls.empty()) {
            LoseLevel();
            return;
        }
    }
}

void BoardController::LoseLevel()
{
    GameController& gc = Game();
    gameInProgress = false;
    failType = failTypes[static_cast<int>(FailType::ball_dropped)];
    if (Analytics()) {
        Params fail = Params::New()
                          .Set("fail_type", failType)
                          .Set("level_type", levelType)
                          .Set("required_basket", targetScore);
        if (gc.gameMode == GameMode::regular) {
            AnalyticsService::LevelFailed(gc.currentLevel, fail);
        } else if (gc.gameMode == GameMode::endless && bestScoreAchieved) {
            AnalyticsService::Event("high_score_achieved", 0, Params::New().Set("basket_count", score));
            AnalyticsService::LevelFailed(0, fail);
        }
    }
    ScheduleFlipperRemoval();
    bool starChallenge = gc.gameMode == GameMode::challenge && challengeType == ChallengeType::star;
    if (score > 0 || shootout || starChallenge || gc.gameMode == GameMode::diamond) {
        RecordEnd("lost");
        if (gc.gameMode == GameMode::endless)
            UpdateEndlessMissionProgress();
        CallMenu("OpenSaveMePopup");
        PlayMain(disappointmentSound);
    } else {
        RecordEnd("restarted");
        if (BoardHandOff* menu = Menu())
            menu->RestartGame();
    }
    DailyMissions::SaveMissionProgress();
}

void BoardController::RunClock()
{
    gameTime += Time::deltaTime();
    if (gameTime > challengeDuration) {
        gameTime = challengeDuration;
        gameInProgress = false;
        if (Game().gameMode == GameMode::diamond)
            timeIsUp = true;
        else
            challengeFailed = true;
    }
    if (challengeProgressBarMask)
        challengeProgressBarMask->localScale = {challengeDuration > 0 ? gameTime / challengeDuration : 1, 1};
}

// ---- Scoring ----------------------------------------------------------------

void BoardController::UpdateBoard()
{
    PlayState(flashAnimator, "FlashAnimation");
    PlayState(cameraAnimator, "CameraShakeAnimation");
    PlayMain(cheerSound);
    SoundManager::HeavyImpact();
    Random::InitState(Clock::Now().millisecond);
    if (complimentText)
        complimentText->GetRandomLocalizedComplimentText();
    PlayState(complimentAnimator, "ComplimentTextAnimation");
    IncrementScore();
    if (score != targetScore && doubleScore) {
        DisableDoubleScore();
        if (bonusTimerManager)
            bonusTimerManager->VanishTimer();
        Invoke("IncrementScore", 0.8f);
        if (Game().gameMode == GameMode::endless)
            Invoke("ResetDoubleScoreSoundVariable", 0.85f);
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
    GameController& gc = Game();
    if (gc.gameMode == GameMode::regular || gc.gameMode == GameMode::challenge) {
        if (score >= targetScore)
            return;
        TickCounter(score);
        score += 1;
        if (score == targetScore)
            DeclareWin();
    } else if (gc.gameMode == GameMode::endless) {
        score += 1;
        SetText(scoreText, std::to_string(score));
        if (score > gc.bestScore) {
            gc.bestScore = score;
            SetText(bestScoreText, std::to_string(score));
            KeyValueStore::Shared().SetInt("bestScore", score);
            bestScoreAchieved = true;
        }
        if (playDoubleScoreSound)
            PlayAuxiliary(doubleScoreSound);
        PlayState(scoreTextAnimator, "ScoreTextAnimation");
    }
    DailyMissions::scoreMissionProgress += 1;
    if (Analytics())
        AnalyticsService::Event("basket_scored", gc.gameMode == GameMode::regular ? gc.currentLevel : 0,
                                Params::New().Set("level_type", levelType));
}

void BoardController::TickCounter(int index)
{
    if (index >= 0 && index < static_cast<int>(counters.size()) && counters[index])
        counters[index]->TickCheckMark();
}

// Every way of winning comes here; a late point of a doubled basket during a
// skip must not win twice.
void BoardController::DeclareWin()
{
    if (levelWon)
        return;
    levelWon = true;
    gameInProgress = false;
    levelCleared = true;
    RecordEnd("won");
    OnLevelCleared.Invoke();
    if (confettiFX)
        confettiFX->Play();
    PlaySecondary(levelCompleteSound);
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
    if (score > DailyMissions::endlessMissionProgress)
        DailyMissions::endlessMissionProgress = score;
}

// ---- Outcome --------------------------------------------------------------------

void BoardController::ClearLevel()
{
    GameController& gc = Game();
    KeyValueStore& store = KeyValueStore::Shared();
    if (Analytics()) {
        if (gc.gameMode == GameMode::regular)
            AnalyticsService::LevelCompleted(gc.currentLevel, Params::New()
                                                                  .Set("level_type", levelType)
                                                                  .Set("required_basket", targetScore));
        else if (gc.gameMode == GameMode::challenge)
            AnalyticsService::Event("challenge_level_completed", gc.currentLevel, ChallengeParams());
    }
    if (gc.gameMode == GameMode::regular) {
        if (gc.keyCollected) {
            gc.keyCollected = false;
            store.SetInt("keyCollected", 0);
            store.Save();
        }
        static constexpr std::array<int, 7> milestones{2, 5, 10, 20, 30, 40, 50};
        if (std::find(milestones.begin(), milestones.end(), gc.currentLevel) != milestones.end())
            AttributionService::TrackEvent("levelMilestone" + std::to_string(gc.currentLevel));
    }
    UpdateEndOfLevelMissionProgress();

    int n = gc.currentChallengeNumber;
    if (gc.gameMode == GameMode::challenge && n >= 0 && n < Challenges::noOfChallenges) {
        if (Challenges::challengeSuccessStates[n] == 0) {
            Challenges::UpdateChallengeSuccessState(n);
            MarkChallengeFirstSuccess();
            gc.UpdateGemCount(Challenges::challengeList[n].challengeReward);
        }
        int result = shootout ? static_cast<int>(challengeDuration) - shootoutBallCount
                              : static_cast<int>(std::floor(gameTime));
        Challenges::UpdateBestScore(n, result);
    }

    bool missionsCount = gc.gameMode != GameMode::challenge && gc.gameMode != GameMode::diamond;
    if (missionsCount && DailyMissions::CheckCompletedMissions()) {
        if (BoardHandOff* menu = Menu())
            menu->OpenMissionCompletedPopup();
    } else {
        CallMenu("OpenSuccessPopup");
    }
}

Routine BoardController::FinishLevel()
{
    // Already won: the level counts once.
    if (score >= targetScore)
        co_return;
    while (score < targetScore) {
        TickCounter(score);
        score += 1;
        co_await WaitForSeconds{0.3f};
    }
    DeclareWin();
}

void BoardController::SkipLevel()
{
    gameInProgress = false;
    StartRoutine(FinishLevel());
}

void BoardController::CalculateGemCount()
{
    GameController& gc = Game();
    switch (gc.gameMode) {
    case GameMode::regular: currentGemCount = score * gemsPerBasket_regular; break;
    case GameMode::endless: currentGemCount = score * gemsPerBasket_endless; break;
    case GameMode::diamond: currentGemCount = collectedObjectCount * 3; break;
    case GameMode::challenge: break;
    }
    gc.UpdateGemCount(currentGemCount);
    if (!Analytics())
        return;
    switch (gc.gameMode) {
    case GameMode::regular:
        AnalyticsService::Transaction("gem", gc.currentLevel, currentGemCount, gc.totalGemCount, "level_completed");
        break;
    case GameMode::endless:
        AnalyticsService::Transaction("gem", 0, currentGemCount, gc.totalGemCount, "endless_completed");
        break;
    case GameMode::diamond:
        AnalyticsService::Transaction("gem", gc.currentLevel, currentGemCount, gc.totalGemCount, "diamond_level");
        break;
    case GameMode::challenge: break;
    }
}

void BoardController::EndChallenge()
{
    DailyMissions::SaveMissionProgress();
    CallMenu("OpenFailPopup");
}

void BoardController::EndDiamondLevel()
{
    // Reached from the clock, the last diamond and a declined revive; the
    // gems are paid once.
    if (diamondLevelEnded)
        return;
    diamondLevelEnded = true;
    CalculateGemCount();
    DailyMissions::SaveMissionProgress();
    if (BoardHandOff* menu = Menu())
        menu->OpenDiamondLevelPopup();
}

void BoardController::UpdateEndOfLevelMissionProgress()
{
    if (Game().gameMode == GameMode::regular) {
        DailyMissions::levelMissionProgress += 1;
        if (bossLevel)
            DailyMissions::bossMissionProgress += 1;
    }
    DailyMissions::SaveMissionProgress();
}

void BoardController::Revive()
{
    GameController& gc = Game();
    DisableSettingsButton();
    PullSkipButton();
    // A revive within a second of the loss finds the old pair still there.
    if (flipper)
        flipper->Destroy();
    flipper = Make(gameObject().engine(), flipperTemplate, "Flipper", flipperTransform);
    Params level = Params::New().Set("level_type", levelType);
    if (shootout) {
        if (Analytics())
            AnalyticsService::Event("shootout_plus5balls_tapped", gc.currentLevel, level);
        challengeDuration += 5;
        shootoutBallCount = 5;
        SetText(shootoutBallCountText, std::to_string(shootoutBallCount));
        GenerateShootoutBall();
    } else {
        if (Analytics())
            AnalyticsService::Event("second_chance_yes_tapped",
                                    gc.gameMode == GameMode::regular ? gc.currentLevel : 0, level);
        AddBall(ballStartTransform);
    }
    gameInProgress = true;
    isRevived = true;
    levelEnd.clear();
}

void BoardController::DestroyFlipper()
{
    if (flipper)
        flipper->Destroy();
}

void BoardController::ScheduleFlipperRemoval()
{
    // Only the pair that lost goes: a revive may have brought a new one.
    Ref<GameObject> lost = flipper;
    Invoke(
        [this, lost] {
            if (lost && flipper == lost.get())
                DestroyFlipper();
        },
        1);
}

// ---- Bonuses ----------------------------------------------------------------

void BoardController::ActivateBonus()
{
    int level = Game().currentLevel;
    BonusType type = BonusType::enlargeBaskets;
    if (level == 7)
        type = BonusType::doubleScore;
    else if (level >= 8 && level <= 11 && targetScore >= 4)
        type = Random::RangeInclusive(0, 10) <= 4 ? BonusType::enlargeBaskets : BonusType::doubleScore;
    else if (level == 12)
        type = BonusType::noFail;
    else if (level >= 13 && targetScore < 4)
        type = Random::RangeInclusive(0, 1) == 0 ? BonusType::enlargeBaskets : BonusType::noFail;
    else if (level >= 13) {
        static constexpr std::array<BonusType, 3> three{BonusType::enlargeBaskets, BonusType::doubleScore,
                                                       BonusType::noFail};
        type = three[Random::RangeInclusive(0, 2)];
    }

    if (bonusController)
        bonusController->bonusType = type;
    boosterType = boosterTypes[static_cast<int>(type)];
    if ((type == BonusType::doubleScore && targetScore == score + 1) || (type == BonusType::enlargeBaskets && bigHoop))
        return;
    if (!bonusController) {
        Log::Warning("Board: no bonus pick-up on this level");
        return;
    }
    bonusController->SetBonus();
    SetShown(bonus, true);
    bonusTypesSeen.push_back(boosterType);
    SendBoosterEvent("booster_spawned");
}

void BoardController::DeactivateBonus() { SetShown(bonus, false); }

void BoardController::DoubleScore()
{
    doubleScore = true;
    if (Game().gameMode == GameMode::endless)
        playDoubleScoreSound = true;
    PlaySecondary(doubleScoreIndicatorSound);
    if (BasketController* basket = BasketInPlay())
        basket->SetDoubleScoreIndicator(true);
    Invoke("DisableDoubleScore", bonusEffectDuration);
}

void BoardController::ActivateNoFailPortal()
{
    SetBallControllers();
    SetShown(noFailPortal, true);
    noFail = true;
    Invoke("DisableNoFailPlatform", bonusEffectDuration);
}

void BoardController::DisableDoubleScore()
{
    if (!doubleScore)
        return;
    doubleScore = false;
    if (BasketController* basket = BasketInPlay())
        basket->SetDoubleScoreIndicator(false);
    bonusInEffect = false;
    lastBonusTime = Time::time();
    SendBoosterEvent("booster_expired");
}

void BoardController::DisableNoFailPlatform()
{
    SetShown(noFailPortal, false);
    noFail = false;
    bonusInEffect = false;
    lastBonusTime = Time::time();
    SendBoosterEvent("booster_expired");
}

void BoardController::ResetDoubleScoreSoundVariable() { playDoubleScoreSound = false; }

void BoardController::DeactivateRegenerationPortal() { SetShown(regenerationPortal, false); }

void BoardController::SetBonusTime()
{
    bonusInEffect = false;
    lastBonusTime = Time::time();
}

void BoardController::SendBoosterEvent(const std::string& name) const
{
    if (Analytics())
        AnalyticsService::Event(name, Game().currentLevel, Params::New().Set("booster_type", boosterType));
}

// ---- Hand-overs to other screens ----------------------------------------------

void BoardController::PushSkipButton()
{
    // skipButton->PushFront(): wired when the skip button (SkipButtonManager) lands.
}

void BoardController::PullSkipButton()
{
    // skipButton->PullBack(): wired when the skip button (SkipButtonManager) lands.
}

void BoardController::HideHomeButtons()
{
    if (BoardHandOff* menu = Menu())
        menu->HideHomeButtons();
}

// The clock ran out: the level is over, and `showResult` follows half a
// second later.
void BoardController::EndByTheClock(const char* showResult)
{
    levelEnded = true;
    gameInProgress = false;
    DailyMissions::SaveMissionProgress();
    PlaySecondary(buzzerSound);
    Invoke(showResult, 0.5f);
    RecordEnd("time_is_up");
}

void BoardController::MarkChallengeFailed()
{
    // challengeLevelEndManager->failedChallenge = true: wired when the
    // challenge end popup (ChallengeEndPopupManager) lands.
}

void BoardController::MarkChallengeFirstSuccess()
{
    // challengeLevelEndManager->firstSuccess = true: wired when the challenge
    // end popup (ChallengeEndPopupManager) lands.
}

// ---- Report -----------------------------------------------------------------

void BoardController::RecordEnd(const char* how)
{
    levelEnd = how;
    levelEndsThisRun.push_back(how);
}

void BoardController::FillReport(nlohmann::json& fields) const
{
    fields["levelType"] = levelType;
    fields["targetScore"] = targetScore;
    fields["challengeDuration"] = challengeDuration;
    fields["shootoutBallCount"] = shootoutBallCount;
    fields["basketSide"] = basketSide == Side::left ? "left" : basketSide == Side::right ? "right" : "both";
    fields["bigHoop"] = bigHoop;
    fields["background"] = backgroundShown;
    fields["counterCount"] = counters.size();
    fields["score"] = score;
    fields["collectedObjectCount"] = collectedObjectCount;
    // The level's clock; "levelGameTime" is its older name, kept for the
    // scripts that read it.
    fields["gameTime"] = gameTime;
    fields["levelGameTime"] = gameTime;
    if (GameController::instance)
        fields["keysHeld"] = GameController::instance->noOfKeysCollected;
    fields["bonusTypesSeen"] = bonusTypesSeen;
    fields["levelEnd"] = levelEnd;
    // A restart or a reload replaces the board; the run keeps every ending.
    fields["levelEnds"] = levelEndsThisRun;
    fields["failType"] = failType;
}
