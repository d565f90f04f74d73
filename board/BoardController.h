#pragma once

#include "board/BoardBonuses.h"
#include "board/LevelOutcome.h"
#include "board/LevelReport.h"
#include "board/ShotAssist.h"
#include "core/GameTypes.h"
#include "engine/Cloth.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "services/AnalyticsService.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Animator;
class BallController;
class BasketController;
class BonusController;
class BonusTimerManager;
class CounterManager;
class GameObject;
class ParticleEffect;
class TextField;
class TextLocalizerUI;

// One level on the board: decides from the game mode and level number what is
// played, lays it out, runs it frame by frame from the player's first touch,
// counts baskets and collectibles, and ends it by handing over to the menus.
// The operations here are the board's interface; the level setup
// (LevelSetup), the clock and the level's ends (LevelOutcome), the bonuses
// (BoardBonuses) and the report (LevelReport) each live in a piece of their
// own. Balls, baskets, bonuses, keys and collectibles reach the board through
// `instance` and call its operations; they read its fields but leave them to
// the board.
//
// A component on the board object of "MainScene"; every load of the scene
// brings a new one, so nothing of a level outlives it. The first to wake
// becomes `instance`; a second board in the same scene destroys itself. The
// scene builder hands the board its scene values (templates, places,
// objects, sounds) before it wakes; a missing one the board needs is an
// error in the log, and the board then skips what it would do with it.
class BoardController : public Component {
public:
    static inline BoardController* instance = nullptr;
    // The level is won; every ball dissolves.
    static inline Event OnLevelCleared;
    // The waiting shootout ball is to be released.
    static inline Event OnActivateBall;

    Engine::Template ballTemplate;
    Ref<GameObject> ballStartTransform;
    Ref<GameObject> bossLevel_ballStartTransform;
    // The balls in play in order of creation; ballControllers[i] is the
    // ball component of balls[i] once SetBallControllers has run.
    std::vector<Ref<GameObject>> balls;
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
    Ref<GameObject> levelScoreBoard;
    Ref<GameObject> challengeScoreBoard;
    Ref<GameObject> endlessScoreBoard;
    Ref<GameObject> challengeProgressBar;
    Ref<GameObject> challengeProgressBarMask;
    Engine::Template counterTemplate;
    std::vector<Ref<CounterManager>> counters;
    Ref<GameObject> uiTransform;
    static constexpr Vec3 UIPosition{0, 4.5f, -0.1f};
    Ref<TextField> scoreText;
    Ref<TextField> bestScoreText;
    Ref<Animator> scoreTextAnimator;
    Ref<TextLocalizerUI> levelNo;
    std::string levelType;
    std::string failType;
    std::string boosterType;
    static constexpr std::array<std::string_view, 6> boosterTypes{
        "multiple_balls", "big_hoop", "double_score", "double_hoop", "no_fail", "numberOfBoosterTypes"};
    static constexpr std::array<std::string_view, 3> challengeTypes{
        "challenge_timed", "challenge_shootout", "challenge_star"};
    // The analytics parameters that name the challenge being played.
    static AnalyticsService::Params ChallengeParams();
    bool shootout = false;
    // Height below which a falling shootout ball is lost; a scene value that
    // a shootout cannot do without.
    std::optional<float> shootoutTreshold;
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
    Engine::Template bonusTemplate;
    // Seconds a bonus lasts, for every bonus type.
    static constexpr float bonusEffectDuration = 15;
    // A lost last ball is seen and heard going before the level starts again
    // or the save-me popup comes.
    static constexpr float missBeatDelay = 0.7f;
    Ref<GameObject> bonus;
    Ref<GameObject> bonusTimer;
    Ref<BonusTimerManager> bonusTimerManager;
    Ref<BonusController> bonusController;
    bool bonusInEffect = false;
    Ref<ParticleEffect> confettiFX;
    Ref<Animator> flashAnimator;
    Ref<Animator> cameraAnimator;
    // The glow and puff at the bottom edge where a ball drained (scene).
    Ref<Animator> drainFlashAnimator;
    Ref<ParticleEffect> drainPuffFX;
    bool gameInProgress = false;
    bool startGame = false;
    // Play has begun: the first touch and any wait after it (the boss task,
    // the basket coming in) are over. Until then the ball waits at its start.
    bool playBegun = false;
    bool isRevived = false;
    bool bestScoreAchieved = false;
    // Requests that the next frame handles, each cleared when handled.
    bool levelCleared = false;
    bool challengeFailed = false;
    bool shootoutFailed = false;
    bool activateNextBall = false;
    bool doubleScore = false;
    bool noFail = false;
    bool playDoubleScoreSound = false;
    bool bigHoop = false;
    // Target from the remote configuration; 0 for none.
    int externalTargetScore = 0;
    // How long a challenge's or diamond level's task shows before the board
    // waits; the menus' task panel shows as long.
    static constexpr float taskDelay = 2.5f;

