#include "board/LevelOutcome.h"

#include "board/BoardController.h"
#include "board/BoardShows.h"
#include "board/CounterManager.h"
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

using namespace BoardShows;
using Params = AnalyticsService::Params;

namespace {

GameController& Game() { return *GameController::instance; }

} // namespace

void LevelOutcome::HandleRequests()
{
    BoardController& b = board;
    if (b.levelCleared) {
        b.levelCleared = false;
        levelEnded = true;
        b.Invoke([&b] { b.ClearLevel(); }, BoardController::clearLevelDelay);
    }
    if (b.shootoutFailed) {
        b.shootoutFailed = false;
        b.gameInProgress = false;
        DailyMissions::SaveMissionProgress();
        ScheduleFlipperRemoval();
        // The last ball's puff is seen before the popup covers the board.
        b.Invoke([] { CallMenu("OpenSaveMePopup"); }, BoardController::missBeatDelay);
        PlayMain(b.disappointmentSound);
        b.report.RecordEnd("out_of_balls");
    }
    if (b.challengeFailed) {
        b.challengeFailed = false;
        if (BoardHandOff* menu = Menu())
            menu->MarkChallengeFailed();
        EndByTheClock(&BoardController::EndChallenge);
    }
    if (b.timeIsUp) {
        b.timeIsUp = false;
        EndByTheClock(&BoardController::EndDiamondLevel);
    }
    // A collectible that lands after the clock ran out changes nothing. One
    // that lands behind the save-me popup counts, and decides the level once
    // a revive has put it back in play.
    if (b.allObjectsCollected && (levelEnded || b.gameInProgress)) {
        b.allObjectsCollected = false;
        if (!levelEnded) {
            levelEnded = true;
            b.gameInProgress = false;
            PlaySecondary(b.levelCompleteSound);
            if (Game().gameMode == GameMode::diamond) {
                b.Invoke([&b] { b.EndDiamondLevel(); }, BoardController::endByTheClockDelay);
                b.report.RecordEnd("all_collected");
            } else if (b.challengeType == ChallengeType::star) {
                DeclareWin();
            }
        }
    }
}

void LevelOutcome::RunClock()
{
    board.gameTime += Time::deltaTime();
    if (board.gameTime > board.challengeDuration) {
        board.gameTime = board.challengeDuration;
        board.gameInProgress = false;
        if (Game().gameMode == GameMode::diamond)
            board.timeIsUp = true;
        else
            board.challengeFailed = true;
    }
    if (board.challengeProgressBarMask)
        board.challengeProgressBarMask->localScale = {
            board.challengeDuration > 0 ? board.gameTime / board.challengeDuration : 1, 1};
}

void LevelOutcome::LoseLevel()
{
    GameController& gc = Game();
    BoardController& b = board;
    b.gameInProgress = false;
    PullSkipButton();
    b.failType = BoardController::failTypes[static_cast<int>(FailType::ball_dropped)];
    if (GameController::AnalyticsReady()) {
        Params fail = Params::New()
                          .Set("fail_type", b.failType)
                          .Set("level_type", b.levelType)
                          .Set("required_basket", b.targetScore);
        if (gc.gameMode == GameMode::regular) {
            AnalyticsService::LevelFailed(gc.currentLevel, fail);
        } else if (gc.gameMode == GameMode::endless && b.bestScoreAchieved) {
            AnalyticsService::Event("high_score_achieved", 0, Params::New().Set("basket_count", b.score));
            AnalyticsService::LevelFailed(0, fail);
        }
    }
    ScheduleFlipperRemoval();
    bool starChallenge = gc.gameMode == GameMode::challenge && b.challengeType == ChallengeType::star;
    // Either way the miss is heard at once, with the drain's flash, and what
    // follows it waits a beat.
    PlayMain(b.disappointmentSound);
    if (b.score > 0 || b.shootout || starChallenge || gc.gameMode == GameMode::diamond) {
        b.report.RecordEnd("lost");
        if (gc.gameMode == GameMode::endless)
            b.UpdateEndlessMissionProgress();
        b.Invoke([] { CallMenu("OpenSaveMePopup"); }, BoardController::missBeatDelay);
    } else {
        b.report.RecordEnd("restarted");
        b.Invoke(
            [] {
                if (BoardHandOff* menu = Menu())
                    menu->RestartGame();
            },
            BoardController::missBeatDelay);
    }
    DailyMissions::SaveMissionProgress();
}

void LevelOutcome::DeclareWin()
{
    // A late point of a doubled basket during a skip must not win twice.
    if (levelWon)
        return;
    levelWon = true;
    board.gameInProgress = false;
    PullSkipButton();
    board.levelCleared = true;
    board.report.RecordEnd("won");
    KeepWin();
    BoardController::OnLevelCleared.Invoke();
    const GameController* game = GameController::instance;
    if (board.confettiFX && !(game && game->access.reduceMotion))
        board.confettiFX->Play();
    PlaySecondary(board.levelCompleteSound);
}

void LevelOutcome::EndByTheClock(void (BoardController::*showResult)())
{
    BoardController& b = board;
    levelEnded = true;
    b.gameInProgress = false;
    PullSkipButton();
    DailyMissions::SaveMissionProgress();
    PlaySecondary(b.buzzerSound);
    b.Invoke([&b, showResult] { (b.*showResult)(); }, BoardController::endByTheClockDelay);
    b.report.RecordEnd("time_is_up");
}

