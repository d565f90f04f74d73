/*
 * Runs the level's clock and carries an ending through from its cause to its popup. Ends asked for
 * through Request are picked up by HandleRequest, which marks the level over and delays the popup;
 * an ordinary lost last ball goes straight to LoseLevel. A win passes through DeclareWin, which
 * saves its earnings at once, and ClearLevel opens the popup afterwards. The shared BoardState's
 * gameInProgress says whether play runs, while private flags keep a win or a diamond payout from
 * happening twice.
 */
#include "board/LevelOutcome.h"

#include "board/BoardController.h"
#include "board/BoardShows.h"
#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "engine/ParticleEffect.h"
#include "engine/Time.h"
#include "platform/KeyValueStore.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace BoardShows;
using Params = AnalyticsService::Params;

namespace {

GameController& Game() { return *GameController::instance; }

constexpr std::array<std::string_view, 3> failTypes{"ball_dropped", "time_is_up", "out_of_balls"};

} // namespace

void LevelOutcome::Request(LevelEnd end)
{
    // A smaller enum value wins: with allCollected waiting, won replaces it; with won waiting,
    // outOfBalls is dropped. As none is the smallest value, nothing would beat it by comparison,
    // so it needs its own test.
    if (requested == LevelEnd::none || end < requested)
        requested = end;
}

void LevelOutcome::HandleRequest()
{
    const BoardSettings& scene = board.settings;
    // The request is cleared before it is handled, so one made inside a case, such as allCollected
    // putting itself back, survives for the next frame.
    switch (std::exchange(requested, LevelEnd::none)) {
    case LevelEnd::none: return;
    case LevelEnd::won:
        levelEnded = true;
        board.Invoke([this] { ClearLevel(); }, clearLevelDelay);
        return;
    case LevelEnd::outOfBalls:
        level.gameInProgress = false;
        DailyMissions::SaveMissionProgress();
        ScheduleFlipperRemoval();
        // The last ball's puff is seen before the popup covers the board.
        board.Invoke(
            [] {
                if (BoardHandOff* menu = Menu())
                    menu->LevelLost();
            },
            missBeatDelay);
        PlayMain(scene.disappointmentSound);
        report.RecordEnd("out_of_balls");
        return;
    case LevelEnd::challengeTimeUp:
        if (BoardHandOff* menu = Menu())
            menu->MarkChallengeFailed();
        EndByTheClock(&LevelOutcome::EndChallenge);
        return;
    case LevelEnd::diamondTimeUp: EndByTheClock(&LevelOutcome::EndDiamondLevel); return;
    case LevelEnd::allCollected:
        // One that lands after the clock ran out changes nothing. One that
        // lands behind the save-me popup counts, and decides the level once
        // a revive has put it back in play.
        if (levelEnded)
            return;
        if (!level.gameInProgress) {
            // Asked for again on each call until Revive sets gameInProgress; an end of higher
            // precedence can still replace it meanwhile.
            requested = LevelEnd::allCollected;
            return;
        }
        levelEnded = true;
        level.gameInProgress = false;
        PlaySecondary(scene.levelCompleteSound);
        if (Game().gameMode == GameMode::diamond) {
            board.Invoke([this] { EndDiamondLevel(); }, endByTheClockDelay);
            report.RecordEnd("all_collected");
        } else if (level.challengeType == ChallengeType::star) {
            DeclareWin();
        }
        return;
    }
}

void LevelOutcome::RunClock()
{
    level.gameTime += Time::deltaTime();
    if (level.gameTime > level.challengeDuration) {
        // Clamped against the last frame's overshoot: 30.02 of 30 becomes 30, so the bar below
        // ends at exactly 1.
        level.gameTime = level.challengeDuration;
        level.gameInProgress = false;
        Request(Game().gameMode == GameMode::diamond ? LevelEnd::diamondTimeUp : LevelEnd::challengeTimeUp);
    }
    // 12 of 30 seconds played gives a scale of 0.4; a zero duration shows a full bar instead of
    // dividing by zero.
    if (const Ref<GameObject>& mask = board.settings.challengeProgressBarMask)
        mask->localScale = {level.challengeDuration > 0 ? level.gameTime / level.challengeDuration : 1, 1};
}

