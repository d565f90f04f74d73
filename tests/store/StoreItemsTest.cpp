/*
 * Runs the StoreItems catalogue through launches of the fixture's game and checks lock states,
 * equipped numbers, names, picture paths, random picks and the two popup decisions. A test fills
 * the key-value store first if it needs earlier progress, since Launch is where stored states are
 * read, then compares what StoreItems answers with what the store holds. The popup counter, the
 * clock and GameController's active numbers are static and outlive one test, so the test class
 * resets the counter and sets the clock before each test. Expected counts and key names are
 * written out here as literals, so a change to the catalogue shows up as a failure.
 */
#include "core/RandomStreams.h"
#include "platform/Clock.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

#include <fstream>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace {

// Both ends are included: Numbers(1, 3) is {1, 2, 3}. A last of first - 1 gives an empty list;
// anything lower would turn the negative size into a huge unsigned one.
std::vector<int> Numbers(int first, int last)
{
    std::vector<int> numbers(last - first + 1);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

// What the tests expect of one item type. statePrefix plus the item number is the key of that
// item's state, such as ballItemState_5, and activeKey holds the number of the equipped item.
struct TypeFacts {
    ItemType type;
    int count;
    const char* statePrefix;
    const char* activeKey;
};

// Row order matters: the unlock test picks ball, flipper and background by index. The counts add
// up to the 99 distinct names that the names test expects.
const TypeFacts typeFacts[] = {
    {ItemType::ball, 36, "ballItemState_", "activeBallItemNo"},
    {ItemType::flipper, 36, "flipperItemState_", "activeFlipperItemNo"},
    {ItemType::background, 27, "backgroundItemState_", "activeBackgroundItemNo"},
};

// Stands for a type the catalogue does not have. The tests expect it to give empty lists, an empty
// name and path, and active item 0, and to change nothing.
const ItemType badType = static_cast<ItemType>(3);

// A launch of the game as a fresh process, on the clock of a fixed minute
// (09:17:42), so the random picks are the same on every run.
class StoreItemsTest : public GameFixture {
protected:
    StoreItemsTest()
    {
        // The counter is static, so without this a popup test would start from whatever count an
        // earlier test in the same process left behind.
        StoreItems::unlockItemCounter = 0;
        SetMinute(17);
    }
    // The clock is shared by the whole process; handing it back keeps later tests off the fixed
    // minute.
    ~StoreItemsTest() override { Clock::UseSystemClock(); }

    // Only the minute varies; date, hour and second stay put, so a different pick between two
    // calls can come only from the minute.
    static void SetMinute(int minute) { Clock::StartAt({2026, 3, 10, 9, minute, 42, 0}); }

    // Goes through the real UnlockItem, so each item is also stored and equipped: afterwards the
    // last one unlocked is the active item of its type.
    static void UnlockEvery(ItemType type, UnlockType unlockType)
    {
        for (int item : StoreItems::GetLockedItemsByUnlockType(type, unlockType))
            StoreItems::UnlockItem(type, item);
    }

    // If keptLocked is not in the list, nothing is held back and this does the same as
    // UnlockEvery.
    static void UnlockEveryExcept(ItemType type, UnlockType unlockType, int keptLocked)
    {
        for (int item : StoreItems::GetLockedItemsByUnlockType(type, unlockType))
            if (item != keptLocked)
                StoreItems::UnlockItem(type, item);
    }
};

} // namespace

TEST_F(StoreItemsTest, FirstRunUnlocksOnlyItemZeroAndWritesEveryStateKey)
{
    Launch();
    for (const TypeFacts& facts : typeFacts) {
        SCOPED_TRACE(facts.statePrefix);
        for (int n = 0; n < facts.count; ++n) {
            ItemState expected = n == 0 ? ItemState::unlocked : ItemState::locked;
            EXPECT_EQ(StoreItems::GetItemState(facts.type, n), expected) << n;
            std::string key = facts.statePrefix + std::to_string(n);
            // An assert, so that a missing key ends the test here instead of being compared as if
            // it had a value.
            ASSERT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetString(key), n == 0 ? "unlocked" : "locked") << key;
        }
        // The key one past the last item, such as ballItemState_36, must not exist; this catches a
        // loop that writes one state too many.
        EXPECT_FALSE(store.HasKey(facts.statePrefix + std::to_string(facts.count)));
        EXPECT_EQ(StoreItems::LockedItems(facts.type), Numbers(1, facts.count - 1));
        EXPECT_EQ(StoreItems::ActiveItemIndex(facts.type), 0);
    }
}

