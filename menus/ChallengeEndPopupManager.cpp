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

static const OperationTable<ChallengeEndPopupManager> operations{
    {"TransferGems", &ChallengeEndPopupManager::TransferGems},
    {"ShowButtons", &ChallengeEndPopupManager::ShowButtons},
};

bool ChallengeEndPopupManager::CallOperation(std::string_view name) { return CallFromTable(*this, operations, name); }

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
    if (failedChallenge) {
        bool wonBefore = known && Challenges::challengeSuccessStates[challengeNo] != 0;
        SetShown(retryWithAdButton, !wonBefore);
        SetShown(retryButton, wonBefore);
    } else if (firstSuccess) {
        // The counter counts up as the gems land.
        if (menu)
            menu->UpdateGemCountText(Game().totalGemCount - reward);
    } else {
        reward = 0;
        gemTransferred = true;
    }
    if (rewardText)
        rewardText->text = std::to_string(reward);
    if (!failedChallenge && !gemTransferred)
        Invoke("TransferGems", transferDelay);
    Invoke("ShowButtons", buttonsDelay);
}

void ChallengeEndPopupManager::TransferGems()
{
    TrackGems(Game().currentLevel, reward, "challenge_completed");
    gemTransferred = true;
    if (gemFlight && rewardText)
        gemFlight->Fly(rewardText->gameObject().position(), Game().totalGemCount - reward, Game().totalGemCount);
}

void ChallengeEndPopupManager::ShowButtons()
{
    if (popupAnimator)
        popupAnimator->Play(failedChallenge ? "FailSecondPartAnimation" : "SuccessSecondPartAnimation");
}
