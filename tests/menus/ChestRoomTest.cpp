/*
 * Ends a level with a given number of keys and plays through the chest room that may follow:
 * tapping chests, watching key videos and leaving. The checks compare the live balance, the stored
 * one, the icons on screen and the events sent, which all have to tell the same story. Keys and
 * gems live both in the controller and in the key-value store, and the tests read the two side by
 * side. The last fixture swaps the shared store for one on disk, to see what a save really writes.
 */
#include "menus/ChestButton.h"
#include "menus/ChestManager.h"
#include "menus/GemFlight.h"
#include "store/ChestDeal.h"
#include "tests/menus/MenuFixture.h"

#include <algorithm>
#include <numeric>

class ChestRoomTest : public MenuFixture {
protected:
    // The end of a regular level won with this many keys.
    void WinWithKeys(int keys, int level)
    {
        // The keys go to the controller and to the store alike, as the two are expected to agree
        // from here on. The level must be set before the popup opens, because it helps decide
        // whether the room comes.
        controller().noOfKeysCollected = keys;
        KeyValueStore::Shared().SetInt("noOfKeysCollected", keys);
        controller().currentLevel = level;
        menu().OpenSuccessPopup();
        // The room is dealt as it first shows.
        Frames(2);
    }

    // Valid only after a launch, which is when the menu settings hold a chest manager.
    ChestManager& room() const { return *menu().settings.chestManager; }
    ChestButton& chest(int chestNo) const { return *room().chests[chestNo]; }

    // A tap, the chest's press, and its opening.
    void TapChest(int chestNo)
    {
        TapObject(&chest(chestNo).gameObject());
        Frames(chestPressFrames);
    }

    void TapRoomButton(const char* operation) { TapButton(menu().settings.chestPopup, operation); }

    bool Shown(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }

    // Counts the key icons that are lit, to be compared with the keys the player has left.
    int KeyIconsShown() const
    {
        return static_cast<int>(std::count_if(room().keys.begin(), room().keys.end(),
                                              [this](const Ref<GameObject>& key) { return Shown(key); }));
    }

    static int GemsOf(const std::vector<Rewards>& rewards)
    {
        return std::accumulate(rewards.begin(), rewards.end(), 0,
                               [](int sum, Rewards reward) { return sum + ChestDeal::GemsOf(reward); });
    }

    // The press takes 0.2 s; the chest opens at its end.
    static constexpr int chestPressFrames = 25;
};

