/*
 * Starts a timer that plays the popup's second animation once secondPartDelay has passed.
 */
#include "menus/FailPopupManager.h"

#include "engine/Animator.h"

void FailPopupManager::Start()
{
    Invoke([this] { ActivateTheRest(); }, secondPartDelay);
}

void FailPopupManager::ActivateTheRest()
{
    if (popupAnimator)
        popupAnimator->Play("BossLevelSecondPart");
}
