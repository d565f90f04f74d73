// MenuController's popups between the end of a level and the next command:
// the board opens the first by name, and each popup's buttons lead on to the
// next until one of them names a game flow command.

#include "menus/MenuController.h"

#include "board/BoardController.h"
#include "core/StoredKeys.h"
#include "menus/ChestManager.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuScene.h"
#include "platform/KeyValueStore.h"
#include "progression/DailyMissions.h"
#include "store/ChestDeal.h"
#include "store/StoreItems.h"

using namespace MenuAnalytics;
using namespace MenuScene;

static std::string LevelType()
{
    return BoardController::instance ? BoardController::instance->state().levelType : std::string();
}

void MenuController::OpenSaveMePopup()
{
    if (Game().gameMode == GameMode::endless && Game().isSaved) {
        if (DailyMissions::CheckCompletedMissions())
            OpenMissionCompletedPopup();
        else
            OpenGameOverPopup();
        return;
    }
    KeyValueStore::Shared().SetInt(StoredKeys::bestScore, Game().bestScore);
    KeyValueStore::Shared().Save();
    SetShown(settings.saveMePopup, true);
    PlayPopupState("SaveMePopupAnimation");
}

void MenuController::OpenFailPopup()
{
    BoardController* board = BoardController::instance;
    Params levelType = Params::New().Set("level_type", LevelType());
    switch (Game().gameMode) {
    case GameMode::regular:
        // A boss level whose clock ran out; a lost ball comes through the save-me popup.
        if (board && board->state().bossLevel && !IsShown(settings.saveMePopup)) {
            OpenBossLevelFailPopup();
            return;
        }
        Track("second_chance_tryagain_tapped", Game().currentLevel, levelType);
        ContinuePlay();
        return;
    case GameMode::endless:
        SetShown(settings.saveMePopup, false);
        Track("second_chance_tryagain_tapped", 0, levelType);
        if (DailyMissions::CheckCompletedMissions())
            OpenMissionCompletedPopup();
        else if (StoreItems::ShowUnlockItemPopup())
            OpenUnlockItemPopup();
        else
            OpenGameOverPopup();
        return;
    case GameMode::challenge:
        MarkChallengeFailed();
        if (IsShown(settings.saveMePopup)) {
            bool shootout = board && board->state().shootout;
            Track(shootout ? "shootout_plus5balls_skipped" : "second_chance_tryagain_tapped", 0, levelType);
            SetShown(settings.saveMePopup, false);
        }
        Track("challenge_level_failed", Game().currentLevel, CurrentChallengeParameters());
        OpenChallengeLevelEndPopup();
        return;
    case GameMode::diamond:
        if (IsShown(settings.saveMePopup)) {
            Track("second_chance_tryagain_tapped", Game().currentLevel, levelType);
            SetShown(settings.saveMePopup, false);
        }
        if (board)
            board->EndDiamondLevel();
        return;
    }
}

void MenuController::OpenSuccessPopup()
{
    GameMode mode = Game().gameMode;
    // Three keys open the room while it has an item to give.
    if (mode == GameMode::regular && StoreItems::ShowChestPopup() && ChestDeal::HasBestReward(Game().currentLevel)) {
        Track("chest_room_shown", Game().currentLevel);
        OpenChestPopup();
        return;
    }
    if (mode != GameMode::challenge && mode != GameMode::diamond && StoreItems::ShowUnlockItemPopup()) {
        OpenUnlockItemPopup();
        return;
    }
    // A won challenge counts as an end popup that a store or the settings
    // hide and bring back.
    if (mode == GameMode::challenge)
        setSuccessPopupActive = true;
    OpenGameOverPopup();
}

