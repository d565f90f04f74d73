#pragma once

#include "core/GameTypes.h"

// The reward that the rewarded video on screen will grant when it is watched
// to the end. A request notes one; the video's result grants it or drops it,
// so a video never grants two rewards, nor one that an earlier video asked for.
enum class Reward {
    playDiamondLevel,
    reviveRegularMode,
    reviveEndlessMode,
    reviveChallengeMode,
    reviveDiamondMode,
    // Five more balls.
    reviveShootout,
    // The item that the unlock item popup offers.
    unlockItem,
    // A random locked item of the store page shown.
    unlockRandomItem,
    getFreeGems,
    // Three keys in the chest room.
    getFreeKeys,
    doubleGems,
    skipBossLevel,
    skipLevel,
    // The current challenge, played again.
    replayChallengeLevel,
};

struct PendingReward {
    Reward reward;
    // For unlockItem: the offered item; for unlockRandomItem: the store.
    ItemType itemType = ItemType::ball;
    int itemNo = 0;
    // For getFreeKeys: the room has given its first three keys already.
    bool secondFreeKeys = false;
};

// The attribution event sent while the video for this reward is on screen,
// or null for a reward that has none.
const char* AttributionEventFor(const PendingReward& pending, GameMode mode);
