/*
 * Registers item buttons with the store screen above them, redraws them on the stores' shared
 * events and turns a tap into a press animation followed by the button's action. The events carry
 * no item number, so a button learns what concerns it by comparing its own itemNo with the
 * catalog. Subscriptions last from enable to disable, while the store is looked up once, at start.
 */
#include "menus/StoreButton.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/ParticleEffect.h"
#include "menus/ButtonPress.h"
#include "menus/MenuController.h"
#include "menus/StoreManager.h"
#include "services/AdMediationService.h"
#include "store/StoreItems.h"

StoreManager* StoreOf(const GameObject& object)
{
    // The search begins at the object itself and climbs, so the nearest store wins; running out of
    // parents ends it.
    for (const GameObject* at = &object; at; at = at->parent())
        if (auto* store = at->GetComponent<StoreManager>())
            return store;
    return nullptr;
}

void StoreButton::Start()
{
    storeManager = StoreOf(gameObject());
    if (!storeTabButton && storeManager)
        storeManager->AddItem(pageNo, itemNo);
}

void StoreButton::OnEnable()
{
    changed = StoreManager::OnChangeActiveItem.Subscribe([this] { SetButton(); });
    unlocked = StoreManager::OnUnlockNewItem.Subscribe([this] { UnlockButton(); });
    if (Gestures* gestures = gameObject().engine().GetSystem<Gestures>())
        tapped = gestures->tap.Subscribe([this](Vec2, GameObject* touched) { On_SimpleTap(touched); });
}

void StoreButton::OnDisable() { Unsubscribe(); }

void StoreButton::OnDestroy() { Unsubscribe(); }

void StoreButton::Unsubscribe()
{
    changed.Reset();
    unlocked.Reset();
    tapped.Reset();
}

void StoreButton::SetButton()
{
    if (storeTabButton)
        return;
    // A locked item keeps the look the scene gives it.
    if (StoreItems::GetItemState(itemType, itemNo) == ItemState::unlocked) {
        if (itemLockedImage)
            itemLockedImage->SetActive(false);
        if (itemUnlockedImage)
            itemUnlockedImage->SetActive(true);
    }
    if (itemActiveImage)
        itemActiveImage->SetActive(StoreItems::ActiveItemIndex(itemType) == itemNo);
}

void StoreButton::UnlockButton()
{
    if (storeTabButton)
        return;
    // The unlocked item has to be the equipped one by now, which is how one button among the
    // listeners is picked to play the effect.
    if (unlockFX && StoreItems::ActiveItemIndex(itemType) == itemNo)
        unlockFX->Play();
    SetButton();
}

void StoreButton::On_SimpleTap(GameObject* touched)
{
    // The video screen has no touch area of its own, so the button under it would see the tap.
    if (touched != &gameObject() || !buttonObject || AdMediationService::IsVideoOnScreen())
        return;
    StartRoutine(PressButton(buttonObject, waitTime, [this] { Pressed(); }));
}

void StoreButton::Pressed()
{
    if (storeTabButton) {
        // ChangeTab fades before it compares the tabs, so a tap on the shown store's own tab is
        // stopped here.
        if (tabType != itemType && MenuController::instance)
            MenuController::instance->ChangeTab(itemType, tabType);
        return;
    }
    if (storeManager)
        storeManager->ChangeActiveItem(itemNo);
}
