#pragma once

#include "core/GameTypes.h"

#include <optional>
#include <vector>

// What the nine chests of one chest room hold: each of the nine rewards once,
// in an order drawn from the store's stream, and the locked chest item that
// the storeItem chest gives. Drawn when the room first shows and kept for that
// room only; a room opened again after a scene load is dealt afresh.
class ChestDeal {
public:
    static constexpr int noOfChests = 9;
    // Backgrounds are not offered before this level.
    static constexpr int firstBackgroundLevel = 26;

    struct Item {
        ItemType type;
        int itemNo;
    };

    // Index = chest number.
    std::vector<Rewards> chestRewards;
    // The last index drawn.
    int randIndex = 0;

    // Appends the nine rewards in a uniformly random order.
    void DetermineChestRewards();
    // A locked chest item: first its type among those with one left (no
    // background below firstBackgroundLevel), then the item. None when no
    // type has one; the room is opened only while one is left.
    std::optional<Item> DetermineBestReward(int currentLevel);

    // Whether a chest item can be the best reward at this level: the room is
    // opened only then (below firstBackgroundLevel a locked background alone
    // leaves nothing to find).
    static bool HasBestReward(int currentLevel);

    // The gems a reward gives; 0 for the item.
    static int GemsOf(Rewards reward);
    // "storeItem", "threeGems", ... as the report names them.
    static const char* NameOf(Rewards reward);
};
