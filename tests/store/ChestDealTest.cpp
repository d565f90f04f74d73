/*
 * Checks the chest deal over many seeds, restarting the store random stream before each deal so
 * that every run gives the same results. One test looks at how the rewards are spread over the
 * chests, the other at which item is picked as the best reward.
 */
#include "core/RandomStreams.h"
#include "store/ChestDeal.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// A fresh game's catalog: every chest item locked.
class ChestDealTest : public GameFixture {
protected:
    ChestDealTest() { Launch(); }
};

} // namespace

// Each deal holds the nine rewards once, and over many deals the item lies in
// every chest about as often (900 deals: 100 expected per chest).
TEST_F(ChestDealTest, TheNineChestsHoldEachRewardOnceTheItemInAnyChestAlike)
{
    std::array<int, ChestDeal::noOfChests> itemChests{};
    for (int seed = 0; seed < 900; ++seed) {
        RandomStreams::store.InitState(seed);
        ChestDeal deal;
        deal.DetermineChestRewards();
        ASSERT_EQ(deal.chestRewards.size(), 9u);
        std::vector<Rewards> sorted = deal.chestRewards;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the rewards must read 0 to 8, which rules out both a duplicate and a gap.
        for (int reward = 0; reward < ChestDeal::noOfChests; ++reward)
            ASSERT_EQ(sorted[reward], static_cast<Rewards>(reward)) << "seed " << seed;
        // The distance from the beginning is the index of the chest holding the item.
        ++itemChests[std::find(deal.chestRewards.begin(), deal.chestRewards.end(), Rewards::storeItem) -
                     deal.chestRewards.begin()];
    }
    for (int chest = 0; chest < ChestDeal::noOfChests; ++chest) {
        // The standard deviation is about 9.4, so 40 either way is more than four of them.
        EXPECT_GT(itemChests[chest], 60) << "chest " << chest;
        EXPECT_LT(itemChests[chest], 140) << "chest " << chest;
    }
}

TEST_F(ChestDealTest, TheBestRewardIsALockedChestItemAndABackgroundOnlyFromLevel26)
{
    struct Case {
        int level;
        bool backgrounds;
    };
    // The levels on both sides of the limit.
    for (const Case& c : {Case{25, false}, Case{26, true}}) {
        SCOPED_TRACE(c.level);
        std::map<ItemType, int> types;
        for (int seed = 0; seed < 120; ++seed) {
            RandomStreams::store.InitState(seed);
            std::optional<ChestDeal::Item> best = ChestDeal().DetermineBestReward(c.level);
            ASSERT_TRUE(best);
            std::vector<int> candidates = StoreItems::GetLockedItemsByUnlockType(best->type, UnlockType::byChest);
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), best->itemNo), candidates.end());
            ++types[best->type];
        }
        EXPECT_GT(types[ItemType::ball], 0);
        EXPECT_GT(types[ItemType::flipper], 0);
        // At level 25 none of the 120 picks may be a background; at 26 at least one must be.
        EXPECT_EQ(types[ItemType::background] > 0, c.backgrounds);
    }
}