    std::string cheerSound;
    std::string levelCompleteSound;
    std::string disappointmentSound;
    std::string buzzerSound;
    std::string keyCollectSound;
    std::string doubleScoreIndicatorSound;
    std::string doubleScoreSound;
    std::string portalSound;
    std::string portalRegenerateSound;
    Ref<TextLocalizerUI> complimentText;
    Ref<Animator> complimentAnimator;
    // Forgives an early shot from a cradle when the player has it on.
    ShotAssist shotAssist;
    // A touch below this share of the screen's height starts a waiting
    // level; a press key presses at the middle of that zone while no menu
    // button has the focus (FocusNavigator).
    static constexpr float startZoneTop = 0.4f;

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
    // The level has been won; what it earned is stored from then on.
    bool LevelWon() const;
    void CalculateGemCount();
    // The level's gems `factor` times over (the video that multiplies them);
    // gives the gems gained, which the menu adds to the player's gems.
    int MultiplyLevelGems(int factor);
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
    // A bonus effect is over: the next bonus is due a full interval from now.
    void SetBonusTime();
    // A ball took the bonus pick-up: its effect runs and the timer ring shows.
    void BonusTaken();

    // What the balls and collectibles tell the board.
    bool HoldsBall(const GameObject& ball) const;
    // A shootout ball fell below the limit: it is out of play, and the next
    // one is released, or the shootout is lost when none is left.
    void ShootoutBallMissed(const GameObject& ball);
    // A diamond or star of the layout is on the board, to be collected.
    void AddCollectable(GameObject& collectable);
    // A collected diamond or star reached the counter.
    void CollectableCounted(const GameObject& collectable);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class BoardBonuses;
    friend class LevelOutcome;
    friend class LevelReport;
    friend class LevelSetup;

    void AddBall(const Ref<GameObject>& start);
    void TickCounter(int index);
    BasketController* BasketInPlay() const;
    void StartPlay();
    // Below this height a ball has left the screen.
    float LostBallHeight() const;
    void ShowDrain(float x);
    void CheckLostBalls();
    void SetNetClothsEnabled(bool enabled);

    Subscription doubleScoreSubscription;
    Subscription noFailSubscription;
    // The dispenser is bringing the next shootout ball out.
    bool shootoutBallDue = false;
    // Left to the board and its rooms (setup, outcome, bonuses, report).
    // Delays of the board's hand-overs, in seconds of game time.
    // The first basket comes in after a challenge's task has shown.
    static constexpr float basketAfterTaskDelay = 2.6f;
    // From the first touch on a level started from the home screen to play.
    static constexpr float playFromHomeDelay = 0.6f;
    // From the first touch on a boss level to play, while its task shows.
    static constexpr float bossTaskDelay = 3;
    // The second point of a basket scored under double score.
    static constexpr float secondPointDelay = 0.8f;
    // Endless mode: the doubled basket's sound stops after its second point.
    static constexpr float doubleScoreSoundResetDelay = 0.85f;
    static constexpr float nextShootoutBallDelay = 0.5f;
    static constexpr float clearLevelDelay = 1;
    static constexpr float endByTheClockDelay = 0.5f;
    static constexpr float flipperRemovalDelay = 1;
    static constexpr float regenerationPortalDelay = 1;
    std::vector<Ref<BallController>> ballControllers;
    static constexpr int gemsPerBasket_regular = 3;
    static constexpr int gemsPerBasket_endless = 1;
    static constexpr std::array<int, 10> firstTenLevelTargets{1, 2, 3, 3, 3, 3, 4, 4, 3, 4};
    static constexpr std::array<int, 10> alternativeFirstTenLevelTargets{1, 1, 2, 2, 2, 2, 3, 2, 3, 3};
    static constexpr float distanceBetweenCounters = 0.4f;
    static constexpr std::array<std::string_view, 3> failTypes{"ball_dropped", "time_is_up", "out_of_balls"};
    bool allObjectsCollected = false;
    // The first regular level with bonuses.
    static constexpr int bonusStartLevel = 4;
    float timeBetweenBonuses = 20;
    float lastBonusTime = 0;
    bool timeIsUp = false;
    static constexpr std::array<std::string_view, 7> levelTypes{
        "normal_level", "boss_level", "endless", "challenge_timed", "challenge_shootout", "challenge_star", "diamond"};
    BoardBonuses bonuses{*this};
    LevelOutcome outcome{*this};
    LevelReport report{*this};
};
