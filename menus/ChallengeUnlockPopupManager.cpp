/*
 * Fills in the unlocked challenge's price and reward once, when the popup first starts, and brings
 * in the late buttons with a delayed animation.
 */
#include "menus/ChallengeUnlockPopupManager.h"

#include "engine/Animator.h"
#include "engine/Renderable.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "progression/Challenges.h"

using namespace MenuScene;

void ChallengeUnlockPopupManager::Start()
{
    if (MenuController::instance)
        MenuController::instance->ShowTotalGemCounter();
    // Level 10 gives challenge 0 and level 20 gives 1. Below level 10 the result is -1, and the
    // range check then leaves both texts as they were.
    int n = Game().currentLevel / 10 - 1;
    if (n >= 0 && n < Challenges::noOfChallenges) {
        const Challenge& challenge = Challenges::challengeList[n];
        if (playButtonPriceText)
            playButtonPriceText->text = std::to_string(challenge.challengePrice);
        if (challengeRewardText)
            challengeRewardText->text = std::to_string(challenge.challengeReward);
    }
    Invoke([this] { ShowNextButton(); }, buttonsDelay);
}

void ChallengeUnlockPopupManager::ShowNextButton()
{
    if (popupAnimator)
        popupAnimator->Play("SecondPartAnimation");
}
