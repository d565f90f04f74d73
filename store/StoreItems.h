#pragma once

#include "core/GameTypes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The catalog of cosmetic items the player can own: 36 balls, 36 flippers and
// 27 backgrounds, each with a fixed unlock type and name, its lock state, and
// per type the equipped ("active") item. The states and active items are
// written through to the key/value store. It also picks the random locked items
// offered by the end-of-level unlock popup and the chest room, and decides
// whether those two open.
//
// Static, one per process. The tables exist from the start with every item
// locked; start-up loads the active numbers (GameController::CheckPlayerData),
// then the states and locked lists (SetItemStates, GetLockedItems). After that
// only UnlockItem changes a state, and nothing locks an item again.
//
// Item numbers are 0-based indexes into the tables. Stored active numbers are
// used unchanged, so code that indexes pictures with one goes through
// ActiveItemIndex, which never points outside the catalog.
class StoreItems {
public:
    static constexpr int noOfBallItems = 36;
    static constexpr int noOfFlipperItems = 36;
    static constexpr int noOfBackgroundItems = 27;
    // Keys needed before the chest room is offered.
    static constexpr int noOfKeysToCollect = 3;
    // Default of the remote setting "item_frequency".
    static constexpr int showUnlockItemPopupAfter = 3;

    static constexpr std::array<ItemType, 3> itemTypes{ItemType::ball, ItemType::flipper, ItemType::background};

    // In blocks: balls and flippers 0-17 byVideo, 18-26 byCoin, 27-35 byChest;
    // backgrounds 0-8, 9-17, 18-26. Item 0 is unlocked from the start anyway.
    static const std::array<UnlockType, noOfBallItems> ballItemUnlockTypes;
    static const std::array<UnlockType, noOfFlipperItems> flipperItemUnlockTypes;
    static const std::array<UnlockType, noOfBackgroundItems> backgroundItemUnlockTypes;

    // The item's identity in analytics parameters; never shown.
    static const std::array<std::string_view, noOfBallItems> ballItemNames;
    static const std::array<std::string_view, noOfFlipperItems> flipperItemNames;
    static const std::array<std::string_view, noOfBackgroundItems> backgroundItemNames;

    static inline std::array<ItemState, noOfBallItems> ballItemStates{};
    static inline std::array<ItemState, noOfFlipperItems> flipperItemStates{};
    static inline std::array<ItemState, noOfBackgroundItems> backgroundItemStates{};

    // Every locked item number in ascending order; empty until GetLockedItems.
    static inline std::vector<int> lockedBallItems;
    static inline std::vector<int> lockedFlipperItems;
    static inline std::vector<int> lockedBackgroundItems;

    // Eligible calls of ShowUnlockItemPopup since the last popup; counted
    // afresh every launch.
    static inline int unlockItemCounter = 0;

    // Reads each item's state key, writing the default of an absent one (item 0
    // unlocked, the rest locked) without saving.
    static void SetItemStates(ItemType itemType);
    // Rebuilds the type's locked list from the states.
    static void GetLockedItems(ItemType itemType);
    static std::vector<int> GetLockedItemsByUnlockType(ItemType itemType, UnlockType unlockType);
    // Unlocks and equips the item, and saves.
    static void UnlockItem(ItemType itemType, int itemNo);
    // Equips the item whatever its state (the store screen checks it) and saves.
    static void ChangeActiveItem(ItemType itemType, int newActiveItemNo);

    // A random locked byVideo (or byChest) item of the type, or none when no
    // such item is left. Both re-seed the store's stream with the current
    // minute, so two picks in one minute over the same locked items agree.
    static std::optional<int> SelectRandomItem(ItemType itemType);
    static std::optional<int> SelectRandomChestItem(ItemType itemType);

    static std::string GetItemName(ItemType itemType, int itemNo);
    // The item's picture under the resource folder, such as
    // "art/store/ball_03_volleyball.svg". A number outside the catalog gets
    // item 0's picture and a log line; a type outside the enumeration gets
    // an empty path and a log line.
    static std::string ImagePath(ItemType itemType, int itemNo);
    // The light drawn over a ball's picture, unturned as the ball rolls: one
    // per unlock type, so the rarer balls shine more. Item 0's for a number
    // outside the catalog.
    static std::string BallShineImagePath(int ballItemNo);
    // Locked for a number outside the catalog.
    static ItemState GetItemState(ItemType itemType, int itemNo);
    static const std::vector<int>& LockedItems(ItemType itemType);

    // The active item of the type, or item 0 when the stored number lies
    // outside the catalog; the stored number itself is left alone.
    static int ActiveItemIndex(ItemType itemType);

    // Whether the end of a level offers a random byVideo item for a video:
    // every "item_frequency"-th eligible call while such an item is locked.
    static bool ShowUnlockItemPopup();
    // Whether the end of a regular level opens the chest room: enough keys and
    // a byChest item still locked.
    static bool ShowChestPopup();
};