void LevelOutcome::KeepWin()
{
    GameController& gc = Game();
    KeyValueStore& store = KeyValueStore::Shared();
    {
        KeyValueStore::SaveTogether together(store);
        if (gc.gameMode == GameMode::regular) {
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
            if (Challenges::challengeSuccessStates[n] == 0) {
                Challenges::UpdateChallengeSuccessState(n);
                if (BoardHandOff* menu = Menu())
                    menu->MarkChallengeFirstSuccess();
                gc.UpdateGemCount(Challenges::challengeList[n].challengeReward);
            }
            int result = board.shootout ? static_cast<int>(board.challengeDuration) - board.shootoutBallCount
                                        : static_cast<int>(std::floor(board.gameTime));
            Challenges::UpdateBestScore(n, result);
        }
    }
    // Told once it is saved: a kill before the save pays nothing, and the
    // level played again is then the only payment analytics hear of.
    if (gc.gameMode == GameMode::regular)
        ReportLevelGems();
}

void LevelOutcome::ClearLevel()
{
    GameController& gc = Game();
    if (GameController::AnalyticsReady()) {
        if (gc.gameMode == GameMode::regular)
            AnalyticsService::LevelCompleted(gc.currentLevel, Params::New()
                                                                  .Set("level_type", board.levelType)
                                                                  .Set("required_basket", board.targetScore));
        else if (gc.gameMode == GameMode::challenge)
            AnalyticsService::Event("challenge_level_completed", gc.currentLevel, BoardController::ChallengeParams());
    }
    if (gc.gameMode == GameMode::regular) {
        static constexpr std::array<int, 7> milestones{2, 5, 10, 20, 30, 40, 50};
        if (std::find(milestones.begin(), milestones.end(), gc.currentLevel) != milestones.end())
            AttributionService::TrackEvent("levelMilestone" + std::to_string(gc.currentLevel));
    }

    bool missionsCount = gc.gameMode != GameMode::challenge && gc.gameMode != GameMode::diamond;
    if (missionsCount && DailyMissions::CheckCompletedMissions()) {
        if (BoardHandOff* menu = Menu())
            menu->OpenMissionCompletedPopup();
    } else {
        CallMenu("OpenSuccessPopup");
    }
}

Routine LevelOutcome::FinishLevel()
{
    // Already won: the level counts once.
    if (board.score >= board.targetScore)
        co_return;
    while (board.score < board.targetScore) {
        board.TickCounter(board.score);
        board.score += 1;
        co_await WaitForSeconds{0.3f};
    }
    DeclareWin();
}

void LevelOutcome::SkipLevel()
{
    board.gameInProgress = false;
    board.StartRoutine(FinishLevel());
}

void LevelOutcome::CalculateGemCount()
{
    PayLevelGems();
    ReportLevelGems();
}

void LevelOutcome::PayLevelGems()
{
    GameController& gc = Game();
    int& gems = board.currentGemCount;
    switch (gc.gameMode) {
    case GameMode::regular: gems = board.score * BoardController::gemsPerBasket_regular; break;
    case GameMode::endless: gems = board.score * BoardController::gemsPerBasket_endless; break;
    case GameMode::diamond: gems = board.collectedObjectCount * 3; break;
    case GameMode::challenge: break;
    }
    gc.UpdateGemCount(gems);
}

void LevelOutcome::ReportLevelGems() const
{
    const GameController& gc = Game();
    int gems = board.currentGemCount;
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

int LevelOutcome::MultiplyLevelGems(int factor)
{
    int gained = (factor - 1) * board.currentGemCount;
    board.currentGemCount *= factor;
    return gained;
}

void LevelOutcome::EndChallenge()
{
    DailyMissions::SaveMissionProgress();
    CallMenu("OpenFailPopup");
}

void LevelOutcome::EndDiamondLevel()
{
    // Reached from the clock, the last diamond and a declined revive; the
    // gems are paid once.
    if (diamondLevelEnded)
        return;
    diamondLevelEnded = true;
    {
        KeyValueStore::SaveTogether together(KeyValueStore::Shared());
        PayLevelGems();
        DailyMissions::SaveMissionProgress();
    }
    ReportLevelGems();
    if (BoardHandOff* menu = Menu())
        menu->OpenDiamondLevelPopup();
}

void LevelOutcome::UpdateEndOfLevelMissionProgress()
{
    if (Game().gameMode == GameMode::regular) {
        DailyMissions::AddProgress(MissionType::regular, 1);
        if (board.bossLevel)
            DailyMissions::AddProgress(MissionType::boss, 1);
    }
    DailyMissions::SaveMissionProgress();
}

void LevelOutcome::Revive()
{
    GameController& gc = Game();
    BoardController& b = board;
    DisableSettingsButton();
    PullSkipButton();
    // A revive within a second of the loss finds the old pair still there.
    if (b.flipper)
        b.flipper->Destroy();
    b.flipper = Make(b.gameObject().engine(), b.flipperTemplate, "Flipper", b.flipperTransform);
    Params level = Params::New().Set("level_type", b.levelType);
    if (b.shootout) {
        if (GameController::AnalyticsReady())
            AnalyticsService::Event("shootout_plus5balls_tapped", gc.currentLevel, level);
        b.challengeDuration += 5;
        b.shootoutBallCount = 5;
        SetText(b.shootoutBallCountText, std::to_string(b.shootoutBallCount));
        b.GenerateShootoutBall();
    } else {
        if (GameController::AnalyticsReady())
            AnalyticsService::Event("second_chance_yes_tapped",
                                    gc.gameMode == GameMode::regular ? gc.currentLevel : 0, level);
        b.AddBall(b.ballStartTransform);
    }
    b.gameInProgress = true;
    b.isRevived = true;
    b.report.ClearEnd();
}

void LevelOutcome::ScheduleFlipperRemoval()
{
    BoardController& b = board;
    Ref<GameObject> lost = b.flipper;
    b.Invoke(
        [&b, lost] {
            if (lost && b.flipper == lost.get())
                b.DestroyFlipper();
        },
        BoardController::flipperRemovalDelay);
}
