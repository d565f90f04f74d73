/*
 * Turns a tap on this object into a page change of its store, listening only between OnEnable and
 * OnDisable.
 */
#include "menus/PagerController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "menus/StoreButton.h"
#include "menus/StoreManager.h"

void PagerController::OnEnable()
{
    if (Gestures* gestures = gameObject().engine().GetSystem<Gestures>())
        tapped = gestures->tap.Subscribe([this](Vec2, GameObject* touched) {
            // The tap signal reports touches on other objects too.
            if (touched != &gameObject())
                return;
            if (StoreManager* store = StoreOf(gameObject()))
                store->GoToPage(pagerNo);
        });
}

void PagerController::OnDisable() { tapped.Reset(); }