TEST_F(StoreItemsTest, FreshLockedItemsFollowTheUnlockBlocks)
{
    Launch();
    struct Case {
        ItemType type;
        UnlockType unlockType;
        std::vector<int> items;
    };
    // The three lists of a type cover 1 to count - 1 without a gap or overlap: 17 + 9 + 9 = 35 for
    // balls and flippers, 8 + 9 + 9 = 26 for backgrounds.
    const Case cases[] = {
        // Item 0 is unlocked from the start although its block is byVideo.
        {ItemType::ball, UnlockType::byVideo, Numbers(1, 17)},
        {ItemType::ball, UnlockType::byCoin, Numbers(18, 26)},
        {ItemType::ball, UnlockType::byChest, Numbers(27, 35)},
        {ItemType::flipper, UnlockType::byVideo, Numbers(1, 17)},
        {ItemType::flipper, UnlockType::byCoin, Numbers(18, 26)},
        {ItemType::flipper, UnlockType::byChest, Numbers(27, 35)},
        {ItemType::background, UnlockType::byVideo, Numbers(1, 8)},
        {ItemType::background, UnlockType::byCoin, Numbers(9, 17)},
        {ItemType::background, UnlockType::byChest, Numbers(18, 26)},
        {badType, UnlockType::byVideo, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreItems::GetLockedItemsByUnlockType(c.type, c.unlockType), c.items)
            << static_cast<int>(c.type) << " " << static_cast<int>(c.unlockType);
}

TEST_F(StoreItemsTest, LaterRunReadsTheStoredStatesAndKeepsThem)
{
    // Stored before Launch, because that is when the states are read.
    store.SetString("ballItemState_5", "unlocked");
    store.SetString("ballItemState_35", "unlocked");
    // Anything but the exact text reads as locked, and is not rewritten.
    store.SetString("flipperItemState_2", "Unlocked");
    // A value of another kind under a state key also counts as locked and keeps its integer.
    store.SetInt("flipperItemState_3", 1);
    // Item 0 is unlocked by default only while it has no stored state; a stored "locked" is
    // respected, so the background list below starts at 0.
    store.SetString("backgroundItemState_0", "locked");
    Launch();

    // Of 1 to 35, items 5 and 35 were stored as unlocked, which leaves 33. Item 0 is missing from
    // the list although this test stores nothing for it.
    EXPECT_EQ(StoreItems::LockedItems(ItemType::ball), [] {
        std::vector<int> items = Numbers(1, 34);
        std::erase(items, 5);
        return items;
    }());
    EXPECT_EQ(StoreItems::GetItemState(ItemType::flipper, 2), ItemState::locked);
    EXPECT_EQ(StoreItems::GetItemState(ItemType::flipper, 3), ItemState::locked);
    EXPECT_EQ(store.GetString("flipperItemState_2"), "Unlocked");
    EXPECT_EQ(store.GetInt("flipperItemState_3"), 1);
    EXPECT_EQ(StoreItems::LockedItems(ItemType::background), Numbers(0, 26));
}

TEST_F(StoreItemsTest, DeveloperSwitchShowsEverythingUnlockedWithoutStoringIt)
{
    Launch();
    controller().unlockAll = true;
    // The switch is turned on after Launch, so states and locked list are refreshed by hand, and
    // for flippers only. That is why the balls still show 35 locked items at the end.
    StoreItems::SetItemStates(ItemType::flipper);
    StoreItems::GetLockedItems(ItemType::flipper);
    EXPECT_TRUE(StoreItems::LockedItems(ItemType::flipper).empty());
    EXPECT_EQ(store.GetString("flipperItemState_30"), "locked");
    EXPECT_EQ(StoreItems::LockedItems(ItemType::ball).size(), 35u);
}

TEST_F(StoreItemsTest, UnlockItemEquipsStoresSavesAndLeavesTheLockedList)
{
    // A store on disk, to see that the unlock is saved and not only set.
    const std::string path = (folder / "player.db").string();
    auto disk = std::make_unique<KeyValueStore>(path);
    // Shared before Launch, so that the game reads from and writes to the disk store and not the
    // fixture's own.
    KeyValueStore::SetShared(disk.get());
    Launch();
    const std::pair<TypeFacts, int> cases[] = {{typeFacts[0], 20}, {typeFacts[1], 35}, {typeFacts[2], 9}};
    for (const auto& [facts, item] : cases) {
        SCOPED_TRACE(facts.activeKey);
        StoreItems::UnlockItem(facts.type, item);
        EXPECT_EQ(StoreItems::GetItemState(facts.type, item), ItemState::unlocked);
        EXPECT_EQ(StoreItems::ActiveItemIndex(facts.type), item);
        const std::vector<int>& locked = StoreItems::LockedItems(facts.type);
        EXPECT_EQ(std::ranges::count(locked, item), 0);
        // A fresh launch has count - 1 items locked, and one unlock takes away one more: 34 of 36
        // for balls.
        EXPECT_EQ(locked.size(), static_cast<std::size_t>(facts.count - 2));
    }
    // The order matters: the engine goes first, then the shared pointer returns to the fixture's
    // store, and only then is the disk store destroyed, so the pointer never refers to a dead
    // object. The file is reopened as a new store, so the values below come from disk.
    engine.reset();
    KeyValueStore::SetShared(&store);
    disk.reset();
    KeyValueStore reopened(path);
    for (const auto& [facts, item] : cases) {
        EXPECT_EQ(reopened.GetString(facts.statePrefix + std::to_string(item)), "unlocked");
        // The default of -1 is no valid item, so a missing key cannot pass for a stored number.
        EXPECT_EQ(reopened.GetInt(facts.activeKey, -1), item);
    }
}

TEST_F(StoreItemsTest, ChangeActiveItemStoresTheNumberWhateverTheState)
{
    Launch();
    // Background 22 belongs to the chest block and is still locked; equipping it neither checks
    // nor changes that.
    StoreItems::ChangeActiveItem(ItemType::background, 22);
    EXPECT_EQ(GameController::activeBackgroundItemNo, 22);
    EXPECT_EQ(store.GetInt("activeBackgroundItemNo"), 22);
    EXPECT_EQ(StoreItems::GetItemState(ItemType::background, 22), ItemState::locked);
    EXPECT_EQ(GameController::activeBallItemNo, 0);
    EXPECT_EQ(GameController::activeFlipperItemNo, 0);

    // Back on item 0 a later launch reads it back.
    StoreItems::ChangeActiveItem(ItemType::background, 0);
    // Flipper 4 is locked too, and the next launch still takes it as the active one.
    StoreItems::ChangeActiveItem(ItemType::flipper, 4);
    Launch();
    EXPECT_EQ(GameController::activeBackgroundItemNo, 0);
    EXPECT_EQ(GameController::activeFlipperItemNo, 4);
}

TEST_F(StoreItemsTest, NumbersOutsideTheCatalogChangeNothing)
{
    Launch();
    StoreItems::UnlockItem(ItemType::ball, 36);
    StoreItems::UnlockItem(ItemType::background, -1);
    StoreItems::UnlockItem(badType, 1);
    StoreItems::ChangeActiveItem(ItemType::flipper, 99);
    StoreItems::ChangeActiveItem(badType, 1);
    StoreItems::SetItemStates(badType);
    StoreItems::GetLockedItems(badType);
    // The range in the message is that of a type with 36 items, so its last valid number is 35.
    EXPECT_TRUE(Log::Contains("outside 0-35"));
    EXPECT_FALSE(store.HasKey("ballItemState_36"));
    EXPECT_FALSE(store.HasKey("backgroundItemState_-1"));
    for (const TypeFacts& facts : typeFacts) {
        // Reading 0 rather than the default -1 proves the key is there and was left at item 0.
        EXPECT_EQ(store.GetInt(facts.activeKey, -1), 0) << facts.activeKey;
        EXPECT_EQ(StoreItems::LockedItems(facts.type).size(), static_cast<std::size_t>(facts.count - 1));
    }
    EXPECT_EQ(StoreItems::GetItemName(ItemType::background, 27), "");
    EXPECT_EQ(StoreItems::GetItemName(badType, 0), "");
    // A number outside the catalogue reads as locked, so a caller cannot mistake it for an owned
    // item.
    EXPECT_EQ(StoreItems::GetItemState(ItemType::ball, -1), ItemState::locked);
    EXPECT_TRUE(StoreItems::LockedItems(badType).empty());
    EXPECT_EQ(StoreItems::ActiveItemIndex(badType), 0);
}

TEST_F(StoreItemsTest, StoredActiveNumberOutsideTheCatalogShowsItemZeroAndStaysStored)
{
    // One number past the end, one below zero, and 26, the last valid background, which has to be
    // used as it is.
    store.SetInt("activeBallItemNo", 99);
    store.SetInt("activeFlipperItemNo", -1);
    store.SetInt("activeBackgroundItemNo", 26);
    Launch();
    EXPECT_EQ(StoreItems::ActiveItemIndex(ItemType::ball), 0);
    EXPECT_EQ(StoreItems::ActiveItemIndex(ItemType::flipper), 0);
    EXPECT_EQ(StoreItems::ActiveItemIndex(ItemType::background), 26);
    EXPECT_TRUE(Log::Contains("activeBallItemNo 99 is outside 0-35"));
    // Only ActiveItemIndex falls back to 0; the controller's field and the store both keep the raw
    // number.
    EXPECT_EQ(GameController::activeBallItemNo, 99);
    EXPECT_EQ(store.GetInt("activeBallItemNo"), 99);
    EXPECT_EQ(store.GetInt("activeFlipperItemNo"), -1);
}

TEST_F(StoreItemsTest, NamesAreTheAnalyticsIdentities)
{
    // Compared letter for letter, so even a tidied spelling in the catalogue fails here.
    const std::tuple<ItemType, int, const char*> cases[] = {
        {ItemType::ball, 0, "default_ball"},
        {ItemType::ball, 15, "horizontal_white_blue_red_ball"},
        {ItemType::ball, 27, "baseball"},
        {ItemType::ball, 35, "cat_ball"},
        {ItemType::flipper, 0, "default_flipper"},
        {ItemType::flipper, 18, "watermelon_flipper"},
        {ItemType::flipper, 35, "bull_flipper"},
        {ItemType::background, 0, "blue_purple_green_bg"},
        {ItemType::background, 9, "pink_diamon_pattern_bg"},
        {ItemType::background, 20, "gray_cubes"},
        {ItemType::background, 26, "red_curtain_pattern_bg"},
    };
    for (const auto& [type, item, name] : cases)
        EXPECT_EQ(StoreItems::GetItemName(type, item), name);

    // Names must differ across all three types, not just within one: insert reports false in
    // second when the name is already in the set.
    std::set<std::string> distinct;
    for (const TypeFacts& facts : typeFacts)
        for (int n = 0; n < facts.count; ++n)
            EXPECT_TRUE(distinct.insert(StoreItems::GetItemName(facts.type, n)).second) << n;
    EXPECT_EQ(distinct.size(), 99u);
}

TEST_F(StoreItemsTest, PicturePathsFollowTypeNumberAndNameAndFallBackToItemZero)
{
    // The number is padded to two digits, so ball 3 becomes ball_03. A number outside the range
    // gives item 0 of the same type, while an unknown type gives an empty path.
    const std::tuple<ItemType, int, const char*> cases[] = {
        {ItemType::ball, 3, "art/store/ball_03_volleyball.svg"},
        {ItemType::flipper, 35, "art/store/flipper_35_bull_flipper.svg"},
        {ItemType::background, 20, "art/store/background_20_gray_cubes.svg"},
        {ItemType::ball, 36, "art/store/ball_00_default_ball.svg"},
        {ItemType::flipper, -1, "art/store/flipper_00_default_flipper.svg"},
        {ItemType::background, 27, "art/store/background_00_blue_purple_green_bg.svg"},
        {badType, 0, ""},
    };
    for (const auto& [type, item, path] : cases)
        EXPECT_EQ(StoreItems::ImagePath(type, item), path) << item;
    EXPECT_TRUE(Log::Contains("ImagePath got ball item 36, outside 0-35"));

    // A ball's light follows its unlock block.
    const std::pair<int, const char*> shines[] = {{17, "art/ball_shine_video.svg"},
                                                  {18, "art/ball_shine_gem.svg"},
                                                  {27, "art/ball_shine_chest.svg"},
                                                  {36, "art/ball_shine_video.svg"}};
    for (const auto& [item, path] : shines)
        EXPECT_EQ(StoreItems::BallShineImagePath(item), path) << item;
}

TEST_F(StoreItemsTest, RandomItemIsDrawnWithTheMinuteAsSeed)
{
    Launch();
    std::vector<int> candidates = StoreItems::GetLockedItemsByUnlockType(ItemType::ball, UnlockType::byVideo);
    Random minuteSeeded;
    minuteSeeded.InitState(17);
    // RangeInclusive includes its upper end, hence the - 1: 17 candidates are drawn from with
    // indexes 0 to 16.
    int expected = candidates[minuteSeeded.RangeInclusive(0, static_cast<int>(candidates.size()) - 1)];

    // Puts the store's stream in an unrelated state, so the pick can match only if
    // SelectRandomItem seeds the stream itself.
    RandomStreams::store.InitState(12345);
    EXPECT_EQ(StoreItems::SelectRandomItem(ItemType::ball), expected);
    // Draws in between do not matter: each pick seeds afresh.
    RandomStreams::store.NextUInt();
    EXPECT_EQ(StoreItems::SelectRandomItem(ItemType::ball), expected);

    // Another minute, another seed: over an hour more than one item comes up.
    std::set<int> picks;
    for (int minute = 0; minute < 60; ++minute) {
        SetMinute(minute);
        // An empty pick goes in as -1, which is no candidate, so the check on the whole set fails.
        picks.insert(StoreItems::SelectRandomItem(ItemType::ball).value_or(-1));
    }
    EXPECT_GT(picks.size(), 5u);
    // Checks that every pick is a candidate. std::ranges::includes needs both sides sorted: the
    // set is by nature, and the candidates are in ascending order.
    EXPECT_TRUE(std::ranges::includes(candidates, picks));
}

TEST_F(StoreItemsTest, RandomItemIsOnlyEverALockedOneOfItsUnlockType)
{
    Launch();
    // With a single candidate left, each seed must lead to it, whatever the draw.
    UnlockEveryExcept(ItemType::flipper, UnlockType::byVideo, 11);
    UnlockEveryExcept(ItemType::background, UnlockType::byChest, 23);
    for (int minute = 0; minute < 60; minute += 7) {
        SetMinute(minute);
        EXPECT_EQ(StoreItems::SelectRandomItem(ItemType::flipper), 11);
        EXPECT_EQ(StoreItems::SelectRandomChestItem(ItemType::background), 23);
        std::optional<int> chestBall = StoreItems::SelectRandomChestItem(ItemType::ball);
        // The optional is dereferenced next, so an empty one has to stop the test here.
        ASSERT_TRUE(chestBall);
        EXPECT_GE(*chestBall, 27);
    }
}

TEST_F(StoreItemsTest, RandomItemIsNoneWhenEveryCandidateIsUnlocked)
{
    Launch();
    UnlockEvery(ItemType::ball, UnlockType::byVideo);
    UnlockEvery(ItemType::background, UnlockType::byChest);
    for (int minute = 0; minute < 60; ++minute) {
        SetMinute(minute);
        EXPECT_EQ(StoreItems::SelectRandomItem(ItemType::ball), std::nullopt);
        EXPECT_EQ(StoreItems::SelectRandomChestItem(ItemType::background), std::nullopt);
    }
    // The other lists are untouched.
    EXPECT_TRUE(StoreItems::SelectRandomChestItem(ItemType::ball));
    // An unknown type answers item 0 instead of the empty optional that a known type gives when it
    // has nothing left.
    EXPECT_EQ(StoreItems::SelectRandomItem(badType), 0);
}

TEST_F(StoreItemsTest, UnlockPopupComesEveryFrequencyEligibleCalls)
{
    struct Case {
        const char* config; // null: no remote file
        std::vector<bool> answers;
    };
    // With no file the popup comes on every third call, and the count starts over after it. A
    // frequency given as the text "2" is not taken as 2: the answers are those of the row without
    // a file.
    const Case cases[] = {
        {nullptr, {false, false, true, false, false, true}},
        {R"({"item_frequency": 1})", {true, true, true}},
        {R"({"item_frequency": 5})", {false, false, false, false, true, false}},
        {R"({"item_frequency": "2"})", {false, false, true}},
    };
    Launch();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "no remote setting");
        std::string file = DataFolder::File("remote_config_" + std::to_string(row++) + ".json");
        // The temporary stream is closed at the end of its statement, so the file is complete
        // before UseFile gets its name. For the null row no file is written, and the name points
        // to nothing.
        if (c.config)
            std::ofstream(file) << c.config;
        RemoteConfig::UseFile(file);
        // The row with frequency 5 ends one call into a new round; without the reset that call
        // would count towards the next row.
        StoreItems::unlockItemCounter = 0;
        for (std::size_t call = 0; call < c.answers.size(); ++call)
            EXPECT_EQ(StoreItems::ShowUnlockItemPopup(), c.answers[call]) << "call " << call + 1;
    }
}