TEST_F(ChestRoomTest, ThreeKeysAndTwoKeyVideosOpenAllNineChests)
{
    LaunchMenus();
    // The key videos are needed later on, so one is made available before the room opens.
    WaitForAVideo();
    int gemsBefore = controller().totalGemCount;
    WinWithKeys(3, 5);
    ASSERT_TRUE(Shown(menu().settings.chestPopup));
    EXPECT_FALSE(Shown(menu().settings.successPopup));
    ASSERT_EQ(EventsNamed("chest_room_shown").size(), 1u);
    EXPECT_EQ(EventsNamed("chest_room_shown")[0].level, 5);
    ASSERT_TRUE(room().bestRewardChosen);
    ItemType type = room().bestRewardItemType;
    int item = room().bestRewardItemNo;
    // The promised item must be still locked and one that chests give. At level 5 it may not be a
    // background.
    EXPECT_NE(type, ItemType::background);
    EXPECT_EQ(StoreItems::GetItemState(type, item), ItemState::locked);
    std::vector<int> chestItems = StoreItems::GetLockedItemsByUnlockType(type, UnlockType::byChest);
    EXPECT_NE(std::find(chestItems.begin(), chestItems.end(), item), chestItems.end());
    EXPECT_TRUE(room().Picture(type, true)->gameObject().activeInHierarchy());
    EXPECT_EQ(KeyIconsShown(), 3);

    const char* keyVideos[] = {"firstFreeKeysVideo", "secondFreeKeysVideo"};
    const char* keyRewards[] = {"first_get3key_tapped", "second_get3key_tapped"};
    // Nine chests in three rounds of three keys. Round 1 opens chests 3, 4 and 5, and its keys run
    // down 2, 1, 0, which is 2 - i.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 3; ++i) {
            int chestNo = round * 3 + i;
            TapChest(chestNo);
            EXPECT_TRUE(chest(chestNo).chestOpened);
            EXPECT_EQ(controller().noOfKeysCollected, 2 - i);
            EXPECT_EQ(store.GetInt("noOfKeysCollected"), 2 - i);
            EXPECT_EQ(KeyIconsShown(), 2 - i);
        }
        // There are only two key videos, so the last round ends with no further offer to check.
        if (round == 2)
            break;
        // Out of keys: the video first, the way out 2 s later.
        EXPECT_TRUE(Shown(room().watchAdToGetKeysButton));
        EXPECT_FALSE(Shown(room().remainingKeys));
        EXPECT_FALSE(Shown(room().closePopupButton));
        // Just past the 2 s, at a hundred frames a second.
        Frames(201);
        EXPECT_TRUE(Shown(room().closePopupButton));
        TapRoomButton("WatchAdToGetKeys");
        Frames(11);
        EXPECT_EQ(AttributionEvents().back(), keyVideos[round]);
        // Covers the video and its result, after which the three keys are back and the way out is
        // hidden again.
        Frames(600);
        EXPECT_EQ(controller().noOfKeysCollected, 3);
        EXPECT_EQ(store.GetInt("noOfKeysCollected"), 3);
        EXPECT_EQ(KeyIconsShown(), 3);
        EXPECT_TRUE(Shown(room().remainingKeys));
        EXPECT_FALSE(Shown(room().watchAdToGetKeysButton));
        EXPECT_FALSE(Shown(room().closePopupButton));
        // The first and the second video report under different names, and each must have been
        // reported exactly once.
        std::vector<Sent> granted = EventsNamed(keyRewards[round]);
        ASSERT_EQ(granted.size(), 1u);
        EXPECT_EQ(granted[0].parameters["reward"], StoreItems::GetItemName(type, item));
    }
    // After the second video the room closes with the ninth chest.
    EXPECT_TRUE(Shown(room().closePopupButton));
    EXPECT_FALSE(Shown(room().watchAdToGetKeysButton));

    std::vector<Rewards> revealed = room().revealed;
    ASSERT_EQ(revealed.size(), 9u);
    // Sorted, the nine rewards have to read 0 to 8, which proves that each was dealt exactly once.
    // The opening order is kept in revealed for the checks below.
    std::vector<Rewards> sorted = revealed;
    std::sort(sorted.begin(), sorted.end());
    for (int reward = 0; reward < ChestDeal::noOfChests; ++reward)
        EXPECT_EQ(sorted[reward], static_cast<Rewards>(reward));
    for (int chestNo = 0; chestNo < ChestDeal::noOfChests; ++chestNo)
        EXPECT_EQ(chest(chestNo).chestReward, room().deal.chestRewards[chestNo]);

    EXPECT_EQ(StoreItems::GetItemState(type, item), ItemState::unlocked);
    // The item found is not only unlocked but also put to use straight away.
    EXPECT_EQ(StoreItems::ActiveItemIndex(type), item);
    // 58 is what the eight gem chests pay together; the ninth holds the item and adds no gems.
    EXPECT_EQ(controller().totalGemCount, gemsBefore + 58);
    EXPECT_EQ(store.GetInt("totalGemCount"), gemsBefore + 58);
    EXPECT_EQ(controller().noOfKeysCollected, 0);
    EXPECT_EQ(store.GetInt("noOfKeysCollected"), 0);

    std::vector<Sent> found = EventsNamed("chest_reward_collected");
    ASSERT_EQ(found.size(), 1u);
    // The chests were opened from 0 to 8, so a place in revealed is also a chest's place, and the
    // event counts from 1: the item in chest 4 is reported as 5.
    auto itemAt = std::find(revealed.begin(), revealed.end(), Rewards::storeItem);
    EXPECT_EQ(found[0].parameters["chest_number"], itemAt - revealed.begin() + 1);
    EXPECT_EQ(found[0].parameters["reward"], StoreItems::GetItemName(type, item));
    std::vector<int> paid;
    for (const nlohmann::json& transaction : Transactions())
        if (transaction["source"] == "chest")
            paid.push_back(transaction["amount"]);
    std::vector<int> expected;
    for (Rewards reward : revealed)
        if (reward != Rewards::storeItem)
            expected.push_back(ChestDeal::GemsOf(reward));
    // One payment for each gem chest, in the order of opening, and none for the item.
    EXPECT_EQ(paid, expected);

    TapRoomButton("CloseChestPopup");
    Frames(11);
    EXPECT_FALSE(Shown(menu().settings.chestPopup));
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(controller().currentLevel, 6);
    // Both videos were watched, so neither may be reported as passed up.
    EXPECT_TRUE(EventsNamed("first_get3key_skipped").empty());
    EXPECT_TRUE(EventsNamed("second_get3key_skipped").empty());
}

