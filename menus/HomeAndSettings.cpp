// MenuController's home screen, settings and rating operations: the home
// buttons themselves are HomeButtonsManager's, the switches
// SettingsMenuManager's and the stars RateManager's.

#include "menus/MenuController.h"

#include "board/BoardController.h"
#include "menus/HomeButtonsManager.h"
#include "menus/MenuScene.h"
#include "menus/RateManager.h"
#include "services/SettingsMenuManager.h"

using namespace MenuScene;

void MenuController::DisableHomeButtons()
{
    for (const Ref<GameObject>& button : settings.homeButtons)
        SetShown(button, false);
    if (BoardController* board = BoardController::instance) {
        // The list may be empty, so it is tested before its first ball is taken.
        if (!board->state().balls.empty())
            SetShown(board->state().balls[0], false);
        board->SetEnabled(false);
    }
}

void MenuController::EnableHomeButtons()
{
    for (const Ref<GameObject>& button : settings.homeButtons)
        SetShown(button, true);
    if (BoardController::instance)
        BoardController::instance->SetEnabled(true);
}

void MenuController::HideHomeButtons()
{
    // The group switches itself off once it has slid out, so later calls do nothing.
    if (settings.homeButtonsManager && settings.homeButtonsManager->isActiveAndEnabled())
        settings.homeButtonsManager->HideHomeButtons();
}

void MenuController::OpenInvisiblePopup()
{
    if (!IsShown(settings.home))
        return;
    DisableHomeButtons();
    Fade();
    SetShown(settings.invisiblePopup, true);
}

void MenuController::RateGame()
{
    if (settings.ratePopupManager)
        settings.ratePopupManager->RateGame();
    CloseRatePopup();
}

// Sets aside one thing at most, the home screen before the success popup before the fail popup. A
// hidden popup is remembered in its flag for BackToWhatWasUnder; the delay applies to the home
// buttons alone.
void MenuController::SetAsideWhatIsUnder(float homeButtonsDelay)
{
    if (IsShown(settings.home)) {
        if (homeButtonsDelay > 0)
            Invoke([this] { DisableHomeButtons(); }, homeButtonsDelay);
        else
            DisableHomeButtons();
    } else if (IsShown(settings.successPopup)) {
        SetShown(settings.successPopup, false);
        setSuccessPopupActive = true;
    } else if (IsShown(settings.failPopup)) {
        SetShown(settings.failPopup, false);
        setFailPopupActive = true;
    }
    Fade();
    DisableSettingsButton();
}

void MenuController::OpenSettingsPopup()
{
    SetAsideWhatIsUnder(0);
    SetShown(settings.settingsMenuPopup, true);
}

// Undoes SetAsideWhatIsUnder. Over the home screen it loads the scene again instead of showing the
// buttons, and returns false so that the caller leaves the outgoing scene alone.
bool MenuController::BackToWhatWasUnder()
{
    if (IsShown(settings.home)) {
        LoadMainScene();
        return false;
    }
    if (setSuccessPopupActive) {
        // Cleared as it is used, or the next popup to close would bring this one back too.
        setSuccessPopupActive = false;
        SetShown(settings.successPopup, true);
    } else if (setFailPopupActive) {
        setFailPopupActive = false;
        SetShown(settings.failPopup, true);
    }
    Fade();
    return true;
}

void MenuController::CloseSettingsPopup()
{
    // False means the scene is being loaded anew, so there is no popup to hide or button to
    // restore here.
    if (!BackToWhatWasUnder())
        return;
    EnableSettingsButton();
    SetShown(settings.settingsMenuPopup, false);
}

void MenuController::ToggleSoundEffects()
{
    if (settings.settingsMenuManager)
        settings.settingsMenuManager->ToggleSoundEffects();
}

void MenuController::ToggleHapticFeedBack()
{
    if (settings.settingsMenuManager)
        settings.settingsMenuManager->ToggleHapticFeedback();
}
