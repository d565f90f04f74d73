/*
 * Runs the end popup from its opening numbers to the final balance. OnEnable sets the counter back
 * by the level's gems the first time, Start fills in the texts and schedules ShowButtons, and that
 * schedules TransferGems. The flight only changes what is displayed, since totalGemCount already
 * holds the result, and AfterTransfer settles the display on it.
 */
#include "menus/GameEndPopupManager.h"

#include "board/BoardController.h"
#include "engine/Animator.h"
#include "engine/Renderable.h"
#include "menus/ButtonManager.h"
#include "menus/GemFlight.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "services/TextLocalizerUI.h"

#include <string>

using namespace MenuScene;

namespace {

int LevelGems() { return BoardController::instance ? BoardController::instance->state().currentGemCount : 0; }

void ShowNumber(const Ref<TextField>& field, int number)
{
    if (field)
        field->text = std::to_string(number);
}

} // namespace

void GameEndPopupManager::OnEnable()
{
    MenuController* menu = MenuController::instance;
    // Only the first showing holds the gems back: with a balance of 120 and 20 gems from the
    // level, the counter opens on 100. Later showings go straight to 120.
    if (!shownBefore) {
        shownBefore = true;
        ShowNumber(currentGemCountText, LevelGems());
        // The level's gems are in the balance already; they show as they land.
        if (menu)
            menu->UpdateGemCountText(Game().totalGemCount - LevelGems());
        return;
    }
    UpdateGemCount();
    if (successPopup_levelNo && successPopup_levelNo->isActiveAndEnabled())
        successPopup_levelNo->UpdateTextField({std::to_string(Game().currentLevel - 1)});
}

void GameEndPopupManager::Start()
{
    if (MenuController* menu = MenuController::instance)
        menu->ShowTotalGemCounter();
    BoardController* board = BoardController::instance;
    if (Game().gameMode == GameMode::endless) {
        if (Game().deviceType == DeviceClass::tallPhone)
            SetTopShadowPosition();
        ShowNumber(failPopup_score, board ? board->state().score : 0);
        ShowNumber(failPopup_bestScore, Game().bestScore);
    } else if (Game().gameMode == GameMode::regular) {
        bool boss = board && board->state().bossLevel;
        SetShown(successPopupBossLevelText, boss);
        SetShown(successPopupLevelText, !boss);
        // The win has already moved the counter on to the next level.
        if (successPopup_levelNo)
            successPopup_levelNo->UpdateTextField({std::to_string(Game().currentLevel - 1)});
    }
    // Remembered before any flight, so that a repeated flight also starts from the pile and not
    // from wherever the first gem has got to.
    if (gemFlight && !gemFlight->gems.empty() && gemFlight->gems.front())
        gemStartPosition = gemFlight->gems.front()->position();
    Invoke([this] { ShowButtons(); }, buttonsDelay);
}

void GameEndPopupManager::ShowButtons()
{
    if (popupAnimator)
        popupAnimator->Play("SecondPartAnimation");
    // Skipped when TransferGems has already been called, since the flag is set as a transfer
    // begins and not when the gems land.
    if (!transferred)
        Invoke([this] { TransferGems(); }, transferDelay);
    if (MenuController* menu = MenuController::instance)
        menu->EnableSettingsButton();
}

void GameEndPopupManager::TransferGems()
{
    transferred = true;
    UpdateCurrentGemCount();
    MenuController* menu = MenuController::instance;
    // With nothing to fly, the last step still runs, so the store buttons get their marks and the
    // counter its final number.
    if (!gemFlight || !menu) {
        AfterTransfer();
        return;
    }
    // Starting from the number shown makes a second call fly just the difference: with the counter
    // on 120 and the balance raised to 200, it counts up the 80 between.
    gemFlight->Fly(gemStartPosition, menu->gemCounterShown(), Game().totalGemCount, [this] { AfterTransfer(); });
}

void GameEndPopupManager::AfterTransfer()
{
    for (const Ref<ButtonManager>& store : {ballStoreButton, flipperStoreButton, backgroundStoreButton})
        if (store)
            store->SetButtonIndicator();
    UpdateGemCount();
}

void GameEndPopupManager::UpdateGemCount()
{
    UpdateCurrentGemCount();
    if (MenuController* menu = MenuController::instance)
        menu->UpdateGemCountText(Game().totalGemCount);
}

void GameEndPopupManager::UpdateCurrentGemCount() { ShowNumber(currentGemCountText, LevelGems()); }

void GameEndPopupManager::DisableDoubleGemsButton() { SetShown(doubleGemButton, false); }

void GameEndPopupManager::SetTopShadowPosition()
{
    if (!topShadowTransform || !topShadowSprite)
        return;
    Vec3 at = topShadowTransform->position();
    // Puts the band's top side on the screen's top edge, with y = 0 as the middle of the screen:
    // for a world height of 20 and a band 4 high, 10 - 2 = 8. x and z stay as they are.
    at.y = Game().worldSize.y * 0.5f - topShadowSprite->size.y * 0.5f;
    topShadowTransform->SetPosition(at);
}
