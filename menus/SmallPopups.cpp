// MenuController's popups that open over whatever screen is shown and go
// back to it when they close.

#include "menus/MenuController.h"

#include "menus/MenuScene.h"

using namespace MenuScene;

void MenuController::OpenErrorPopup()
{
    Fade();
    SetShown(errorPopup, true);
}

void MenuController::CloseErrorPopup()
{
    Fade();
    SetShown(errorPopup, false);
}

void MenuController::GetFreeGems()
{
    Game().UpdateGemCount(RewardedVideos::freeGems);
    if (IsShown(errorPopup))
        CloseErrorPopup();
}

void MenuController::OpenRatePopup()
{
    // The end popup under it stays dead until the rate popup closes.
    if (IsShown(successPopup))
        DisableSuccessPopupButtons();
    else if (IsShown(failPopup))
        DisableFailPopupButtons();
    SetShown(ratePopup, true);
}

void MenuController::CloseRatePopup()
{
    if (IsShown(successPopup))
        EnableSuccessPopupButtons();
    else if (IsShown(failPopup))
        EnableFailPopupButtons();
    SetShown(ratePopup, false);
}
