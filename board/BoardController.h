#pragma once

#include "core/GameTypes.h"
#include "engine/Cloth.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Animator;
class BallController;
class BasketController;
class BonusController;
class BonusTimerManager;
class ChallengeEndPopupManager;
class CounterManager;
class GameObject;
class HomeButtonsManager;
class ParticleEffect;
class SkipButtonManager;
class TextField;
class TextLocalizerUI;

// One level on the board: decides from the game mode and level number what is
// played, lays it out (target, clock or balls, flippers, first ball,
// counters, background, keys, first basket, bonus pick-up), runs it frame by
// frame from the player's first touch, counts baskets and collectibles, and
// ends it by handing over to the menus' popups. Balls, baskets, bonuses,
// keys and collectibles reach it through `instance` and its plain fields.
//
// A component on the board object of "MainScene"; every load of the scene
// brings a new one, so nothing of a level outlives it. The first to wake
// becomes `instance`; a second board in the same scene destroys itself. The
// scene builder fills in the scene values (templates, places, objects,
// sounds) right after AddComponent; the board reads them from Start on. Any
// scene value may be missing: the board then skips what it would do with it.
// Every field is public, including those the scene never sets, because the
// balls, baskets, bonuses and menus read and write them directly.
class BoardController : public Component {
public:
    static inline BoardController* instance = nullptr;
    // The level is won; every ball dissolves.
    static inline Event OnLevelCleared;
    // The waiting shootout ball is to be released.
    static inline Event OnActivateBall;

    Ref<HomeButtonsManager> homeButtonsManager;
    Engine::Template ballTemplate;
    Ref<GameObject> ballStartTransform;
    Ref<GameObject> bossLevel_ballStartTransform;
    // The balls in play in order of creation; ballControllers[i] is the
    // ball component of balls[i] once SetBallControllers has run.
    std::vector<Ref<GameObject>> balls;
    std::vector<Ref<BallController>> ballControllers;
    Engine::Template flipperTemplate;
    // The flipper pair now on the board; gone between a loss and a revive.
    Ref<GameObject> flipper;
    Ref<GameObject> flipperTransform;
    Ref<GameObject> rightPlatform;
    Ref<BasketController> leftBasket;
    Ref<BasketController> rightBasket;
    Ref<GameObject> noFailPortal;
    Ref<GameObject> regenerationPortal;
    // One pair per ball: the ball's sphere, and an empty second member.
    std::vector<std::pair<ClothSphere, ClothSphere>> clothColliderPairs;
    Ref<Cloth> leftNetCloth;
    Ref<Cloth> rightNetCloth;
    std::vector<Ref<GameObject>> defaultBackgroundImages;
    std::vector<Ref<GameObject>> storeBackgroundImages;
    std::vector<Ref<GameObject>> challengeBackgroundImages;
    Ref<GameObject> bossLevelBackground;
    Side basketSide = Side::left;
    Ref<GameObject> startText;
    Ref<GameObject> shootText;
    Ref<GameObject> missionTimerImage;
    Ref<TextField> missionText;
    Ref<TextField> shootoutMissionText;
    std::string missionMessage;
    Ref<SkipButtonManager> skipButton;
    static constexpr int gemsPerBasket_regular = 3;
    static constexpr int gemsPerBasket_endless = 1;
    static constexpr std::array<int, 10> firstTenLevelTargets{1, 2, 3, 3, 3, 3, 4, 4, 3, 4};
    static constexpr std::array<int, 10> alternativeFirstTenLevelTargets{1, 1, 2, 2, 2, 2, 3, 2, 3, 3};
    int targetScore = 0;
    int score = 0;
    int currentGemCount = 0;
    Ref<GameObject> keysUI;
    // The key slots of the key row, left to right; the first three are used.
    std::vector<Ref<GameObject>> keys;
    // Seconds allowed; in a shootout the number of balls granted.
    float challengeDuration = 0;
    // Seconds played on a timed level.
    float gameTime = 0;
    ChallengeType challengeType = ChallengeType::timed;
    Ref<ChallengeEndPopupManager> challengeLevelEndManager;
    Ref<GameObject> levelScoreBoard;
    Ref<GameObject> challengeScoreBoard;
    Ref<GameObject> endlessScoreBoard;
    Ref<GameObject> challengeProgressBar;
    Ref<GameObject> challengeProgressBarMask;
    Engine::Template counterTemplate;
    std::vector<Ref<CounterManager>> counters;
    static constexpr float distanceBetweenCounters = 0.4f;
    Ref<GameObject> uiTransform;
    static constexpr Vec3 UIPosition{0, 4.5f, -0.1f};
    Ref<TextField> scoreText;
    Ref<TextField> bestScoreText;
    Ref<Animator> scoreTextAnimator;
    Ref<TextLocalizerUI> levelNo;
    std::string levelType;
    std::string failType;
    std::string boosterType;
    static constexpr std::array<std::string_view, 7> levelTypes{
        "normal_level", "boss_level", "endless", "challenge_timed", "challenge_shootout", "challenge_star", "diamond"};
    static constexpr std::array<std::string_view, 3> failTypes{"ball_dropped", "time_is_up", "out_of_balls"};
    static constexpr std::array<std::string_view, 6> boosterTypes{
        "multiple_balls", "big_hoop", "double_score", "double_hoop", "no_fail", "numberOfBoosterTypes"};
    static constexpr std::array<std::string_view, 3> challengeTypes{
        "challenge_timed", "challenge_shootout", "challenge_star"};
    bool shootout = false;
    // Height below which a falling shootout ball is lost.
    float shootoutTreshold = -4;
    int shootoutBallCount = 0;
    Ref<GameObject> shootoutText;
    Ref<GameObject> shootoutBallGenerator;
    Ref<TextField> shootoutBallCountText;
    bool bossLevel = false;
    Ref<GameObject> bossLevelText;
    // One star layout per three challenge numbers.
    std::vector<Ref<GameObject>> starLevels;
    Ref<GameObject> diamondLevel;
    // Indexed by CollectedObjectType: the diamond icon, then the star icon.
    std::array<Ref<GameObject>, 2> collectedObjectImages;
    int collectedObjectCount = 0;
    Ref<GameObject> collectedObjectCounter;
    Ref<TextField> collectedObjectCountText;
    // Diamonds or stars still on the board.
    std::vector<Ref<GameObject>> collectableObjects;
    bool allObjectsCollected = false;
    Engine::Template bonusTemplate;
    static constexpr int bonusStartLevel = 4;
    float timeBetweenBonuses = 20;
    static constexpr float bonusEffectDuration = 15;
    Ref<GameObject> bonus;
    Ref<GameObject> bonusTimer;
    Ref<BonusTimerManager> bonusTimerManager;
    Ref<BonusController> bonusController;
    float lastBonusTime = 0;
    bool bonusInEffect = false;
    Ref<ParticleEffect> confettiFX;
    Ref<Animator> flashAnimator;
    Ref<Animator> cameraAnimator;
    bool gameInProgress = false;
    bool startGame = false;
    // Play has begun: the first touch and any wait after it (the boss task,
    // the basket coming in) are over.
    bool playBegun = false;
    bool isRevived = false;
    bool bestScoreAchieved = false;
    // Requests that the next frame handles, each cleared when handled.
    bool levelCleared = false;
    bool challengeFailed = false;
    bool shootoutFailed = false;
    bool activateNextBall = false;
    bool timeIsUp = false;
    bool doubleScore = false;
    bool noFail = false;
    bool playDoubleScoreSound = false;
    bool bigHoop = false;
    // Target from the remote configuration; 0 for none.
    int externalTargetScore = 0;
    std::string cheerSound;
    std::string levelCompleteSound;
    std::string disappointmentSound;
    std::string buzzerSound;
    std::string coinCollectSound;
    std::string keyCollectSound;
    std::string doubleScoreIndicatorSound;
    std::string doubleScoreSound;
    std::string portalSound;
    std::string portalRegenerateSound;
    Ref<TextLocalizerUI> complimentText;
    Ref<Animator> complimentAnimator;

