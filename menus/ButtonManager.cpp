/*
 * Turns taps into menu operations and keeps a button's cover and indicator mark up to date.
 * SetMethodName resolves the operation ahead of time; enabling subscribes to gestures and ad
 * events, and a tap then goes from On_SimpleTap through the press routine to RunOperation.
 * Resolve, RunsAnOperation and RunOperation are virtual, so a derived button can change what runs
 * and keep the rest of this path.
 */
#include "menus/ButtonManager.h"

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/TouchArea.h"
#include "menus/ButtonPress.h"
#include "menus/MenuController.h"
#include "menus/RateManager.h"
#include "menus/StoreManager.h"
#include "progression/Challenges.h"
#include "services/AdManager.h"
#include "services/AdMediationService.h"

#include <algorithm>
#include <optional>

static constexpr float indicatorDelay = 0.75f;

bool ButtonManager::SetMethodName(std::string_view name)
{
    // Kept even when nothing resolves, so that methodName and the error line still show the name
    // the scene gave.
    method = name;
    if (Resolve(name))
        return true;
    Log::Error("ButtonManager: no operation named \"" + method + "\" for " + gameObject().name);
    return false;
}

bool ButtonManager::Resolve(std::string_view name)
{
    operation = MenuOperationNamed(name);
    return operation != nullptr;
}

void ButtonManager::OnEnable()
{
    // The handlers capture this, so the connections must be dropped on disable and on destroy.
    // They hear touches on other objects too, which is why each compares the touched object with
    // its own.
    if (Gestures* gestures = gameObject().engine().GetSystem<Gestures>()) {
        touchStarted = gestures->touchStart.Subscribe([this](Vec2 at) { On_TouchStart(at); });
        tapped = gestures->tap.Subscribe([this](Vec2, GameObject* touched) { On_SimpleTap(touched); });
    }
    available = AdManager::OnMakeButtonAvailable.Subscribe([this] { SetButtonOn(); });
    unavailable = AdManager::OnMakeButtonUnavailable.Subscribe([this] { SetButtonOff(); });
    SetButton();
}

void ButtonManager::OnDisable() { Unsubscribe(); }

void ButtonManager::OnDestroy() { Unsubscribe(); }

void ButtonManager::Unsubscribe()
{
    touchStarted.Reset();
    tapped.Reset();
    available.Reset();
    unavailable.Reset();
}

void ButtonManager::SetButton()
{
    // Ad events sent while the button was disabled were not heard, so the present state is asked
    // for here instead of waiting for the next event.
    if (buttonOff) {
        if (AdMediationService::Instance().isRewardedVideoAvailable())
            SetButtonOn();
        else
            SetButtonOff();
    }
    if (buttonIndicatorTemplate)
        Invoke([this] { SetButtonIndicator(); }, indicatorDelay);
}

void ButtonManager::SetButtonOn()
{
    if (!buttonOff)
        return;
    buttonOff->SetActive(false);
    if (coll)
        coll->SetEnabled(true);
}

void ButtonManager::SetButtonOff()
{
    // Without a cover this is no video button, and its touch area stays as it is whatever the ads
    // do.
    if (!buttonOff)
        return;
    buttonOff->SetActive(true);
    if (coll)
        coll->SetEnabled(false);
}

void ButtonManager::On_TouchStart(Vec2 at)
{
    if (!isRateStarButton || !MenuController::instance || !MenuController::instance->settings.ratePopupManager)
        return;
    Gestures* gestures = gameObject().engine().GetSystem<Gestures>();
    TouchArea* touched = gestures ? gestures->Pick(at) : nullptr;
    if (touched && &touched->gameObject() == &gameObject())
        MenuController::instance->settings.ratePopupManager->SetRateStar(starNo);
}

void ButtonManager::On_SimpleTap(GameObject* touched)
{
    // The video screen has no touch area of its own, so the button under it would see the tap.
    if (touched != &gameObject() || AdMediationService::IsVideoOnScreen() || !MenuController::instance)
        return;
    // Comes before the press animation, so a button with no operation, such as a rate star, does
    // not move when tapped.
    if (!RunsAnOperation())
        return;
    if (buttonObject)
        StartRoutine(PressButton(buttonObject, waitTime, [this] { RunOperation(); }));
    else
        RunOperation();
}

void ButtonManager::RunOperation()
{
    // The menu is checked again because the press takes time and it may be gone by the time the
    // routine ends.
    if (MenuController::instance && operation)
        MenuController::instance->CallMethod(operation);
}

// The store a store button of this tag opens, if it is one.
static std::optional<ItemType> StoreOf(const std::string& tag)
{
    if (tag == "BallStoreButton")
        return ItemType::ball;
    if (tag == "FlipperStoreButton")
        return ItemType::flipper;
    if (tag == "BackgroundStoreButton")
        return ItemType::background;
    return std::nullopt;
}

void ButtonManager::SetButtonIndicator()
{
    // With no mark yet, one is made after another delay, but only for a store tag with something
    // affordable. HomeStoreButton and ChallengeButton get none that way, so theirs has to be set
    // beforehand.
    if (!buttonIndicator) {
        Invoke([this] { InstantiateButtonIndicator(); }, indicatorDelay);
        return;
    }
    buttonIndicator->SetActive(false);
    const std::string& tag = gameObject().tag;
    bool shown = false;
    if (std::optional<ItemType> store = StoreOf(tag))
        shown = Affordable(*store);
    else if (tag == "HomeStoreButton")
        shown = Affordable(ItemType::ball) || Affordable(ItemType::flipper) || Affordable(ItemType::background);
    else if (tag == "ChallengeButton" && GameController::instance && GameController::instance->currentLevel >= 10) {
        // One challenge is reached every ten levels: level 37 gives 3, so states 0 to 2 are looked
        // at. The cap keeps the index inside the list at high levels.
        int reached = std::min(GameController::instance->currentLevel / 10, Challenges::noOfChallenges);
        for (int i = 0; i < reached; ++i)
            if (Challenges::challengeOpenStates[i] == 0)
                shown = true;
    }
    if (shown)
        buttonIndicator->SetActive(true);
}

void ButtonManager::InstantiateButtonIndicator()
{
    std::optional<ItemType> store = StoreOf(gameObject().tag);
    if (!store || !buttonIndicatorTemplate || !Affordable(*store))
        return;
    // At the button's place, as its child.
    buttonIndicator = gameObject().engine().Instantiate(buttonIndicatorTemplate, "ButtonIndicator", &gameObject());
}
