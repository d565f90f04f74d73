/*
 * Builds the strip of challenge cards and places it so that the first unwon challenge is in view.
 * Start creates and fills the cards once, then derives the scroll bounds from the camera's width
 * and the card sizes. OnEnable refreshes the gem counter each time the screen is shown.
 */
#include "menus/ChallengeManager.h"

#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "menus/ChallengeDisplayManager.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "progression/Challenges.h"
#include "store/ScrollManager.h"

#include <algorithm>

using namespace MenuScene;

void ChallengeManager::OnEnable()
{
    if (MenuController::instance)
        MenuController::instance->UpdateGemCountText(Game().totalGemCount);
}

void ChallengeManager::Start()
{
    // On a tall screen the bar keeps clear of the notch.
    if (popupTopTransform)
        popupTopTransform->localPosition = {0, Game().deviceType == DeviceClass::tallPhone ? 5.9f : 5.15f, -0.1f};
    if (MenuController::instance)
        MenuController::instance->ShowTotalGemCounter();
    if (!challengesParentTransform || !challengeTemplate)
        return;
    for (int i = 0; i < Challenges::noOfChallenges; ++i) {
        GameObject* card = gameObject().engine().Instantiate(challengeTemplate, "Challenge" + std::to_string(i),
                                                             challengesParentTransform.get());
        card->localPosition = {distanceBtwn * static_cast<float>(i), 0, 0};
        if (auto* display = card->GetComponent<ChallengeDisplayManager>()) {
            // SetChallenge reads this number, so it goes in first.
            display->challengeNo = i;
            display->SetChallenge();
        }
    }
    // The first card can stand at the left edge and the last at the right edge.
    if (scrollManager && Camera::Main()) {
        // With a visible width of 6, edge is 3 - 0.2 - 1.275 = 1.525. The strip then stops at
        // -1.525 on the right, and with 20 cards at 1.525 - 52.25 = -50.725 on the left.
        float edge = Camera::Main()->visibleWidth() / 2 - edgeMargin - cardWidth / 2;
        ScrollManager& strip = *scrollManager;
        strip.xUpperBound = -edge;
        // If the cards fit the screen, min makes both bounds equal, which keeps the low bound from
        // passing the high one in the clamp below.
        strip.xLowerBound = std::min(-edge, edge - distanceBtwn * (Challenges::noOfChallenges - 1));
        float first = distanceBtwn * static_cast<float>(FirstCardToShow());
        // With that width and card 3 first, the strip stands at -1.525 - 8.25 = -9.775, which puts
        // the card at the left edge.
        strip.gameObject().localPosition.x =
            std::clamp(strip.xUpperBound - first, strip.xLowerBound, strip.xUpperBound);
    }
}

int ChallengeManager::FirstCardToShow()
{
    for (int i = 0; i < Challenges::noOfChallenges; ++i)
        if (Challenges::challengeSuccessStates[i] == 0)
            return i;
    // With all challenges won, the strip opens at its start.
    return 0;
}
