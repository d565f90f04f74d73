/*
 * Fills a challenge card and switches its parts by the stored challenge states. SetChallenge
 * writes the fixed texts and pictures, hands the number to the buttons and then calls
 * UpdateChallenge, which handles only what changes with play. Enabling the card again repeats just
 * that second part.
 */
#include "menus/ChallengeDisplayManager.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "menus/ChallengeButton.h"
#include "progression/Challenges.h"
#include "services/TextLocalizerUI.h"

static void Show(const Ref<GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

std::string ChallengeDisplayManager::BestResultText(ChallengeType type, int best)
{
    if (type == ChallengeType::shootout)
        return std::to_string(best);
    return (best <= 9 ? "00:0" : "00:") + std::to_string(best);
}

void ChallengeDisplayManager::OnEnable()
{
    // A card not filled yet is skipped, since its challengeNo may not be its own.
    if (isSet)
        Invoke([this] { UpdateChallenge(); }, refreshDelay);
}

void ChallengeDisplayManager::SetChallenge()
{
    if (challengeNo < 0 || challengeNo >= Challenges::noOfChallenges)
        return;
    const Challenge& challenge = Challenges::challengeList[challengeNo];
    int type = static_cast<int>(challenge.challengeType);
    // A type without a picture falls back to the unlock title and leaves all the pictures hidden.
    // Title keys count from 1, so type 0 uses ChallengePrefab_TypeTitle_1.
    bool known = type >= 0 && type < static_cast<int>(challengeImages.size());
    if (challengeName) {
        challengeName->key =
            known ? "ChallengePrefab_TypeTitle_" + std::to_string(type + 1) : "ChallengePrefab_unlockTitle";
        challengeName->SetTextField();
    }
    for (int i = 0; i < static_cast<int>(challengeImages.size()); ++i)
        Show(challengeImages[i], i == type);
    if (unlockMessage)
        unlockMessage->UpdateTextField({std::to_string(challenge.challengeUnlockLevel)});
    if (rewardText)
        rewardText->text = std::to_string(challenge.challengeReward);
    if (priceText)
        priceText->text = std::to_string(challenge.challengePrice);
    for (const Ref<GameObject>& button : {openChallengeButton, replayButton, watchAdButton})
        if (auto* action = button ? button->GetComponent<ChallengeButton>() : nullptr)
            action->challengeNo = challengeNo;
    UpdateChallenge();
    isSet = true;
}

void ChallengeDisplayManager::UpdateChallenge()
{
    if (challengeNo < 0 || challengeNo >= Challenges::noOfChallenges)
        return;
    const Challenge& challenge = Challenges::challengeList[challengeNo];
    const GameController& game = *GameController::instance;
    // Leaves the card untouched, so the locked look must already be there from the template;
    // nothing here puts the lock back.
    if (game.currentLevel < challenge.challengeUnlockLevel && !game.unlockAll)
        return;
    Show(reward, true);
    Show(challengeLockedImage, false);
    // Not open shows the open button alone, open but not won the failed mark and the video button,
    // and won the replay button, success mark and best result. A win counts only together with
    // open.
    bool open = Challenges::challengeOpenStates[challengeNo] != 0;
    bool won = Challenges::challengeSuccessStates[challengeNo] != 0;
    Show(openChallengeButton, !open);
    Show(challengeFailedImage, open && !won);
    Show(watchAdButton, open && !won);
    Show(replayButton, open && won);
    Show(challengeSucceededImage, open && won);
    Show(bestScore, open && won);
    if (open && won && bestScoreText)
        bestScoreText->text = BestResultText(challenge.challengeType, Challenges::challengeBestScores[challengeNo]);
}
