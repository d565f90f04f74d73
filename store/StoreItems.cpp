/*
 * Keeps the item catalog in memory and in the key/value store in step, and answers what is locked,
 * equipped or on offer. Nearly every operation takes an item type, has Find or FindItem turn it
 * into that type's ItemTable, and works on the shared static arrays through it. SetItemStates has
 * to run before GetLockedItems, which copies the locked numbers out of the states. UnlockItem then
 * updates state, list and store together, while the random picks and popup checks scan the states
 * afresh and do not depend on the lists.
 */
#include "store/StoreItems.h"

#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "core/StoredKeys.h"
#include "engine/Log.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "services/RemoteConfig.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>

// The two arguments are the first numbers of the second and third block. With 9 and 18, item 8 is
// byVideo, 9 and 17 are byCoin, and 18 is byChest.
template <std::size_t count>
static constexpr std::array<UnlockType, count> UnlockBlocks(int firstByCoin, int firstByChest)
{
    std::array<UnlockType, count> types{};
    for (int n = 0; n < static_cast<int>(count); ++n)
        types[n] = n < firstByCoin ? UnlockType::byVideo : n < firstByChest ? UnlockType::byCoin : UnlockType::byChest;
    return types;
}

const std::array<UnlockType, StoreItems::noOfBallItems> StoreItems::ballItemUnlockTypes =
    UnlockBlocks<noOfBallItems>(18, 27);
const std::array<UnlockType, StoreItems::noOfFlipperItems> StoreItems::flipperItemUnlockTypes =
    UnlockBlocks<noOfFlipperItems>(18, 27);
const std::array<UnlockType, StoreItems::noOfBackgroundItems> StoreItems::backgroundItemUnlockTypes =
    UnlockBlocks<noOfBackgroundItems>(9, 18);

// The position is the item number, which also forms the stored state key, so reordering names
// would hand a player's unlocks to other items. ImagePath builds the file name from the same text:
// renaming an entry needs its picture renamed as well as changing what analytics receives.
const std::array<std::string_view, StoreItems::noOfBallItems> StoreItems::ballItemNames = {
    "default_ball",
    "soccer_ball",
    "beach_ball",
    "volleyball",
    "penguin_ball",
    "tennis_ball",
    "watermelon_ball",
    "candy_ball",
    "smiley_ball",
    "cyan_blue_ball",
    "cyan_green_ball",
    "cyan_purple_ball",
    "white_blue_red_ball",
    "yellow_blue_ball",
    "yellow_red_ball",
    "horizontal_white_blue_red_ball",
    "horizontal_cyan_purple_ball",
    "horizontal_yellow_blue_ball",
    "snowman_ball",
    "christmas_ornament_ball",
    "christmas_snow_globe_ball",
    "vinyl_record_ball",
    "eight_ball",
    "clock_ball",
    "eye_ball",
    "jack_skeleton_ball",
    "bullseye_ball",
    "baseball",
    "donut_ball",
    "burger_ball",
    "swirling_ball",
    "bomb_ball",
    "orange_ball",
    "pizza_ball",
    "ladybug_ball",
    "cat_ball",
};

const std::array<std::string_view, StoreItems::noOfFlipperItems> StoreItems::flipperItemNames = {
    "default_flipper",
    "football_boots_flipper",
    "rainbow_flipper",
    "wire_flipper",
    "fish_in_ice_flipper",
    "candy_cane_flipper",
    "saw_flipper",
    "pizza_flipper",
    "crocodile_flipper",
    "cyan_blue_flipper",
    "cyan_purple_flipper",
    "green_white_flipper",
    "yellow_blue_flipper",
    "yellow_red_flipper",
    "purple_lilac_flipper",
    "blue_white_stars_flipper",
    "red_black_flipper",
    "red_white_flipper",
    "watermelon_flipper",
    "cheese_flipper",
    "pepper_flipper",
    "skeleton_flipper",
    "santa_glove_flipper",
    "crossed_metal_flipper",
    "dog_flipper",
    "toucan_bird_flipper",
    "rhino_flipper",
    "blue_yellow_stars_flipper",
    "knife_flipper",
    "paperclip_flipper",
    "duck_flipper",
    "strawberry_flipper",
    "frosted_glass_flipper",
    "camo_flipper",
    "whistle_flipper",
    "bull_flipper",
};

