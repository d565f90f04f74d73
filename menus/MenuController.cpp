#include "menus/MenuController.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "engine/Report.h"
#include "engine/TouchArea.h"
#include "menus/MenuScene.h"
#include "menus/Screens.h"

using namespace MenuScene;

// Every call by name, from a button's tap or from the board, runs this much later.
static constexpr float callMethodDelay = 0.1f;

const MenuController::Operations MenuController::controllerOperations{
    {"DisableSettingsButton", &MenuController::DisableSettingsButton},
    {"EnableSettingsButton", &MenuController::EnableSettingsButton},
    {"DisableSuccessPopupButtons", &MenuController::DisableSuccessPopupButtons},
    {"EnableSuccessPopupButtons", &MenuController::EnableSuccessPopupButtons},
    {"DisableFailPopupButtons", &MenuController::DisableFailPopupButtons},
    {"EnableFailPopupButtons", &MenuController::EnableFailPopupButtons},
    {"ShowTotalGemCounter", &MenuController::ShowTotalGemCounter},
    {"HideTotalGemCounter", &MenuController::HideTotalGemCounter},
};

void MenuController::Awake()
{
    // A duplicate is destroyed, so it is never enabled and never listens to the videos.
    if (!ClaimInstance(instance, *this))
        return;
    BoardHandOff::instance = this;
    // Read at exit from whichever controller the last load made.
    Report::Register("MenuController", [](nlohmann::json& fields) {
        fields["screens"] = instance ? ShownScreens(*instance) : std::vector<std::string>();
        fields["buttons"] = Engine::Exists() ? ShownButtons(Engine::Current()) : nlohmann::json::array();
        fields["missions"] = TodaysMissions();
        if (instance)
            fields["gemCounterShown"] = instance->gemCounterShown;
    });
}

void MenuController::OnEnable() { videos.Listen(); }

void MenuController::OnDisable() { videos.StopListening(); }

void MenuController::OnDestroy()
{
    videos.StopListening();
    if (BoardHandOff::instance == this)
        BoardHandOff::instance = nullptr;
    ReleaseInstance(instance, *this);
}

void MenuController::Start()
{
    // On a tall screen the top row keeps clear of the notch. Elsewhere there
    // is no band above the board's arch, and the gem counter's pill moves up
    // into the corner the arch leaves free.
    bool tall = Game().deviceType == DeviceClass::tallPhone;
    float y = tall ? 5.9f : 5.15f;
    if (settingsMenuButton)
        settingsMenuButton->SetPosition({-2.65f, y, -2});
    if (totalGemCounter) {
        totalGemCounter->localPosition = {2.74f, y, -5};
        if (GameObject* content = totalGemCounter->Find("Content"))
            content->localPosition = tall ? Vec3{} : Vec3{0.205f, 0.32f, 0};
    }
    UpdateGemCountText(Game().totalGemCount);
    Fade();
    if (!Game().startGame)
        SetShown(home, true);
}

void MenuController::CallMethod(const std::string& methodName) { Invoke(methodName, callMethodDelay); }

void MenuController::CallMenu(std::string_view operation) { CallMethod(std::string(operation)); }

void MenuController::PlayTaskPopup() { PlayPopupState("ChallengePopupAppearAnimation"); }

bool MenuController::CallOperation(std::string_view name)
{
    for (const Operations* operations :
         {&controllerOperations, &gameFlowOperations, &endOfLevelPopupOperations, &smallPopupOperations,
          &videoOperations, &homeAndSettingsOperations, &progressionScreenOperations})
        if (CallFromTable(*this, *operations, name))
            return true;
    return false;
}

// Shared popup operations.

void MenuController::DisableSettingsButton() { SetShown(settingsMenuButton, false); }

void MenuController::EnableSettingsButton() { SetShown(settingsMenuButton, true); }

static void EnableButtons(const std::vector<Ref<TouchArea>>& buttons, bool enabled)
{
    for (const Ref<TouchArea>& button : buttons)
        if (button)
            button->SetEnabled(enabled);
}

void MenuController::DisableSuccessPopupButtons() { EnableButtons(successPopupButtons, false); }

void MenuController::EnableSuccessPopupButtons() { EnableButtons(successPopupButtons, true); }

void MenuController::DisableFailPopupButtons() { EnableButtons(failPopupButtons, false); }

void MenuController::EnableFailPopupButtons() { EnableButtons(failPopupButtons, true); }

void MenuController::ShowTotalGemCounter() { SetShown(totalGemCounter, true); }

void MenuController::HideTotalGemCounter() { SetShown(totalGemCounter, false); }

void MenuController::UpdateGemCountText(int gemAmount)
{
    gemCounterShown = gemAmount;
    if (totalGemCountText)
        totalGemCountText->text = std::to_string(gemAmount);
}

void MenuController::PlayPopupState(std::string_view state)
{
    if (popupAnimator)
        popupAnimator->Play(state);
}
