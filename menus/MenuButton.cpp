#include "menus/MenuButton.h"

#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "menus/MenuController.h"
#include "services/AdMediationService.h"

void MenuButton::OnEnable()
{
    Gestures* gestures = gameObject().engine().GetSystem<Gestures>();
    if (!gestures)
        return;
    tapped = gestures->tap.Subscribe([this](Vec2, GameObject* touched) {
        // The video screen has no touch area of its own, so the button under it would see the tap.
        if (touched != &gameObject() || AdMediationService::IsVideoOnScreen() || !MenuController::instance)
            return;
        MenuController::instance->CallMethod(methodName);
    });
}

void MenuButton::OnDisable() { tapped.Reset(); }