// Splits a loss two ways: LevelLost when there is something to go on with, LevelLostUnscored when
// there is not. Unlike the clock's ends it leaves levelEnded unset, because a revive may bring the
// level back.
void LevelOutcome::LoseLevel()
{
    GameController& gc = Game();
    level.gameInProgress = false;
    PullSkipButton();
    level.failType = failTypes[static_cast<int>(FailType::ball_dropped)];
    if (GameController::AnalyticsReady()) {
        Params fail = Params::New()
                          .Set("fail_type", level.failType)
                          .Set("level_type", level.levelType)
                          .Set("required_basket", level.targetScore);
        if (gc.gameMode == GameMode::regular) {
            AnalyticsService::LevelFailed(gc.currentLevel, fail);
        } else if (gc.gameMode == GameMode::endless && level.bestScoreAchieved) {
            AnalyticsService::Event("high_score_achieved", 0, Params::New().Set("basket_count", level.score));
            AnalyticsService::LevelFailed(0, fail);
        }
    }
    ScheduleFlipperRemoval();
    bool starChallenge = gc.gameMode == GameMode::challenge && level.challengeType == ChallengeType::star;
    // Either way the miss is heard at once, with the drain's flash, and what
    // follows it waits a beat.
    PlayMain(board.settings.disappointmentSound);
    // A regular level lost at 0 baskets takes the unscored branch; at 1 it takes this one.
    // Shootouts, star challenges and diamond levels come here even at 0.
    if (level.score > 0 || level.shootout || starChallenge || gc.gameMode == GameMode::diamond) {
        report.RecordEnd("lost");
        if (gc.gameMode == GameMode::endless)
            UpdateEndlessMissionProgress();
        board.Invoke(
            [] {
                if (BoardHandOff* menu = Menu())
                    menu->LevelLost();
            },
            missBeatDelay);
    } else {
        report.RecordEnd("restarted");
        board.Invoke(
            [] {
                if (BoardHandOff* menu = Menu())
                    menu->LevelLostUnscored();
            },
            missBeatDelay);
    }
    DailyMissions::SaveMissionProgress();
}

void LevelOutcome::DeclareWin()
{
    // A late point of a doubled basket during a skip must not win twice.
    if (levelWon)
        return;
    levelWon = true;
    level.gameInProgress = false;
    PullSkipButton();
    // Takes the place of any lower end already waiting, so a clock running out in the same frame
    // can't undo the win.
    Request(LevelEnd::won);
    report.RecordEnd("won");
    KeepWin();
    BoardController::OnLevelCleared.Invoke();
    const GameController* game = GameController::instance;
    if (board.settings.confettiFX && !(game && game->access.reduceMotion))
        board.settings.confettiFX->Play();
    PlaySecondary(board.settings.levelCompleteSound);
}

// Marks the level over now but shows the result half a second later, after the buzzer has started.
// The member pointer picks what follows: EndChallenge or EndDiamondLevel.
void LevelOutcome::EndByTheClock(void (LevelOutcome::*showResult)())
{
    levelEnded = true;
    level.gameInProgress = false;
    PullSkipButton();
    DailyMissions::SaveMissionProgress();
    PlaySecondary(board.settings.buzzerSound);
    board.Invoke([this, showResult] { (this->*showResult)(); }, endByTheClockDelay);
    report.RecordEnd("time_is_up");
}