TEST_F(ChestRoomTest, LeavingWithAKeyVideoStillOfferedSaysWhichOneWasPassedUp)
{
    LaunchMenus();
    WinWithKeys(3, 4);
    for (int chestNo = 0; chestNo < 3; ++chestNo)
        TapChest(chestNo);
    // The way out appears 2 s after the last key is spent, so it can't be tapped earlier.
    Frames(201);
    TapRoomButton("CloseChestPopup");
    Frames(11);
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    std::vector<Sent> skipped = EventsNamed("first_get3key_skipped");
    // Leaving before any video has been watched passes up the first one, and the event names the
    // item the player missed.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].level, 4);
    EXPECT_EQ(skipped[0].parameters["reward"], room().BestRewardName());
}

TEST_F(ChestRoomTest, TheRoomComesOnlyWithThreeKeysAndAChestItemToGive)
{
    enum class Unlocked { none, ballsAndFlippers, everything };
    struct Case {
        const char* name;
        int keys;
        int level;
        Unlocked unlocked;
        bool room;
    };
    // Backgrounds count as a prize from level 26 on. With balls and flippers all unlocked, level
    // 25 therefore has nothing to give and goes straight to the success popup, while level 26
    // opens the room.
    const Case cases[] = {
        {"two keys", 2, 5, Unlocked::none, false},
        {"three keys", 3, 5, Unlocked::none, true},
        {"only backgrounds left below level 26", 3, 25, Unlocked::ballsAndFlippers, false},
        {"only backgrounds left from level 26", 3, 26, Unlocked::ballsAndFlippers, true},
        {"every chest item unlocked", 3, 30, Unlocked::everything, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop walks a copy of the contents, so deleting keys does not disturb it. An emptied
        // store makes each case start as a new player.
        nlohmann::json stored = store.ToJson();
        for (const auto& [key, value] : stored.items())
            store.DeleteKey(key);
        LaunchMenus();
        for (ItemType type : StoreItems::itemTypes) {
            bool unlock = c.unlocked == Unlocked::everything ||
                          (c.unlocked == Unlocked::ballsAndFlippers && type != ItemType::background);
            // Unlocks just the items that chests give; those unlocked in other ways stay locked
            // and must not bring the room.
            if (unlock)
                for (int item : StoreItems::GetLockedItemsByUnlockType(type, UnlockType::byChest))
                    StoreItems::UnlockItem(type, item);
        }
        WinWithKeys(c.keys, c.level);
        EXPECT_EQ(Shown(menu().settings.chestPopup), c.room);
        EXPECT_EQ(Shown(menu().settings.successPopup), !c.room);
        EXPECT_EQ(EventsNamed("chest_room_shown").size(), c.room ? 1u : 0u);
        if (c.room && c.unlocked == Unlocked::ballsAndFlippers) {
            EXPECT_EQ(room().bestRewardItemType, ItemType::background);
        }
        // Keys are spent in the room only.
        EXPECT_EQ(controller().noOfKeysCollected, c.keys);
    }
}

// However quickly the chests are tapped, a key opens one chest and is spent once.
TEST_F(ChestRoomTest, TheLastKeyOpensOneChestOfTwoTappedAtOnce)
{
    LaunchMenus();
    WinWithKeys(3, 5);
    TapChest(0);
    TapChest(1);
    // Two keys are spent, and chests 2 and 3 are tapped with no frame between them. The last key
    // has to be claimed by the first tap, although chest 2 opens only at the end of its press.
    TapObject(&chest(2).gameObject());
    TapObject(&chest(3).gameObject());
    // A chest already open does nothing either.
    TapObject(&chest(0).gameObject());
    Frames(chestPressFrames);
    EXPECT_TRUE(chest(2).chestOpened);
    EXPECT_FALSE(chest(3).chestOpened);
    EXPECT_EQ(room().revealed.size(), 3u);
    EXPECT_EQ(room().chestCounter, 3);
    EXPECT_EQ(controller().noOfKeysCollected, 0);
    EXPECT_EQ(store.GetInt("noOfKeysCollected"), 0);
}

// The player's store in a file, as the game keeps it.
class ChestRoomOnFile : public ChestRoomTest {
protected:
    // The members are built before this body runs, so the file store exists by the time it becomes
    // the shared one.
    ChestRoomOnFile() { KeyValueStore::SetShared(file.get()); }
    ~ChestRoomOnFile() override
    {
        // The engine goes first, while its store is still there, and the shared pointer is set
        // back before the file member is destroyed; otherwise it would point to a store that is
        // gone.
        engine.reset();
        KeyValueStore::SetShared(&store);
    }

    // Has to stand above the store, whose initialiser opens this path.
    std::string path = (folder / "player.db").string();
    std::unique_ptr<KeyValueStore> file = std::make_unique<KeyValueStore>(path);
};

// A game killed as a chest pays out must not keep the gems without the key's
// spending, nor the other way round: the file holds both or neither.
TEST_F(ChestRoomOnFile, AChestsGemsAndItsKeyReachTheFileInOneSave)
{
    LaunchMenus();
    WinWithKeys(3, 5);
    // Writes the starting point to disk, so that the reading taken midway has known values to
    // match.
    file->Save();
    ASSERT_TRUE(Shown(menu().settings.chestPopup));
    const std::vector<Rewards>& rewards = room().deal.chestRewards;
    // Picks the first chest that pays gems. The item's chest would leave the balance alone.
    int chestNo = static_cast<int>(
        std::find_if(rewards.begin(), rewards.end(), [](Rewards r) { return r != Rewards::storeItem; }) -
        rewards.begin());
    int gemsBefore = controller().totalGemCount;
    nlohmann::json midway;
    // Runs at the moment the balance changes and opens a second store on the same file, so it sees
    // what a killed game would leave behind, not what is in memory.
    Connection paying = GameController::OnGemCountChanged.Subscribe([&](int, int) {
        KeyValueStore onDisk(path);
        midway = {onDisk.GetInt("totalGemCount"), onDisk.GetInt("noOfKeysCollected")};
    });
    TapChest(chestNo);
    // The handler writes to locals by reference, so it is disconnected as soon as the chest has
    // paid.
    paying.Reset();
    ASSERT_TRUE(chest(chestNo).chestOpened);
    // Midway the file still holds the old gems and all three keys: neither half has been written
    // ahead of the other.
    EXPECT_EQ(midway, nlohmann::json({gemsBefore, 3}));
    KeyValueStore onDisk(path);
    EXPECT_EQ(onDisk.GetInt("totalGemCount"), gemsBefore + ChestDeal::GemsOf(rewards[chestNo]));
    EXPECT_EQ(onDisk.GetInt("noOfKeysCollected"), 2);
}

TEST_F(ChestRoomTest, AChestsGemsAreStoredAtOnceAndReachTheCounterAsTheyLand)
{
    LaunchMenus();
    WinWithKeys(3, 5);
    const std::vector<Rewards>& rewards = room().deal.chestRewards;
    int chestNo = static_cast<int>(std::find(rewards.begin(), rewards.end(), Rewards::fifteenGems) - rewards.begin());
    int before = controller().totalGemCount;
    TapChest(chestNo);
    EXPECT_EQ(controller().totalGemCount, before + 15);
    EXPECT_EQ(store.GetInt("totalGemCount"), before + 15);
    // The gems are in the balance and in the store already, but the counter waits for them to
    // land.
    EXPECT_EQ(menu().gemCounterShown(), before);
    // The lid opens, then the gems fly.
    Frames(static_cast<int>((chest(chestNo).revealDelay + GemFlight::Duration(15)) * 100) + 2);
    EXPECT_EQ(menu().gemCounterShown(), before + 15);
    EXPECT_EQ(menu().settings.totalGemCountText->text, std::to_string(before + 15));
}
