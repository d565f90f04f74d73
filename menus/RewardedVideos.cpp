/*
 * Carries a rewarded video from the button that asks for it to the reward it pays. A
 * MenuController operation builds a PendingReward, RewardedVideos notes it and asks AdManager for
 * the video, and AdManager's success, failure or shown signal later comes back to grant, drop or
 * report that note. The signals carry no arguments, so pendingReward is the one link between the
 * two halves and has to be set before the video is asked for. Grants then act on the shared game
 * state, the board, the stores and the end popups, any of which may be gone by then, so pointers
 * are looked up again at that time.
 */
#include "menus/RewardedVideos.h"

#include "board/BoardController.h"
#include "core/StoredKeys.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "menus/ChallengeEndPopupManager.h"
#include "menus/ChestManager.h"
#include "menus/GameEndPopupManager.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "menus/StoreManager.h"
#include "platform/KeyValueStore.h"
#include "services/AdManager.h"
#include "services/AdMediationService.h"
#include "services/AttributionService.h"
#include "store/StoreItems.h"

using namespace MenuAnalytics;
using namespace MenuScene;

static bool VideoReady() { return AdMediationService::Instance().isRewardedVideoAvailable(); }

static void ShowVideo()
{
    if (AdManager::instance)
        AdManager::instance->ShowAd();
    else
        Log::Warning("MenuController: no AdManager to show a video");
}

// The video operations by their names; each asks this class for its video.

void MenuController::WatchAdToRevive() { videos.ShowReviveVideo(); }

void MenuController::WatchAdToSkipLevel() { videos.ShowVideoFor({Reward::skipLevel}); }

void MenuController::WatchAdToPlayDiamondLevel() { videos.ShowVideoFor({Reward::playDiamondLevel}); }

void MenuController::WatchAdToUnlockItem()
{
    // Type and number are fixed at the tap; the grant reads them from the note and does not ask
    // the offer again.
    ItemType type = unlockItemOffer.itemToUnlock;
    videos.ShowVideoFor({Reward::unlockItem, type, unlockItemOffer.ItemToUnlockNo(type)});
}

void MenuController::WatchAdToUnlockRandomBallItem() { WatchAdToUnlockRandomItem(ItemType::ball); }

void MenuController::WatchAdToUnlockRandomFlipperItem() { WatchAdToUnlockRandomItem(ItemType::flipper); }

void MenuController::WatchAdToUnlockRandomBackgroundItem() { WatchAdToUnlockRandomItem(ItemType::background); }

void MenuController::WatchAdToUnlockRandomItem(ItemType type)
{
    StoreManager* store = StoreFor(type);
    if (!store)
        return;
    // Checked before the video, so that no video is watched for nothing.
    if (store->GetLockedItemsOnPage(store->pageNo).empty()) {
        Log::Info("MenuController: every item of page " + std::to_string(store->pageNo) + " of the " +
                  ItemTypeName(type) + " store is unlocked; no video asked for");
        return;
    }
    // Just the store type is noted and itemNo keeps its default 0: UnlockRandomItem picks the item
    // after the video has succeeded.
    videos.ShowVideoFor({Reward::unlockRandomItem, type});
}

void MenuController::WatchAdToGetGems() { videos.ShowVideoFor({Reward::getFreeGems}); }

void MenuController::WatchAdToDoubleGems() { videos.ShowDoubleGemsVideo(); }

void MenuController::WatchAdToGetKeys()
{
    PendingReward keys{Reward::getFreeKeys};
    // Read now because SendEvent passes the note to AttributionEventFor while the video is up,
    // before any keys are granted. Without a chest room it is false.
    keys.secondFreeKeys = settings.chestManager && settings.chestManager->gotFreeKeys;
    videos.ShowVideoFor(keys);
}

void MenuController::SkipBossLevel() { videos.ShowVideoFor({Reward::skipBossLevel}); }

void MenuController::WatchAdToReplayChallenge() { videos.ShowVideoFor({Reward::replayChallengeLevel}); }

void MenuController::ReceiveReward() { videos.ReceiveReward(); }

void MenuController::ResetRewardVariables() { videos.ResetRewardVariables(); }

void MenuController::SendEvent() { videos.SendEvent(); }

void RewardedVideos::Listen()
{
    // The callbacks hold a bare `this`, so these subscriptions must not outlive the object;
    // StopListening ends them.
    adSuccess = AdManager::OnAdSuccess.Subscribe([this] { ReceiveReward(); });
    adFail = AdManager::OnAdFail.Subscribe([this] { ResetRewardVariables(); });
    adShown = AdManager::OnAdShown.Subscribe([this] { SendEvent(); });
}

void RewardedVideos::StopListening()
{
    adSuccess.Reset();
    adFail.Reset();
    adShown.Reset();
}

