#pragma once

#include "board/BoardBonuses.h"
#include "board/BoardSettings.h"
#include "board/BoardState.h"
#include "board/LevelOutcome.h"
#include "board/LevelReport.h"
#include "board/ShotAssist.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "services/AnalyticsService.h"

#include <array>
#include <string_view>
#include <vector>

class BallController;
class GameObject;

// One level on the board: decides from the game mode and level number what is
// played, lays it out, runs it frame by frame from the player's first touch,
// counts baskets and collectibles, and ends it by handing over to the menus.
// The operations here are the board's interface; the level setup
// (LevelSetup), the clock and the level's ends (LevelOutcome), the bonuses
// (BoardBonuses) and the report (LevelReport) each live in a room of their
// own, which the board hands the level's state (BoardState). Balls, baskets,
// bonuses, keys, collectibles and the menus reach the board through
// `instance`, call its operations and read `settings` and `state()`.
//
// A component on the board object of "MainScene"; every load of the scene
// brings a new one, so nothing of a level outlives it. The first to wake
// becomes `instance`; a second board in the same scene destroys itself. The
// scene builder fills `settings` before the board wakes.
class BoardController : public Component {
public:
    static inline BoardController* instance = nullptr;
    // The level is won; every ball dissolves.
    static inline Event OnLevelCleared;
    // The waiting shootout ball is to be released.
    static inline Event OnActivateBall;

    static constexpr Vec3 UIPosition{0, 4.5f, -0.1f};
    // Seconds a bonus lasts, for every bonus type.
    static constexpr float bonusEffectDuration = 15;
    // The first regular level with bonuses.
    static constexpr int bonusStartLevel = 4;
    // How long a challenge's or diamond level's task shows before the board
    // waits; the menus' task panel shows as long.
    static constexpr float taskDelay = 2.5f;
    static constexpr std::array<std::string_view, 3> challengeTypes{
        "challenge_timed", "challenge_shootout", "challenge_star"};
    // The analytics parameters that name the challenge being played.
    static AnalyticsService::Params ChallengeParams();

    // Set by the scene builder before the board wakes.
    BoardSettings settings;
    const BoardState& state() const { return level; }
    // Forgives an early shot from a cradle when the player has it on.
    ShotAssist shotAssist;
    // A touch below this share of the screen's height starts a waiting
    // level; a press key presses at the middle of that zone while no menu
    // button has the focus (FocusNavigator).
    static constexpr float startZoneTop = 0.4f;

    // What the balls, baskets, bonus and collectibles tell the board.
    // A basket was scored.
    void UpdateBoard();
    // One point; a doubled basket's second one comes here 0.8 s later.
    void IncrementScore();
    void UpdateBasketPosition();
    void UpdateKeyCount();
    bool HoldsBall(const GameObject& ball) const;
    // A shootout ball fell below the limit: it is out of play, and the next
    // one is released, or the shootout is lost when none is left.
    void ShootoutBallMissed(const GameObject& ball);
    // A diamond or star of the layout is on the board, to be collected.
    void AddCollectable(GameObject& collectable);
    // A collected diamond or star reached the counter.
    void CollectableCounted(const GameObject& collectable);
    // Puts a bonus on the board now, of the type the level calls for.
    void ActivateBonus();
    void DeactivateBonus();
    // A bonus effect is over: the next bonus is due a full interval from now.
    void SetBonusTime();
    // A ball took the bonus pick-up: its effect runs and the timer ring shows.
    void BonusTaken();
    // The no-fail bonus refreshes the ball components before it returns a ball.
    void SetBallControllers();
    // A new ball at `start`, in play.
    void AddBall(const Ref<GameObject>& start);
    void GenerateShootoutBall();

    // What the menus ask of the board at the level's end.
    // The level has been won; what it earned is stored from then on.
    bool LevelWon() const;
    // Counts out the rest of the target, then wins (the skip-level video).
    void SkipLevel();
    void Revive();
    // Pays the level's gems into the balance and reports them.
    void CalculateGemCount();
    // The level's gems `factor` times over (the video that multiplies them);
    // gives the gems gained, which the menu adds to the player's gems.
    int MultiplyLevelGems(int factor);
    void EndDiamondLevel();
    // A still board shown as a level played to `score` (a result popup
    // opened on its own).
    void PlayedTo(int score);
    // A still board shown as a level that scored `baskets` more, each as a
    // basket scores: counters, best score, missions, the win at the target.
    void ScoredBaskets(int baskets);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Tests arrange a level's state directly (tests/board/BoardPeer.h).
    friend struct BoardPeer;

    void StartPlay();
    // Below this height a ball has left the screen.
    float LostBallHeight() const;
    void ShowDrain(float x);
    void CheckLostBalls();
    Routine RegenerateBall(int ballNo);
    void SetNetClothColliders();
    void SetNetClothsEnabled(bool enabled);
    void UpdateCollectedObjectCounter(int increment);

    // The delays of the board's own hand-overs, in seconds of game time.
    // From the first touch on a level started from the home screen to play.
    static constexpr float playFromHomeDelay = 0.6f;
    // From the first touch on a boss level to play, while its task shows.
    static constexpr float bossTaskDelay = 3;
    // The second point of a basket scored under double score.
    static constexpr float secondPointDelay = 0.8f;
    // Endless mode: the doubled basket's sound stops after its second point.
    static constexpr float doubleScoreSoundResetDelay = 0.85f;
    static constexpr float nextShootoutBallDelay = 0.5f;
    static constexpr float regenerationPortalDelay = 1;

    BoardState level;
    // ballControllers[i] is the ball component of level.balls[i] once
    // SetBallControllers has run.
    std::vector<Ref<BallController>> ballControllers;
    Subscription doubleScoreSubscription;
    Subscription noFailSubscription;
    // The next shootout ball is to be released; it waits while the
    // dispenser is still bringing one out.
    bool activateNextBall = false;
    bool shootoutBallDue = false;
    LevelReport report{*this};
    BoardBonuses bonuses{*this, level, report};
    LevelOutcome outcome{*this, level, report};
};
