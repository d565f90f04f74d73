/*
 * Plays the popup's animation at start and shows the close button closeButtonDelay later, skipping
 * whichever of the two references is unset.
 */
#include "menus/UnlockPopupManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

static constexpr float closeButtonDelay = 2;

void UnlockPopupManager::Start()
{
    if (popupAnimator)
        popupAnimator->Play("WatchAndGetButtonAnimation");
    Invoke([this] { ActivateCloseButton(); }, closeButtonDelay);
}

void UnlockPopupManager::ActivateCloseButton()
{
    if (closePopupButton)
        closePopupButton->SetActive(true);
}