// "pink_diamon_pattern_bg" and "gray_cubes" are spelt as analytics has always
// received them.
const std::array<std::string_view, StoreItems::noOfBackgroundItems> StoreItems::backgroundItemNames = {
    "blue_purple_green_bg",
    "yellow_diamond_pattern_bg",
    "blue_pig_face_bg",
    "blue_dotted_pattern_bg",
    "green_player_bg",
    "green_camo_bg",
    "orange_unlock_random_bg",
    "blue_raindrop_pattern_bg",
    "violet_cubes_bg",
    "pink_diamon_pattern_bg",
    "orange_spray_pattern_bg",
    "blue_city_bg",
    "brown_chains_bg",
    "violet_graffiti_bg",
    "gray_notched_rows_bg",
    "violet_player_bg",
    "green_leather_bg",
    "orange_bricks_bg",
    "girl_face_bg",
    "violet_space_bg",
    "gray_cubes",
    "wall_wave_bg",
    "panda_bg",
    "gray_player_bg",
    "gray_gear_bg",
    "green_diamond_pattern_bg",
    "red_curtain_pattern_bg",
};

// One item type's share of the catalog, so each operation is written once.
struct ItemTable {
    const char* typeName;
    const char* statePrefix;
    const char* activeKey;
    // The spans view the StoreItems arrays without copying them; unlockTypes, names and states
    // share one index, the item number.
    std::span<const UnlockType> unlockTypes;
    std::span<const std::string_view> names;
    std::span<ItemState> states;
    // The list and the active number are references, so a write through the table lands in
    // StoreItems or GameController, and a number loaded there later is seen here without
    // rebuilding the table.
    std::vector<int>& locked;
    int& active;

    int size() const { return static_cast<int>(states.size()); }
    bool Contains(int itemNo) const { return itemNo >= 0 && itemNo < size(); }
};

// Null, with a log line, for a type outside the enumeration.
static ItemTable* Find(ItemType itemType, const char* operation)
{
    // Built on the first call and kept, so the returned pointers stay valid. The enumeration value
    // is the index, so the rows have to stand in the order of ItemType.
    static ItemTable tables[] = {
        {"ball", StoredKeys::ballItemState, StoredKeys::activeBallItemNo, StoreItems::ballItemUnlockTypes,
         StoreItems::ballItemNames, StoreItems::ballItemStates, StoreItems::lockedBallItems,
         GameController::activeBallItemNo},
        {"flipper", StoredKeys::flipperItemState, StoredKeys::activeFlipperItemNo, StoreItems::flipperItemUnlockTypes,
         StoreItems::flipperItemNames, StoreItems::flipperItemStates, StoreItems::lockedFlipperItems,
         GameController::activeFlipperItemNo},
        {"background", StoredKeys::backgroundItemState, StoredKeys::activeBackgroundItemNo,
         StoreItems::backgroundItemUnlockTypes, StoreItems::backgroundItemNames, StoreItems::backgroundItemStates,
         StoreItems::lockedBackgroundItems, GameController::activeBackgroundItemNo},
    };
    int index = static_cast<int>(itemType);
    if (index >= 0 && index < static_cast<int>(std::size(tables)))
        return &tables[index];
    Log::Warning(std::string("StoreItems: ") + operation + " got item type " + std::to_string(index) + "; ignored");
    return nullptr;
}

// Null, with a log line, for an item number outside the type's table.
static ItemTable* FindItem(ItemType itemType, int itemNo, const char* operation)
{
    ItemTable* table = Find(itemType, operation);
    if (table && !table->Contains(itemNo)) {
        Log::Warning(std::string("StoreItems: ") + operation + " got " + table->typeName + " item " +
                     std::to_string(itemNo) + ", outside 0-" + std::to_string(table->size() - 1) + "; ignored");
        return nullptr;
    }
    return table;
}

