/*
 * Sets up a challenge's end popup, then runs two timed steps: the reward's flight and the arrival
 * of the buttons. The outcome flags must be set before Start, which reads them once.
 * MultiplyReward and FlyInMultipliedReward are a pair: the caller adds the returned gems to the
 * balance between the two calls.
 */
#include "menus/ChallengeEndPopupManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "menus/GemFlight.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "progression/Challenges.h"

using namespace MenuAnalytics;
using namespace MenuScene;

void ChallengeEndPopupManager::Start()
{
    MenuController* menu = MenuController::instance;
    if (menu)
        menu->ShowTotalGemCounter();
    challengeNo = Game().currentChallengeNumber;
    bool known = challengeNo >= 0 && challengeNo < Challenges::noOfChallenges;
    reward = known ? Challenges::challengeList[challengeNo].challengeReward : 0;
    // Both looks wait for ShowButtons.
    SetShown(failButtons, false);
    SetShown(successButtons, false);
    for (const Ref<GameObject>& part : failMessage)
        SetShown(part, failedChallenge);
    for (const Ref<GameObject>& part : successMessage)
        SetShown(part, !failedChallenge);
    // A first win's reward is already in the total, so the counter is set back by it: with a total
    // of 130 and a reward of 30 it shows 100 until the flight brings it to 130.
    if (failedChallenge) {
        bool wonBefore = known && Challenges::challengeSuccessStates[challengeNo] != 0;
        SetShown(retryWithAdButton, !wonBefore);
        SetShown(retryButton, wonBefore);
    } else if (firstSuccess) {
        // The counter counts up as the gems land.
        if (menu)
            menu->UpdateGemCountText(Game().totalGemCount - reward);
    } else {
        // A repeated win pays nothing; marking it transferred keeps TransferGems from being
        // scheduled and tracking a reward.
        reward = 0;
        gemTransferred = true;
    }
    SetShown(doubleGemButton, !failedChallenge && firstSuccess && reward > 0);
    if (rewardText)
        rewardText->text = std::to_string(reward);
    if (!failedChallenge && !gemTransferred)
        Invoke([this] { TransferGems(); }, transferDelay);
    Invoke([this] { ShowButtons(); }, buttonsDelay);
}

void ChallengeEndPopupManager::TransferGems()
{
    TrackGems(Game().currentLevel, reward, "challenge_completed");
    gemTransferred = true;
    FlyToTheBalance();
}

int ChallengeEndPopupManager::MultiplyReward(int factor)
{
    if (failedChallenge || !firstSuccess || rewardMultiplied)
        return 0;
    rewardMultiplied = true;
    // Only the added part is returned, as the first reward is already paid: a reward of 20 at
    // factor 5 returns 80 and shows 100.
    int extra = (factor - 1) * reward;
    reward *= factor;
    if (rewardText)
        rewardText->text = std::to_string(reward);
    return extra;
}

void ChallengeEndPopupManager::FlyInMultipliedReward()
{
    SetShown(doubleGemButton, false);
    // The first reward's transaction stays the first reward's.
    gemTransferred = true;
    FlyToTheBalance();
}

// From what the counter shows: a flight cut short by a new one goes on from
// where it had got to.
void ChallengeEndPopupManager::FlyToTheBalance()
{
    MenuController* menu = MenuController::instance;
    // The target is the total as it stands now, so gems must be added before this call. Without
    // the flight or its text the counter jumps straight to the total.
    if (gemFlight && rewardText && menu)
        gemFlight->Fly(rewardText->gameObject().position(), menu->gemCounterShown(), Game().totalGemCount);
    else if (menu)
        menu->UpdateGemCountText(Game().totalGemCount);
}

void ChallengeEndPopupManager::ShowButtons()
{
    if (popupAnimator)
        popupAnimator->Play(failedChallenge ? "FailSecondPartAnimation" : "SuccessSecondPartAnimation");
}
