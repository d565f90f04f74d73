/*
 * Runs the countdown of the save-me popup and decides which of its labels and buttons show.
 * OnEnable puts everything back to the beginning and schedules the two late button groups; Update
 * then moves progress from 0 to 1 and has the ring drawn from that value alone. The buttons come
 * by Invoke and not by progress, so they still appear while the ring is held still.
 */
#include "menus/GameOverDisplayManager.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Time.h"
#include "menus/MenuScene.h"

using namespace MenuScene;

void GameOverDisplayManager::OnEnable()
{
    BoardController* board = BoardController::instance;
    bool shootout = board && board->state().shootout;
    GameMode mode = Game().gameMode;
    SetShown(secondChanceText, !shootout);
    SetShown(extraBallsText, shootout);
    SetShown(tryAgainText, mode != GameMode::diamond);
    SetShown(continueText, mode == GameMode::diamond);
    SetShown(restartButton, false);
    SetShown(smallButtons, false);
    SetShown(watchAdButton_Off, false);
    ResetProgressBar();
    if (popupAnimator) {
        // Cleared before the animation plays, because an earlier countdown that ran out left it
        // true.
        popupAnimator->SetBool("stopAnimation", false);
        popupAnimator->Play("WatchAdButtonAnimation");
    }
    // A popup shown again counts from its new showing.
    CancelInvoke();
    Invoke([this] { ActivateReplayButton(); }, replayButtonDelay);
    if (mode == GameMode::endless || mode == GameMode::challenge)
        Invoke([this] { ActivateSmallButtons(); }, smallButtonsDelay);
}

void GameOverDisplayManager::ResetProgressBar()
{
    progress = 0;
    // Both halves are shown again, as the last countdown hid them one after the other.
    for (const Ref<GameObject>& half : {progressBarRightPart, progressBarLeftPart})
        if (half) {
            half->SetActive(true);
            half->localRotation = 0;
        }
}

void GameOverDisplayManager::Update()
{
    // With more time the offer waits for the player's choice.
    const GameController* game = GameController::instance;
    bool waits = game && game->access.moreTime;
    if (progress < 1 && !waits) {
        progress += Time::deltaTime() * progressSpeed;
        if (progress >= 1) {
            // Held at exactly 1, so the block is not entered again and the animation is told to
            // stop once per showing.
            progress = 1;
            if (popupAnimator)
                popupAnimator->SetBool("stopAnimation", true);
        }
    }
    UpdateCircularProgressBar();
}

void GameOverDisplayManager::UpdateCircularProgressBar()
{
    // The right half turns first, then the left: progress 0.25 turns the right one by -90 degrees,
    // and 0.75 hides it and turns the left one by -90.
    if (progress < 0.5f) {
        if (progressBarRightPart)
            progressBarRightPart->localRotation = progress * -360;
    } else if (progress < 1) {
        if (IsShown(progressBarRightPart))
            progressBarRightPart->SetActive(false);
        if (progressBarLeftPart)
            progressBarLeftPart->localRotation = (0.5f - progress) * 360;
    } else if (IsShown(progressBarLeftPart)) {
        progressBarLeftPart->SetActive(false);
        SetShown(watchAdButton_Off, true);
    }
}

void GameOverDisplayManager::ActivateReplayButton() { SetShown(restartButton, true); }

void GameOverDisplayManager::ActivateSmallButtons()
{
    SetShown(smallButtons, true);
    if (popupAnimator)
        popupAnimator->Play("SaveMeSmallButtonsAnimation");
}