void StoreItems::SetItemStates(ItemType itemType)
{
    ItemTable* table = Find(itemType, "SetItemStates");
    if (!table)
        return;
    KeyValueStore& store = KeyValueStore::Shared();
    // Without a GameController the switch counts as off.
    bool unlockAll = GameController::instance && GameController::instance->unlockAll;
    for (int n = 0; n < table->size(); ++n) {
        std::string key = table->statePrefix + std::to_string(n);
        ItemState state;
        if (store.HasKey(key)) {
            // Only the exact text "unlocked" unlocks; any other stored value reads as locked, for
            // item 0 too, whose default applies only when its key is absent.
            state = store.GetString(key) == "unlocked" ? ItemState::unlocked : ItemState::locked;
        } else {
            state = n == 0 ? ItemState::unlocked : ItemState::locked;
            // The next save (end of the player-state load's flow) makes these durable.
            store.SetString(key, state == ItemState::unlocked ? "unlocked" : "locked");
        }
        // The developer switch shows everything without touching the stored states.
        table->states[n] = unlockAll ? ItemState::unlocked : state;
    }
}

void StoreItems::GetLockedItems(ItemType itemType)
{
    ItemTable* table = Find(itemType, "GetLockedItems");
    if (!table)
        return;
    // Cleared first, so a repeated call does not list items twice. The upward scan gives the
    // ascending order, and UnlockItem keeps it by erasing in place. Under unlockAll the list comes
    // out empty.
    table->locked.clear();
    for (int n = 0; n < table->size(); ++n)
        if (table->states[n] == ItemState::locked)
            table->locked.push_back(n);
}

std::vector<int> StoreItems::GetLockedItemsByUnlockType(ItemType itemType, UnlockType unlockType)
{
    std::vector<int> items;
    ItemTable* table = Find(itemType, "GetLockedItemsByUnlockType");
    if (!table)
        return items;
    // Reads the states rather than the locked list, so it answers correctly even before
    // GetLockedItems has run.
    for (int n = 0; n < table->size(); ++n)
        if (table->states[n] == ItemState::locked && table->unlockTypes[n] == unlockType)
            items.push_back(n);
    return items;
}

void StoreItems::UnlockItem(ItemType itemType, int itemNo)
{
    ItemTable* table = FindItem(itemType, itemNo, "UnlockItem");
    if (!table)
        return;
    KeyValueStore& store = KeyValueStore::Shared();
    table->active = itemNo;
    store.SetInt(table->activeKey, itemNo);
    table->states[itemNo] = ItemState::unlocked;
    // Erases by value: with 3, 5 and 8 locked, unlocking 5 leaves 3 and 8. A number not in the
    // list changes nothing, so unlocking an owned item again merely equips it.
    std::erase(table->locked, itemNo);
    store.SetString(table->statePrefix + std::to_string(itemNo), "unlocked");
    // One save after both writes covers the equipped number and the unlocked state.
    store.Save();
}

void StoreItems::ChangeActiveItem(ItemType itemType, int newActiveItemNo)
{
    // A number outside the catalog would be stored and then picked up by every
    // later launch, so it is refused here rather than only read around.
    ItemTable* table = FindItem(itemType, newActiveItemNo, "ChangeActiveItem");
    if (!table)
        return;
    table->active = newActiveItemNo;
    KeyValueStore::Shared().SetInt(table->activeKey, newActiveItemNo);
    KeyValueStore::Shared().Save();
}

static std::optional<int> SelectRandomLockedItem(ItemType itemType, UnlockType unlockType, const char* operation)
{
    if (!Find(itemType, operation))
        return 0;
    // ChestDeal draws from this stream too, so whatever it draws after a pick also follows from
    // the minute, until the next re-seeding.
    RandomStreams::store.InitState(Clock::Now().minute);
    std::vector<int> candidates = StoreItems::GetLockedItemsByUnlockType(itemType, unlockType);
    // With nothing left the draw would pick an index outside the list.
    if (candidates.empty()) {
        Log::Warning(std::string("StoreItems: ") + operation + " found no locked item to offer");
        return std::nullopt;
    }
    // Both ends of the range can be drawn, hence the minus one: nine candidates give an index from
    // 0 to 8. The result is the item number at that index, not the index itself.
    return candidates[RandomStreams::store.RangeInclusive(0, static_cast<int>(candidates.size()) - 1)];
}

std::optional<int> StoreItems::SelectRandomItem(ItemType itemType)
{
    return SelectRandomLockedItem(itemType, UnlockType::byVideo, "SelectRandomItem");
}

std::optional<int> StoreItems::SelectRandomChestItem(ItemType itemType)
{
    return SelectRandomLockedItem(itemType, UnlockType::byChest, "SelectRandomChestItem");
}

