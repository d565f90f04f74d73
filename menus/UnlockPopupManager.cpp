/*
 * Starts the popup's animation and schedules, by name, the operation that shows the close button
 * two seconds later.
 */
#include "menus/UnlockPopupManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

static constexpr float closeButtonDelay = 2;

static const OperationTable<UnlockPopupManager> operations{
    {"ActivateCloseButton", &UnlockPopupManager::ActivateCloseButton},
};

bool UnlockPopupManager::CallOperation(std::string_view name) { return CallFromTable(*this, operations, name); }

void UnlockPopupManager::Start()
{
    if (popupAnimator)
        popupAnimator->Play("WatchAndGetButtonAnimation");
    // Spelled as in the operations table, through which CallOperation finds the method by name.
    Invoke("ActivateCloseButton", closeButtonDelay);
}

void UnlockPopupManager::ActivateCloseButton()
{
    if (closePopupButton)
        closePopupButton->SetActive(true);
}
