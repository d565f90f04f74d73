// MenuController's popups that open over whatever screen is shown and go
// back to it when they close.

#include "menus/MenuController.h"

#include "menus/MenuScene.h"

using namespace MenuScene;

void MenuController::OpenErrorPopup()
{
    Fade();
    SetShown(settings.errorPopup, true);
}

void MenuController::CloseErrorPopup()
{
    Fade();
    SetShown(settings.errorPopup, false);
}

void MenuController::GetFreeGems()
{
    Game().UpdateGemCount(RewardedVideos::freeGems);
    if (IsShown(settings.errorPopup))
        CloseErrorPopup();
}

void MenuController::OpenRatePopup()
{
    // The end popup under it stays dead until the rate popup closes.
    if (IsShown(settings.successPopup))
        DisableSuccessPopupButtons();
    else if (IsShown(settings.failPopup))
        DisableFailPopupButtons();
    SetShown(settings.ratePopup, true);
}

void MenuController::CloseRatePopup()
{
    if (IsShown(settings.successPopup))
        EnableSuccessPopupButtons();
    else if (IsShown(settings.failPopup))
        EnableFailPopupButtons();
    SetShown(settings.ratePopup, false);
}
