/*
 * Deals the chest room once on start, puts the best reward's picture above the chests, and keeps
 * the key row in step with the stored key count. A key spent and keys gained both end in ShowKeys,
 * which chooses between the key icons, the video offer and the close button from the key count,
 * the opened chests and the two free-key flags. ActivateBestReward and ReportReward work from the
 * item chosen in Start, and do nothing for it when none was left to deal.
 */
#include "menus/ChestManager.h"

#include "core/StoredKeys.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "menus/ChestButton.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "platform/KeyValueStore.h"
#include "store/StoreItems.h"

#include <algorithm>
#include <cstddef>

using namespace MenuAnalytics;
using namespace MenuScene;

// The close button waits this long after the keys run out, so that the key
// video is offered first.
static constexpr float closeButtonDelay = 2;

void ChestManager::Start()
{
    if (MenuController::instance)
        MenuController::instance->ShowTotalGemCounter();
    deal.DetermineChestRewards();
    std::optional<ChestDeal::Item> best = deal.DetermineBestReward(Game().currentLevel);
    if (best) {
        bestRewardItemType = best->type;
        bestRewardItemNo = best->itemNo;
        bestRewardChosen = true;
    } else {
        // The menus open the room only while an item is left for it.
        Log::Warning("ChestManager: no chest item is left to give; its chest gives nothing");
    }
    // Both pictures of the chosen type get the item's image, but only the one above the chests is
    // switched on. The one inside the chest stays off until ActivateBestReward.
    for (ItemType type : StoreItems::itemTypes)
        for (bool preview : {true, false})
            if (SpriteRenderer* picture = Picture(type, preview)) {
                bool chosen = best && type == best->type;
                if (chosen)
                    picture->image = StoreItems::ImagePath(type, bestRewardItemNo);
                picture->gameObject().SetActive(chosen && preview);
            }
    SetShown(bestRewardFound, false);
    // Both start hidden because ShowKeys only turns them on, never off.
    SetShown(watchAdToGetKeysButton, false);
    SetShown(closePopupButton, false);
    ShowKeys();
}

SpriteRenderer* ChestManager::Picture(ItemType type, bool preview) const
{
    switch (type) {
    case ItemType::ball: return (preview ? popupBallImage : bestReward_ball).get();
    case ItemType::flipper: return (preview ? popupFlipperImage : bestReward_flipper).get();
    case ItemType::background: return (preview ? popupBackgroundImage : bestReward_background).get();
    }
    return nullptr;
}

void ChestManager::ShowKeys()
{
    int held = Game().noOfKeysCollected;
    // With 2 keys held, icons 0 and 1 show and icon 2 is hidden; more than three keys still light
    // just the three icons.
    for (std::size_t i = 0; i < keys.size(); ++i)
        SetShown(keys[i], static_cast<int>(i) < held);
    if (held > 0 && !AllChestsOpen()) {
        SetShown(remainingKeys, true);
        return;
    }
    // Keys left over when every chest is open stay for the next room.
    if (gotFreeKeysTwice || AllChestsOpen()) {
        // Nothing is left to offer here, so the close button comes at once instead of after the
        // delay.
        SetShown(closePopupButton, true);
        return;
    }
    SetShown(remainingKeys, false);
    SetShown(watchAdToGetKeysButton, true);
    Invoke([this] { ActivateClosePopupButton(); }, closeButtonDelay);
}

void ChestManager::UpdateKeys()
{
    GameController& game = Game();
    // The count stops at 0, so it can't go negative in the store. The opened chest must already be
    // in chestCounter, or ShowKeys would still offer a video after the ninth.
    game.noOfKeysCollected = std::max(game.noOfKeysCollected - 1, 0);
    KeyValueStore::Shared().SetInt(StoredKeys::noOfKeysCollected, game.noOfKeysCollected);
    KeyValueStore::Shared().Save();
    ShowKeys();
}

void ChestManager::ResetKeys()
{
    // The first video sets one flag and the second the other; after that an empty key row leads
    // straight to the close button.
    if (gotFreeKeys)
        gotFreeKeysTwice = true;
    else
        gotFreeKeys = true;
    SetShown(watchAdToGetKeysButton, false);
    SetShown(closePopupButton, false);
    ShowKeys();
}

void ChestManager::ActivateClosePopupButton()
{
    // A video may bring keys while ShowKeys' timer runs, and ResetKeys doesn't cancel it. A late
    // call then finds keys held and leaves the button hidden.
    if (Game().noOfKeysCollected == 0)
        SetShown(closePopupButton, true);
}

void ChestManager::ActivateBestReward()
{
    // Without this check the fields' defaults, ball number 0, would be unlocked.
    if (!bestRewardChosen)
        return;
    if (SpriteRenderer* picture = Picture(bestRewardItemType, false))
        picture->gameObject().SetActive(true);
    StoreItems::UnlockItem(bestRewardItemType, bestRewardItemNo);
}

std::string ChestManager::BestRewardName() const
{
    return StoreItems::GetItemName(bestRewardItemType, bestRewardItemNo);
}

void ChestManager::ReportReward(Rewards reward) const
{
    int level = Game().currentLevel;
    if (reward == Rewards::storeItem) {
        if (bestRewardChosen)
            Track("chest_reward_collected", level,
                  Params::New().Set("reward", BestRewardName()).Set("chest_number", chestCounter));
        return;
    }
    TrackGems(level, ChestDeal::GemsOf(reward), "chest");
}
