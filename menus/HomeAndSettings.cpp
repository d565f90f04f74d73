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
    for (const Ref<GameObject>& button : homeButtons)
        SetShown(button, false);
    if (BoardController* board = BoardController::instance) {
        if (!board->state().balls.empty())
            SetShown(board->state().balls[0], false);
        board->SetEnabled(false);
    }
}

void MenuController::EnableHomeButtons()
{
    for (const Ref<GameObject>& button : homeButtons)
        SetShown(button, true);
    if (BoardController::instance)
        BoardController::instance->SetEnabled(true);
}

void MenuController::HideHomeButtons()
{
    if (homeButtonsManager && homeButtonsManager->isActiveAndEnabled())
        homeButtonsManager->HideHomeButtons();
}

void MenuController::OpenInvisiblePopup()
{
    if (!IsShown(home))
        return;
    DisableHomeButtons();
    Fade();
    SetShown(invisiblePopup, true);
}

void MenuController::RateGame()
{
    if (ratePopupManager)
        ratePopupManager->RateGame();
    CloseRatePopup();
}

void MenuController::SetAsideWhatIsUnder(float homeButtonsDelay)
{
    if (IsShown(home)) {
        if (homeButtonsDelay > 0)
            Invoke([this] { DisableHomeButtons(); }, homeButtonsDelay);
        else
            DisableHomeButtons();
    } else if (IsShown(successPopup)) {
        SetShown(successPopup, false);
        setSuccessPopupActive = true;
    } else if (IsShown(failPopup)) {
        SetShown(failPopup, false);
        setFailPopupActive = true;
    }
    Fade();
    DisableSettingsButton();
}

void MenuController::OpenSettingsPopup()
{
    SetAsideWhatIsUnder(0);
    SetShown(settingsMenuPopup, true);
}

bool MenuController::BackToWhatWasUnder()
{
    if (IsShown(home)) {
        LoadMainScene();
        return false;
    }
    if (setSuccessPopupActive) {
        setSuccessPopupActive = false;
        SetShown(successPopup, true);
    } else if (setFailPopupActive) {
        setFailPopupActive = false;
        SetShown(failPopup, true);
    }
    Fade();
    return true;
}

void MenuController::CloseSettingsPopup()
{
    if (!BackToWhatWasUnder())
        return;
    EnableSettingsButton();
    SetShown(settingsMenuPopup, false);
}

void MenuController::ToggleSoundEffects()
{
    if (settingsMenuManager)
        settingsMenuManager->ToggleSoundEffects();
}

void MenuController::ToggleHapticFeedBack()
{
    if (settingsMenuManager)
        settingsMenuManager->ToggleHapticFeedback();
}