void MenuController::OpenGameOverPopup()
{
    if (Game().firstGame)
        Game().ResetFirstGameFlag();
    std::string_view state;
    switch (Game().gameMode) {
    case GameMode::challenge: OpenChallengeLevelEndPopup(); return;
    case GameMode::endless:
        if (BoardController::instance)
            BoardController::instance->CalculateGemCount();
        Game().isSaved = false;
        SetShown(settings.failPopup, true);
        state = "FailPopupAnimation";
        break;
    case GameMode::regular:
        // The level counts as passed from here on, whatever the player taps
        // next; its gems and the next level were saved when it was won.
        Game().AdvanceLevel();
        SetShown(settings.successPopup, true);
        state = "SuccessPopupOpenAnimation";
        break;
    case GameMode::diamond: return;
    }
    Game().ShowRatePopup();
    PlayPopupState(state);
}

void MenuController::OpenMissionCompletedPopup()
{
    Fade();
    DisableSettingsButton();
    ShowMissionsScreen(true);
}

void MenuController::CloseMissionCompletedPopup()
{
    Fade();
    SetShown(settings.missionsPopup, false);
    if (Game().gameMode == GameMode::endless)
        OpenGameOverPopup();
    else
        OpenSuccessPopup();
}

void MenuController::CloseMissionsPopup() { LoadMainScene(); }

void MenuController::OpenUnlockItemPopup()
{
    DisableSettingsButton();
    // Built first: the offer shows its item's picture and message on it.
    BuildOnce(settings.unlockItemBuilder);
    // With nothing to offer the chain goes on as if the popup had been closed.
    if (!unlockItemOffer.DetermineUnlockItem()) {
        OpenGameOverPopup();
        return;
    }
    Fade();
    SetShown(settings.unlockItemPopup, true);
}

void MenuController::CloseUnlockItemPopup()
{
    // After the watched video "get_it_tapped" goes out instead.
    if (!videos.UnlockingItem()) {
        ItemType type = unlockItemOffer.itemToUnlock;
        Track("lose_it_tapped", Game().currentLevel, ItemName(type, unlockItemOffer.ItemToUnlockNo(type)));
    }
    SetShown(settings.unlockItemPopup, false);
    Fade();
    OpenGameOverPopup();
}

void MenuController::OpenChestPopup()
{
    DisableSettingsButton();
    Fade();
    BuildOnce(settings.chestRoomBuilder);
    SetShown(settings.chestPopup, true);
    PlayPopupState("ChestRoomOpenAnimation");
}

void MenuController::CloseChestPopup()
{
    // Which key video the player passed up, if one was still on offer.
    if (settings.chestManager && !settings.chestManager->gotFreeKeysTwice) {
        ChestManager& room = *settings.chestManager;
        Track(room.gotFreeKeys ? "second_get3key_skipped" : "first_get3key_skipped", Game().currentLevel,
              Params::New().Set("reward", room.BestRewardName()));
    }
    SetShown(settings.chestPopup, false);
    Fade();
    OpenGameOverPopup();
}

void MenuController::OpenBossLevelFailPopup()
{
    Fade();
    SetShown(settings.bossLevelFailPopup, true);
    PlayPopupState("BossLevelFailPopupAnimation");
}

void MenuController::OpenChallengeLevelEndPopup()
{
    Fade();
    SetShown(settings.challengeLevelEndPopup, true);
    PlayPopupState("ChallengeLevelEndPopupAnimation");
}

void MenuController::OpenDiamondLevelPopup()
{
    Track("diamond_level_completed", Game().currentLevel);
    Fade();
    SetShown(settings.diamondLevelPopup, true);
    PlayPopupState("DiamondLevelPopupAnimation");
}

void MenuController::OpenChallengeUnlockedPopup()
{
    int index = Game().currentLevel / 10;
    Track("challenge_reached", Game().currentLevel, ChallengeParameters(index - 1));
    Fade();
    PlayPopupState("ChallengeUnlockedPopupAnimation");
    SetShown(settings.successPopup, false);
    DisableSettingsButton();
    SetShown(settings.challengeUnlockedPopup, true);
}

void MenuController::CloseChallengeUnlockedPopup()
{
    Track("challenge_rejected", Game().currentLevel, ChallengeParameters(Game().currentLevel / 10 - 1));
    ContinuePlay();
}
