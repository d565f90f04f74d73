#pragma once

#include "core/GameTypes.h"
#include "engine/Event.h"
#include "menus/PendingReward.h"

#include <optional>

class MenuController;

// The rewarded videos the menus ask for: the reward noted for the video on
// screen, and what each of AdManager's three results does with it. Part of
// MenuController, which listens to the results while it is enabled; the
// rewards it grants go through the controller's own operations, so a reward
// starts a level or closes a popup exactly as the popup's button would.
// Nothing is pending when the scene starts, so a result that arrives after a
// scene load grants nothing.
class RewardedVideos {
public:
    // Free gems, with or without a video.
    static constexpr int freeGems = 50;
    // Keys for a video in the chest room.
    static constexpr int freeKeys = 3;
    // The "double gems" video multiplies the level's gems by this.
    static constexpr int doubleGemsFactor = 5;

    explicit RewardedVideos(MenuController& controller) : menu(controller) {}

    // The reward of the rewarded video being shown, if any.
    std::optional<PendingReward> pendingReward;
    // The player asked for the five-fold gems on this end-of-level popup;
    // never cleared within the scene.
    bool doubleGemsTapped = false;
    // The five-fold gems were paid on this end-of-level popup: the level's
    // gems are multiplied once, however often the video is asked for.
    bool doubleGemsGranted = false;

    void Listen();
    void StopListening();

    // Every reward but the revive waits for a video that is ready; the reward
    // then stays pending until the video's result grants or drops it.
    void ShowVideoFor(const PendingReward& reward);
    // The revive for the running mode, asked for even with no video ready:
    // the service then answers with a failure, which drops it.
    void ShowReviveVideo();
    void ShowDoubleGemsVideo();
    // Whether the watched video is unlocking the offered item right now.
    bool UnlockingItem() const;

    void ReceiveReward();
    void ResetRewardVariables();
    void SendEvent();

private:
    // A random locked item of the store's page shown.
    void UnlockRandomItem(ItemType type);
    // Hides the save-me popup and gives the board its second chance.
    void Revive();
    // The level's gems multiplied: the extra shares go to the balance.
    void GrantDoubleGems();
    // Three more keys in the chest room.
    void GrantFreeKeys();

    MenuController& menu;
    Subscription adSuccess;
    Subscription adFail;
    Subscription adShown;
};