std::string StoreItems::GetItemName(ItemType itemType, int itemNo)
{
    // A bad type or number gives an empty name, after FindItem has logged it.
    ItemTable* table = FindItem(itemType, itemNo, "GetItemName");
    return table ? std::string(table->names[itemNo]) : std::string();
}

std::string StoreItems::ImagePath(ItemType itemType, int itemNo)
{
    ItemTable* table = Find(itemType, "ImagePath");
    if (!table)
        return {};
    // Uses Find and its own range check because FindItem would return null, and here a bad number
    // still has to end in a picture.
    if (!table->Contains(itemNo)) {
        Log::Warning(std::string("StoreItems: ImagePath got ") + table->typeName + " item " + std::to_string(itemNo) +
                     ", outside 0-" + std::to_string(table->size() - 1) + "; using item 0's picture");
        itemNo = 0;
    }
    char number[16];
    // Pads to two digits, so background 5 becomes "art/store/background_05_green_camo_bg.svg".
    std::snprintf(number, sizeof number, "%02d", itemNo);
    return std::string("art/store/") + table->typeName + "_" + number + "_" + std::string(table->names[itemNo]) +
           ".svg";
}

std::string StoreItems::BallShineImagePath(int ballItemNo)
{
    static const char* const shines[] = {"art/ball_shine_video.svg", "art/ball_shine_gem.svg",
                                         "art/ball_shine_chest.svg"};
    bool known = ballItemNo >= 0 && ballItemNo < noOfBallItems;
    // The unlock type's value is the index, so the paths have to stand in the order of UnlockType.
    // An unknown ball number takes item 0's light without a log line.
    return shines[static_cast<int>(ballItemUnlockTypes[known ? ballItemNo : 0])];
}

ItemState StoreItems::GetItemState(ItemType itemType, int itemNo)
{
    ItemTable* table = FindItem(itemType, itemNo, "GetItemState");
    return table ? table->states[itemNo] : ItemState::locked;
}

const std::vector<int>& StoreItems::LockedItems(ItemType itemType)
{
    // Static because the function returns a reference. Callers otherwise get the live list, which
    // UnlockItem and GetLockedItems change, so it must not be iterated across a call to either.
    static const std::vector<int> none;
    ItemTable* table = Find(itemType, "LockedItems");
    return table ? table->locked : none;
}

int StoreItems::ActiveItemIndex(ItemType itemType)
{
    ItemTable* table = Find(itemType, "ActiveItemIndex");
    if (!table)
        return 0;
    // The stored number is checked on every call, and the warning repeats for as long as it stays
    // outside the table.
    if (table->Contains(table->active))
        return table->active;
    Log::Warning(std::string("StoreItems: stored ") + table->activeKey + " " + std::to_string(table->active) +
                 " is outside 0-" + std::to_string(table->size() - 1) + "; showing item 0");
    return 0;
}

static bool AnyLocked(UnlockType unlockType)
{
    return std::ranges::any_of(StoreItems::itemTypes, [unlockType](ItemType type) {
        return !StoreItems::GetLockedItemsByUnlockType(type, unlockType).empty();
    });
}

bool StoreItems::ShowUnlockItemPopup()
{
    int frequency = RemoteConfig::GetInstance().GetInt("item_frequency", showUnlockItemPopupAfter);
    // Checked before counting, so calls made with no byVideo item locked leave the counter as it
    // is.
    if (!AnyLocked(UnlockType::byVideo))
        return false;
    unlockItemCounter += 1;
    // With a frequency of 3 the counter goes to 1 and 2 with no popup, then reaches 3, returns to
    // 0 and the answer is true. A frequency of 1 or less gives a popup on every eligible call.
    // Since asking counts, ask once per level end.
    if (unlockItemCounter < frequency)
        return false;
    unlockItemCounter = 0;
    return true;
}

bool StoreItems::ShowChestPopup()
{
    // Without a GameController there are no keys, so the answer is false. Two keys are too few,
    // three or more are enough, and asking does not spend them. The player's level plays no part
    // here; ChestDeal::HasBestReward takes it into account.
    int keys = GameController::instance ? GameController::instance->noOfKeysCollected : 0;
    return AnyLocked(UnlockType::byChest) && keys >= noOfKeysToCollect;
}