void RewardedVideos::ShowVideoFor(const PendingReward& reward)
{
    // With no video ready nothing is noted, and an earlier note is left as it was.
    if (!VideoReady())
        return;
    // Noted before the video is asked for, so a signal raised during that call already finds it. A
    // newer request replaces an older note.
    pendingReward = reward;
    ShowVideo();
}

void RewardedVideos::ShowReviveVideo()
{
    bool shootout = BoardController::instance && BoardController::instance->state().shootout;
    // Each mode has its own reward although all of them end in Revive(): the endless one also sets
    // isSaved, and the attribution event is chosen from the noted reward. The shootout flag counts
    // in challenge mode alone, and is false without a board.
    switch (Game().gameMode) {
    case GameMode::regular: pendingReward = PendingReward{Reward::reviveRegularMode}; break;
    case GameMode::endless: pendingReward = PendingReward{Reward::reviveEndlessMode}; break;
    case GameMode::challenge:
        pendingReward = PendingReward{shootout ? Reward::reviveShootout : Reward::reviveChallengeMode};
        break;
    case GameMode::diamond: pendingReward = PendingReward{Reward::reviveDiamondMode}; break;
    }
    ShowVideo();
}

void RewardedVideos::ShowDoubleGemsVideo()
{
    // One level's gems are multiplied once.
    if (doubleGemsGranted)
        return;
    // Records the tap, not the payment: it is set before the video runs and stays set if the video
    // fails. doubleGemsGranted is what blocks a second payment.
    if (VideoReady())
        doubleGemsTapped = true;
    ShowVideoFor({Reward::doubleGems});
}

// Answers from the note alone, so it is true from the request on, until the note is cleared or
// replaced.
bool RewardedVideos::UnlockingItem() const { return pendingReward && pendingReward->reward == Reward::unlockItem; }

void RewardedVideos::ReceiveReward()
{
    // A second success for the same video ends here, as the first one has used up the note.
    if (!pendingReward)
        return;
    // A copy, because the reset below destroys the noted value while the switch still needs its
    // type and number.
    PendingReward granted = *pendingReward;
    // An item unlock stays pending while its popup closes, so closing sends no "lose_it_tapped".
    if (granted.reward != Reward::unlockItem)
        pendingReward.reset();
    switch (granted.reward) {
    case Reward::playDiamondLevel: menu.PlayDiamondLevel(); break;
    case Reward::reviveEndlessMode:
        // An endless run is revived at most once.
        Game().isSaved = true;
        Revive();
        break;
    case Reward::reviveRegularMode:
    case Reward::reviveChallengeMode:
    case Reward::reviveDiamondMode:
    case Reward::reviveShootout: Revive(); break;
    case Reward::unlockItem:
        Track("get_it_tapped", Game().currentLevel, ItemName(granted.itemType, granted.itemNo));
        menu.CloseUnlockItemPopup();
        // The reset above skipped this reward, so it is cleared here, once CloseUnlockItemPopup
        // has returned.
        pendingReward.reset();
        StoreItems::UnlockItem(granted.itemType, granted.itemNo);
        break;
    case Reward::unlockRandomItem: UnlockRandomItem(granted.itemType); break;
    case Reward::getFreeGems:
        // The gems are paid once, whichever screen asked; the checks below decide which events are
        // sent and which screen is refreshed or closed.
        Game().UpdateGemCount(freeGems);
        for (ItemType type : StoreItems::itemTypes)
            if (StoreManager* store = menu.StoreFor(type); store && store->gameObject().activeInHierarchy()) {
                TrackGems(0, freeGems, std::string(StoreEventPrefix(type)) + "_store_get50_button");
                Track(std::string(StoreEventPrefix(type)) + "_store_plus50gem_tapped", 0);
                store->SetTabIndicators();
            }
        if (IsShown(menu.settings.errorPopup)) {
            TrackGems(Game().currentLevel, freeGems, "challenge_reached_plus50gem");
            Track("challenge_reached_plus50gem_tapped", Game().currentLevel);
            menu.CloseErrorPopup();
        }
        break;
    case Reward::getFreeKeys: GrantFreeKeys(); break;
    case Reward::replayChallengeLevel:
        Track("retry_challenge_rw_tapped", Game().currentLevel, CurrentChallengeParameters());
        menu.PlayChallengeLevel();
        break;
    case Reward::doubleGems: GrantDoubleGems(); break;
    case Reward::skipBossLevel:
        // Tracked first, so the event carries the level as it stood before AdvanceLevel.
        Track("boss_level_skip_tapped", Game().currentLevel);
        Game().AdvanceLevel();
        menu.RestartGame();
        break;
    case Reward::skipLevel:
        // The board plays on under the video: a level lost or won meanwhile
        // has its popup up already, and is not won a second time.
        if (BoardController::instance && BoardController::instance->state().gameInProgress &&
            Game().gameMode == GameMode::regular) {
            Track("level_skip_tapped", Game().currentLevel);
            BoardController::instance->SkipLevel();
        }
        break;
    }
}

