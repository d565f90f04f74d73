/*
 * Deals the nine rewards over the chests and picks the item that one of them gives. Gem counts and
 * names come from one fixed table, while the item pick asks StoreItems what is still locked at
 * that moment. Both kinds of draw use the store's random stream and leave their last index in
 * randIndex.
 */
#include "store/ChestDeal.h"

#include "core/RandomStreams.h"
#include "store/StoreItems.h"

#include <array>

namespace {

struct RewardEntry {
    const char* name;
    int gems;
};

// In the order of Rewards.
constexpr std::array<RewardEntry, ChestDeal::noOfChests> rewardTable{{
    {"storeItem", 0},
    {"threeGems", 3},
    {"fourGems", 4},
    {"fiveGems", 5},
    {"sixGems", 6},
    {"sevenGems", 7},
    {"eightGems", 8},
    {"tenGems", 10},
    {"fifteenGems", 15},
}};

// A value outside the table falls back to row 0, which gives no gems; a negative one turns into a
// huge unsigned index and ends there too.
const RewardEntry& Entry(Rewards reward)
{
    auto index = static_cast<std::size_t>(reward);
    return rewardTable[index < rewardTable.size() ? index : 0];
}

// The item types that still have a locked chest item the room may give.
std::vector<ItemType> CandidateTypes(int currentLevel)
{
    std::vector<ItemType> candidates;
    for (ItemType type : StoreItems::itemTypes) {
        if (type == ItemType::background && currentLevel < ChestDeal::firstBackgroundLevel)
            continue;
        if (!StoreItems::GetLockedItemsByUnlockType(type, UnlockType::byChest).empty())
            candidates.push_back(type);
    }
    return candidates;
}

} // namespace

void ChestDeal::DetermineChestRewards()
{
    std::vector<int> availableRewards;
    for (int reward = 0; reward < noOfChests; ++reward)
        availableRewards.push_back(reward);
    // Draws without putting back: if the first index is 4, reward 4 leaves the list and index 4
    // then stands for reward 5.
    while (!availableRewards.empty()) {
        randIndex = RandomStreams::store.RangeInclusive(0, static_cast<int>(availableRewards.size()) - 1);
        chestRewards.push_back(static_cast<Rewards>(availableRewards[randIndex]));
        availableRewards.erase(availableRewards.begin() + randIndex);
    }
}

std::optional<ChestDeal::Item> ChestDeal::DetermineBestReward(int currentLevel)
{
    std::vector<ItemType> candidates = CandidateTypes(currentLevel);
    if (candidates.empty())
        return std::nullopt;
    // The type has to be drawn before SelectRandomChestItem, which re-seeds this same stream. A
    // type with one item left is as likely as one with nine.
    randIndex = RandomStreams::store.RangeInclusive(0, static_cast<int>(candidates.size()) - 1);
    ItemType type = candidates[randIndex];
    std::optional<int> itemNo = StoreItems::SelectRandomChestItem(type);
    if (!itemNo)
        return std::nullopt;
    return Item{type, *itemNo};
}

bool ChestDeal::HasBestReward(int currentLevel) { return !CandidateTypes(currentLevel).empty(); }

int ChestDeal::GemsOf(Rewards reward) { return Entry(reward).gems; }

const char* ChestDeal::NameOf(Rewards reward) { return Entry(reward).name; }