TEST_F(StoreItemsTest, UnlockPopupCountsOnlyWhileAVideoItemIsLocked)
{
    Launch();
    UnlockEvery(ItemType::ball, UnlockType::byVideo);
    UnlockEvery(ItemType::flipper, UnlockType::byVideo);
    UnlockEveryExcept(ItemType::background, UnlockType::byVideo, 4);
    // One locked video background keeps the popup eligible.
    EXPECT_FALSE(StoreItems::ShowUnlockItemPopup());
    EXPECT_FALSE(StoreItems::ShowUnlockItemPopup());
    // Two calls counted, one short of the popup at the default frequency of three.
    EXPECT_EQ(StoreItems::unlockItemCounter, 2);

    // Now no type has a locked video item. Four more calls would pass the third if they were
    // counted, so both the answers and the unchanged 2 show that they are not.
    StoreItems::UnlockItem(ItemType::background, 4);
    for (int call = 0; call < 4; ++call)
        EXPECT_FALSE(StoreItems::ShowUnlockItemPopup());
    EXPECT_EQ(StoreItems::unlockItemCounter, 2);
}

TEST_F(StoreItemsTest, ChestPopupNeedsThreeKeysAndALockedChestItem)
{
    struct Case {
        int keys;
        bool onlyOneChestItemLocked;
        bool expected;
    };
    // Three keys is the smallest number that brings the popup, and two is too few in either state.
    // The last row must leave background 26 as the only locked chest item, because the check after
    // the loop unlocks just the backgrounds.
    const Case cases[] = {
        {2, false, false}, {3, false, true}, {7, false, true}, {2, true, false}, {3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys" << (c.onlyOneChestItemLocked ? ", one chest item locked" : ""));
        store.SetInt("noOfKeysCollected", c.keys);
        // Locks again what the previous row unlocked and stored; item 0 is left alone. The keys
        // and states have to be in place before Launch reads them.
        for (const TypeFacts& facts : typeFacts)
            for (int n = 1; n < facts.count; ++n)
                store.SetString(facts.statePrefix + std::to_string(n), "locked");
        Launch();
        if (c.onlyOneChestItemLocked) {
            UnlockEvery(ItemType::ball, UnlockType::byChest);
            UnlockEvery(ItemType::flipper, UnlockType::byChest);
            UnlockEveryExcept(ItemType::background, UnlockType::byChest, 26);
        }
        EXPECT_EQ(StoreItems::ShowChestPopup(), c.expected);
    }

    // With every chest item unlocked the keys no longer matter.
    UnlockEvery(ItemType::background, UnlockType::byChest);
    // Set directly on the running controller, so no new launch is needed; nine keys are well above
    // the three required.
    controller().noOfKeysCollected = 9;
    EXPECT_FALSE(StoreItems::ShowChestPopup());
}
