// MenuController's way into the challenges and the daily missions from the
// home screen, and what the board tells the challenge end popup. Both
// screens go back by loading the scene again, which rebuilds the home screen.

#include "menus/MenuController.h"

#include "menus/ChallengeEndPopupManager.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuScene.h"

using namespace MenuAnalytics;
using namespace MenuScene;

void MenuController::OpenMissionsPopup()
{
    DisableHomeButtons();
    DisableSettingsButton();
    Fade();
    ShowMissionsScreen(false);
    Track("daily_missions_tapped", 0);
}

void MenuController::ShowMissionsScreen(bool afterALevel)
{
    SetShown(settings.missionPopupBackButton, !afterALevel);
    SetShown(settings.missionPopupContinueButton, afterALevel);
    SetShown(settings.missionsTitle, !afterALevel);
    SetShown(settings.missionCompletedTitle, afterALevel);
    SetShown(settings.missionsPopup, true);
}

void MenuController::OpenChallengesPopup()
{
    DisableHomeButtons();
    DisableSettingsButton();
    Fade();
    BuildOnce(settings.challengesBuilder);
    SetShown(settings.challengesPopup, true);
    Track("challenge_menu_button_tapped", Game().currentLevel);
}

void MenuController::CloseChallengesPopup() { LoadMainScene(); }

void MenuController::MarkChallengeFailed()
{
    if (settings.challengeLevelEndManager)
        settings.challengeLevelEndManager->failedChallenge = true;
}

void MenuController::MarkChallengeFirstSuccess()
{
    if (settings.challengeLevelEndManager)
        settings.challengeLevelEndManager->firstSuccess = true;
}