void LevelOutcome::KeepWin()
{
    GameController& gc = Game();
    KeyValueStore& store = KeyValueStore::Shared();
    {
        KeyValueStore::SaveTogether together(store);
        if (gc.gameMode == GameMode::regular) {
            // Clearing the level's key flag lets a key be taken again on the next level; the
            // running count of keys is left alone.
            if (gc.keyCollected) {
                gc.keyCollected = false;
                store.SetInt(StoredKeys::keyCollected, 0);
                store.Save();
            }
            PayLevelGems();
            // The player's level moves on when the success popup opens.
            gc.StoreNextLevel();
        }
        UpdateEndOfLevelMissionProgress();

        int n = gc.currentChallengeNumber;
        if (gc.gameMode == GameMode::challenge && n >= 0 && n < Challenges::noOfChallenges) {
            // The reward is tied to a stored state of 0, while the best score is handed on at each
            // win.
            if (Challenges::challengeSuccessStates[n] == 0) {
                Challenges::UpdateChallengeSuccessState(n);
                if (BoardHandOff* menu = Menu())
                    menu->MarkChallengeFirstSuccess();
                gc.UpdateGemCount(Challenges::challengeList[n].challengeReward);
            }
            // For a shootout challengeDuration is the number of balls given: 10 with 4 left
            // records 6. The other challenges record whole seconds, so 23.8 becomes 23.
            int result = level.shootout ? static_cast<int>(level.challengeDuration) - level.shootoutBallCount
                                        : static_cast<int>(std::floor(level.gameTime));
            Challenges::UpdateBestScore(n, result);
        }
    }
    // Told once it is saved: a kill before the save pays nothing, and the
    // level played again is then the only payment analytics hear of.
    if (gc.gameMode == GameMode::regular)
        ReportLevelGems();
}

// Reports the win and opens the success popup, a second after HandleRequest saw it. currentLevel
// still names the level just won, as it moves on when the popup opens.
void LevelOutcome::ClearLevel()
{
    GameController& gc = Game();
    if (GameController::AnalyticsReady()) {
        if (gc.gameMode == GameMode::regular)
            AnalyticsService::LevelCompleted(gc.currentLevel, Params::New()
                                                                  .Set("level_type", level.levelType)
                                                                  .Set("required_basket", level.targetScore));
        else if (gc.gameMode == GameMode::challenge)
            AnalyticsService::Event("challenge_level_completed", gc.currentLevel, BoardController::ChallengeParams());
    }
    if (gc.gameMode == GameMode::regular) {
        static constexpr std::array<int, 7> milestones{2, 5, 10, 20, 30, 40, 50};
        if (std::find(milestones.begin(), milestones.end(), gc.currentLevel) != milestones.end())
            AttributionService::TrackEvent("levelMilestone" + std::to_string(gc.currentLevel));
    }

    bool missionsCount = gc.gameMode != GameMode::challenge && gc.gameMode != GameMode::diamond;
    bool missionCompleted = missionsCount && DailyMissions::CheckCompletedMissions();
    if (BoardHandOff* menu = Menu()) {
        if (missionCompleted)
            menu->LevelWonWithMission();
        else
            menu->LevelWon();
    }
}

// Adds the missing points one at a time so that the counters tick up in view: from 1 of 4 it takes
// three steps of 0.3 seconds, then declares the win. The loop rereads the score after each wait,
// so a point scored meanwhile shortens it.
Routine LevelOutcome::FinishLevel()
{
    // Already won: the level counts once.
    if (level.score >= level.targetScore)
        co_return;
    while (level.score < level.targetScore) {
        TickCounter(level.counters, level.score);
        level.score += 1;
        co_await WaitForSeconds{0.3f};
    }
    DeclareWin();
}

void LevelOutcome::SkipLevel()
{
    level.gameInProgress = false;
    board.StartRoutine(FinishLevel());
}

void LevelOutcome::CalculateGemCount()
{
    PayLevelGems();
    ReportLevelGems();
}

// Works out the gems and adds them to the balance: 4 baskets make 12 in a regular level and 4 in
// endless, and 4 diamonds make 12. Each call pays again, so KeepWin relies on DeclareWin's flag
// and EndDiamondLevel on its own to pay once.
void LevelOutcome::PayLevelGems()
{
    GameController& gc = Game();
    int& gems = level.currentGemCount;
    switch (gc.gameMode) {
    case GameMode::regular: gems = level.score * gemsPerBasket_regular; break;
    case GameMode::endless: gems = level.score * gemsPerBasket_endless; break;
    case GameMode::diamond: gems = level.collectedObjectCount * 3; break;
    case GameMode::challenge: break;
    }
    gc.UpdateGemCount(gems);
}

