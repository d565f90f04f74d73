/*
 * Advances a progress value from 0 to 1 each frame and turns two half rings by it, the right one
 * first and then the left. At the end the ring vanishes, and 0.4 s later it is reset and its
 * object switched off, ready for the next showing.
 */
#include "board/BonusTimerManager.h"

#include "board/BoardController.h"
#include "board/BonusController.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/Time.h"

#include <algorithm>

void BonusTimerManager::OnEnable()
{
    SoundFXComponent::OnEnable();
    BoardController* board = BoardController::instance;
    if (board && board->state().bonus && board->state().bonusInEffect)
        SetBonusTimer();
}

void BonusTimerManager::Start()
{
    progress = 0;
    // The reciprocal makes progress reach 1 after bonusEffectDuration seconds.
    progressSpeed = 1 / BoardController::bonusEffectDuration;
}

void BonusTimerManager::Update()
{
    if (progress < 1)
        progress = std::min(1.0f, progress + Time::deltaTime() * progressSpeed);
    UpdateCircularProgressBar();
}

void BonusTimerManager::SetBonusTimer()
{
    BoardController* board = BoardController::instance;
    if (!board || !board->state().bonusController)
        return;
    int type = static_cast<int>(board->state().bonusController->bonusType);
    // Icon 0 stays as the scene has it.
    for (int i = 1; i < static_cast<int>(bonuses.size()); ++i)
        if (bonuses[i])
            bonuses[i]->SetActive(i == type);
}

void BonusTimerManager::UpdateCircularProgressBar()
{
    // Each half turns 180 degrees over its half of the time: progress 0.25 puts the right one at
    // -90, and 0.75 puts the left one at (0.5 - 0.75) * 360 = -90.
    if (progress < 0.5f) {
        if (progressBarRightPart)
            progressBarRightPart->localRotation = progress * -360;
    } else if (progress < 1) {
        if (progressBarRightPart && progressBarRightPart->activeSelf())
            progressBarRightPart->SetActive(false);
        if (progressBarLeftPart)
            progressBarLeftPart->localRotation = (0.5f - progress) * 360;
    } else if (progressBarLeftPart && progressBarLeftPart->activeSelf()) {
        // Hiding the left half also keeps later frames, with progress still at 1, from calling
        // VanishTimer again.
        progressBarLeftPart->SetActive(false);
        VanishTimer();
    }
}

void BonusTimerManager::VanishTimer()
{
    BoardController* board = BoardController::instance;
    if (board && board->state().gameInProgress) {
        PlayFX(disappearSound);
        if (disappearFX)
            disappearFX->Play();
    }
    if (timerImage)
        timerImage->SetActive(false);
    // Only the image is hidden at first; the object stays active until the reset.
    Invoke([this] { ResetProgressBar(); }, 0.4f);
}

void BonusTimerManager::ResetProgressBar()
{
    progress = 0;
    for (const auto& half : {progressBarRightPart, progressBarLeftPart}) {
        if (half) {
            half->SetActive(true);
            half->localRotation = 0;
        }
    }
    if (timerImage)
        timerImage->SetActive(true);
    // Comes last, once progress, halves and image are restored, so the next showing starts with a
    // full ring.
    gameObject().SetActive(false);
}
