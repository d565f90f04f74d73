#include "menus/HomeButtonsManager.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "engine/Time.h"
#include "engine/TouchArea.h"
#include "services/AdMediationService.h"

#include <string>

static constexpr float showSeconds = 0.6f;
static constexpr float hideSeconds = 0.5f;

namespace {

using H = HomeButtonsManager;

// A sliding button with its two places; the left column has one button.
struct Column {
    Ref<GameObject> H::*button;
    Vec3 H::*start;
    Vec3 H::*end;
    bool left;
};

const Column columns[] = {
    {&H::endlessModeButton, &H::endlessModeButton_startPosition, &H::endlessModeButton_EndPosition, true},
    {&H::storeButton, &H::storeButton_startPosition, &H::storeButton_EndPosition, false},
    {&H::missionsButton, &H::missionsButton_startPosition, &H::missionsButton_EndPosition, false},
    {&H::challengesButton, &H::challengesButton_startPosition, &H::challengesButton_EndPosition, false},
};

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {::Lerp(a.x, b.x, t), ::Lerp(a.y, b.y, t), ::Lerp(a.z, b.z, t)}; }

// How many button widths a button's centre sits in from the screen edge.
float EdgeInset(DeviceClass deviceType)
{
    switch (deviceType) {
    case DeviceClass::tallPhone: return 0.25f;
    case DeviceClass::tablet: return 0.5f;
    case DeviceClass::phone: break;
    }
    return 0.3f;
}

} // namespace

void HomeButtonsManager::OnEnable()
{
    // Read once: a video that becomes ready later does not bring it back
    // before the next load.
    if (diamondLevelButton)
        diamondLevelButton->SetActive(AdMediationService::Instance().isRewardedVideoAvailable());
}

void HomeButtonsManager::Start()
{
    SetBestScore();
    SetButtonPositions();
    StartRoutine(ShowButtons());
}

void HomeButtonsManager::SetBestScore()
{
    if (bestScoreText && GameController::instance)
        bestScoreText->text = std::to_string(GameController::instance->bestScore);
}

void HomeButtonsManager::SetButtonPositions()
{
    if (!GameController::instance || !buttonSprite)
        return;
    float halfWidth = GameController::instance->worldSize.x * 0.5f;
    float width = buttonSprite->size.x;
    float k = EdgeInset(GameController::instance->deviceType);
    for (const Column& column : columns) {
        GameObject* button = (this->*column.button).get();
        if (!button)
            continue;
        float inward = column.left ? 1.0f : -1.0f;
        Vec3 start = button->position();
        this->*column.start = start;
        this->*column.end = {-inward * (halfWidth - k * width), start.y, start.z};
        // The icon and label stay centred in the part of the button that shows.
        if (GameObject* content = button->Find("Content"))
            content->localPosition.x = inward * (0.5f - k) * width / 2;
    }
}

void HomeButtonsManager::PlaceButtons(bool fromStart, float factor)
{
    for (const Column& column : columns)
        if (GameObject* button = (this->*column.button).get()) {
            Vec3 start = this->*column.start;
            Vec3 end = this->*column.end;
            button->SetPosition(fromStart ? Lerp(start, end, factor) : Lerp(end, start, factor));
        }
}

Routine HomeButtonsManager::ShowButtons()
{
    for (float elapsed = 0;; co_await NextFrame{}) {
        elapsed += Time::deltaTime();
        if (elapsed >= showSeconds)
            break;
        PlaceButtons(true, elapsed / showSeconds);
    }
    PlaceButtons(true, 1);
}

void HomeButtonsManager::HideHomeButtons()
{
    StopAllRoutines();
    StartRoutine(HideButtons());
}

Routine HomeButtonsManager::HideButtons()
{
    if (diamondLevelButton)
        diamondLevelButton->SetActive(false);
    // The level has begun: a tap on a button on its way out would leave it.
    for (TouchArea* area : gameObject().GetComponentsInChildren<TouchArea>())
        area->SetEnabled(false);
    for (float elapsed = 0;; co_await NextFrame{}) {
        elapsed += Time::deltaTime();
        if (elapsed >= hideSeconds)
            break;
        PlaceButtons(false, elapsed / hideSeconds);
    }
    PlaceButtons(false, 1);
    gameObject().SetActive(false);
}