    // Level setup.
    void SetupBoard();
    void SetLevelType();
    void GetTargetScore();
    void GetExternalTargetScore();
    void GetBossLevelInfo();
    void GetChallengeInfo();
    void GetDiamondLevelVariables();
    void SetBackGround();
    void SetKeys();
    void SetBaskets();
    void GenerateShootoutBall();
    void SetNetClothColliders();
    void SetBallControllers();
    void SetGameStart();
    void SetGameInProgress();

    // Play and scoring.
    void UpdateBoard();
    void IncrementScore();
    void UpdateBasketPosition();
    Routine RegenerateBall(int ballNo);
    void UpdateKeyCount();
    void UpdateCollectedObjectCounter(int increment);
    void UpdateEndlessMissionProgress();

    // Outcome.
    void ClearLevel();
    Routine FinishLevel();
    void SkipLevel();
    void CalculateGemCount();
    void EndChallenge();
    void EndDiamondLevel();
    void UpdateEndOfLevelMissionProgress();
    void Revive();
    void DestroyFlipper();

    // Bonuses.
    void ActivateBonus();
    void DeactivateBonus();
    void DoubleScore();
    void ActivateNoFailPortal();
    void DisableDoubleScore();
    void DisableNoFailPlatform();
    void ResetDoubleScoreSoundVariable();
    void DeactivateRegenerationPortal();
    void SetBonusTime();

    bool CallOperation(std::string_view name) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddBall(const Ref<GameObject>& start);
    void BuildCounters(const Ref<GameObject>& parent, float y);
    void TickCounter(int index);
    BasketController* BasketInPlay() const;
    void StartPlay();
    // Below this height a ball has left the screen.
    float LostBallHeight() const;
    // Until play begins a ball that drains was never the player's to lose.
    void ReturnDrainedBalls();
    void CheckLostBalls();
    void LoseLevel();
    void RunClock();
    void DeclareWin();
    void SetNetClothsEnabled(bool enabled);
    void ScheduleFlipperRemoval();
    void SendBoosterEvent(const std::string& name) const;
    void PushSkipButton();
    void PullSkipButton();
    void HideHomeButtons();
    void EndByTheClock(const char* showResult);
    void MarkChallengeFailed();
    void MarkChallengeFirstSuccess();
    void RecordEnd(const char* how);
    void FillReport(nlohmann::json& fields) const;

    Subscription doubleScoreSubscription;
    Subscription noFailSubscription;
    // The dispenser is bringing the next shootout ball out.
    bool shootoutBallDue = false;
    // The win has been declared; it is declared once.
    bool levelWon = false;
    // The level has met an end that no later collectible can change.
    bool levelEnded = false;
    // The diamond level's gems and popup have been given.
    bool diamondLevelEnded = false;
    // For the report: how the level ended, what it showed and offered.
    std::string levelEnd;
    std::string backgroundShown;
    std::vector<std::string> bonusTypesSeen;
    static inline std::vector<std::string> levelEndsThisRun;
    // Seconds of game time from the run's first start of play to its first
    // point and to each ending; the time of that start, negative before it.
    static inline double playStartTime = -1;
    static inline double firstBasketSeconds = -1;
    static inline std::vector<double> levelEndSecondsThisRun;
};