// Reads the amount PayLevelGems left behind and the balance after it, so it has to run second.
void LevelOutcome::ReportLevelGems() const
{
    const GameController& gc = Game();
    int gems = level.currentGemCount;
    if (!GameController::AnalyticsReady())
        return;
    switch (gc.gameMode) {
    case GameMode::regular:
        AnalyticsService::Transaction("gem", gc.currentLevel, gems, gc.totalGemCount, "level_completed");
        break;
    case GameMode::endless: AnalyticsService::Transaction("gem", 0, gems, gc.totalGemCount, "endless_completed"); break;
    case GameMode::diamond:
        AnalyticsService::Transaction("gem", gc.currentLevel, gems, gc.totalGemCount, "diamond_level");
        break;
    case GameMode::challenge: break;
    }
}

// A factor of 3 on 12 gems returns 24 and leaves 36 as the level's amount. The balance isn't
// changed here; the return value is just the gain.
int LevelOutcome::MultiplyLevelGems(int factor)
{
    int gained = (factor - 1) * level.currentGemCount;
    level.currentGemCount *= factor;
    return gained;
}

void LevelOutcome::EndChallenge()
{
    DailyMissions::SaveMissionProgress();
    if (BoardHandOff* menu = Menu())
        menu->LevelTimedOut();
}

void LevelOutcome::EndDiamondLevel()
{
    // Reached from the clock, the last diamond and a declined revive; the
    // gems are paid once.
    if (diamondLevelEnded)
        return;
    diamondLevelEnded = true;
    {
        // The payout and the missions share one save; the transaction and the popup follow once
        // this block has closed.
        KeyValueStore::SaveTogether together(KeyValueStore::Shared());
        PayLevelGems();
        DailyMissions::SaveMissionProgress();
    }
    ReportLevelGems();
    if (BoardHandOff* menu = Menu())
        menu->DiamondLevelEnded();
}

void LevelOutcome::UpdateEndOfLevelMissionProgress()
{
    if (Game().gameMode == GameMode::regular) {
        DailyMissions::AddProgress(MissionType::regular, 1);
        if (level.bossLevel)
            DailyMissions::AddProgress(MissionType::boss, 1);
    }
    DailyMissions::SaveMissionProgress();
}

void LevelOutcome::UpdateEndlessMissionProgress()
{
    DailyMissions::RaiseProgressTo(MissionType::endless, level.score);
}

// Puts a lost level back in play with new flippers and another ball, keeping the score.
// gameInProgress is set after those are made, and it also lets a waiting allCollected be handled.
void LevelOutcome::Revive()
{
    GameController& gc = Game();
    const BoardSettings& scene = board.settings;
    DisableSettingsButton();
    PullSkipButton();
    // A revive within a second of the loss finds the old pair still there.
    if (level.flipper)
        level.flipper->Destroy();
    level.flipper = Make(board.gameObject().engine(), scene.flipperTemplate, "Flipper", scene.flipperTransform);
    Params levelType = Params::New().Set("level_type", level.levelType);
    if (level.shootout) {
        if (GameController::AnalyticsReady())
            AnalyticsService::Event("shootout_plus5balls_tapped", gc.currentLevel, levelType);
        // Raised along with the count so that KeepWin's subtraction holds: 10 balls used up become
        // 15 given and 5 left, which is still 10 used.
        level.challengeDuration += 5;
        level.shootoutBallCount = 5;
        SetText(scene.shootoutBallCountText, std::to_string(level.shootoutBallCount));
        board.GenerateShootoutBall();
    } else {
        if (GameController::AnalyticsReady())
            AnalyticsService::Event("second_chance_yes_tapped",
                                    gc.gameMode == GameMode::regular ? gc.currentLevel : 0, levelType);
        board.AddBall(scene.ballStartTransform);
    }
    level.gameInProgress = true;
    level.isRevived = true;
    report.ClearEnd();
}

void LevelOutcome::ScheduleFlipperRemoval()
{
    Ref<GameObject> lost = level.flipper;
    board.Invoke(
        [this, lost] {
            // The first test covers a pair that is already gone; a different level.flipper means a
            // revive's new pair is in play, and it stays.
            if (lost && level.flipper == lost.get())
                level.flipper->Destroy();
        },
        flipperRemovalDelay);
}