void RewardedVideos::UnlockRandomItem(ItemType type)
{
    StoreManager* store = menu.StoreFor(type);
    // A missing store and a page with nothing left both give an empty result, so one check covers
    // them and `store` can be used freely after it.
    std::optional<int> item = store ? store->SelectRandomItemOnPage() : std::nullopt;
    // The page was checked before the video; a scene load or the last item bought meanwhile leaves nothing.
    if (!item) {
        Log::Warning("MenuController: no locked item left on the store page for the finished video");
        return;
    }
    store->UnlockNewItem(*item);
    Track(std::string(StoreEventPrefix(type)) + "_store_rw_unlock_random_tapped", 0);
}

void RewardedVideos::Revive()
{
    SetShown(menu.settings.saveMePopup, false);
    if (BoardController::instance)
        BoardController::instance->Revive();
}

void RewardedVideos::GrantDoubleGems()
{
    BoardController* board = BoardController::instance;
    // Checked again at payment, since ShowDoubleGemsVideo checked at the tap. Without a board the
    // flag stays unset, as nothing was paid.
    if (!board || doubleGemsGranted)
        return;
    doubleGemsGranted = true;
    // A challenge pays no gems by the basket but a reward on its first win:
    // that is what its end popup multiplies.
    ChallengeEndPopupManager* challengeEnd =
        Game().gameMode == GameMode::challenge && IsShown(menu.settings.challengeLevelEndPopup)
            ? menu.settings.challengeLevelEndManager.get()
            : nullptr;
    // Just the extra share is returned and added, as the plain gems are accounted for elsewhere.
    int extra =
        challengeEnd ? challengeEnd->MultiplyReward(doubleGemsFactor) : board->MultiplyLevelGems(doubleGemsFactor);
    // The counter stays where it is until the extra gems have flown in.
    int shown = menu.gemCounterShown();
    // With the counter at 200 and 40 extra gems, the balance grows by 40 while the next line puts
    // 200 back on the counter. `shown` therefore has to be read before this call.
    Game().UpdateGemCount(extra);
    menu.UpdateGemCountText(shown);
    switch (Game().gameMode) {
    case GameMode::challenge:
        TrackGems(0, extra, "daily_challenge_claimx5");
        Track("daily_challenge_claimx5_tapped", 0);
        break;
    case GameMode::endless:
        TrackGems(0, extra, "endless_claimx5");
        Track("endless_claimx5_tapped", 0);
        break;
    case GameMode::regular:
        // The win has already moved the counter on to the next level.
        TrackGems(Game().currentLevel - 1, extra, "level_completed_claimx5");
        // After winning level 7 currentLevel is 8, and both events report 7.
        Track("level_completed_claimx5_tapped", Game().currentLevel - 1);
        break;
    // Multiplied gems of a diamond level are paid like the others but send no event.
    case GameMode::diamond: break;
    }
    // The success popup is preferred over the fail popup; with neither shown the result is null.
    GameEndPopupManager* popup = IsShown(menu.settings.successPopup) ? menu.settings.successPopupManager.get()
                                 : IsShown(menu.settings.failPopup)  ? menu.settings.failPopupManager.get()
                                                                     : nullptr;
    if (challengeEnd) {
        challengeEnd->FlyInMultipliedReward();
    } else if (popup) {
        popup->TransferGems();
        popup->DisableDoubleGemsButton();
    } else {
        // No popup is there to fly the gems in, so the counter held back above is set straight to
        // the balance.
        menu.UpdateGemCountText(Game().totalGemCount);
    }
}

void RewardedVideos::GrantFreeKeys()
{
    GameController& game = Game();
    // At the top of the integer range the sum stays at the maximum instead of overflowing.
    game.noOfKeysCollected = SaturatingAdd(game.noOfKeysCollected, freeKeys);
    KeyValueStore::Shared().SetInt(StoredKeys::noOfKeysCollected, game.noOfKeysCollected);
    // Saved before the chest room is looked up, so the keys are kept even when the room is gone.
    KeyValueStore::Shared().Save();
    ChestManager* room = menu.settings.chestManager.get();
    if (!room)
        return;
    room->ResetKeys();
    Track(room->gotFreeKeysTwice ? "second_get3key_tapped" : "first_get3key_tapped", game.currentLevel,
          Params::New().Set("reward", room->BestRewardName()));
}

// Drops the note alone; doubleGemsTapped and doubleGemsGranted keep their values.
void RewardedVideos::ResetRewardVariables() { pendingReward.reset(); }

void RewardedVideos::SendEvent()
{
    // The note is read but not cleared here, because the video's result is still to come and needs
    // it.
    if (!pendingReward)
        return;
    if (const char* event = AttributionEventFor(*pendingReward, Game().gameMode))
        AttributionService::TrackEvent(event);
}
