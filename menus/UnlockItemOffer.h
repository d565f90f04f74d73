#pragma once

#include "core/GameTypes.h"
#include "engine/Ref.h"

class GameObject;
class PopupItemManager;

// What the unlock item popup offers for a video: an item type drawn among
// those with an item left to unlock by video, one of its items, and the
// popup's message for that type. Drawn afresh each time the popup opens;
// part of MenuController, so it ends with the scene.
class UnlockItemOffer {
public:
    ItemType itemToUnlock = ItemType::ball;
    int ballItemToUnlock = 0;
    int flipperItemToUnlock = 0;
    int backgroundItemToUnlock = 0;
    // One message per item type; scene values.
    Ref<GameObject> ballUnlockMessage;
    Ref<GameObject> flipperUnlockMessage;
    Ref<GameObject> backgroundUnlockMessage;
    // The offered item's picture, one set per type; scene values.
    Ref<PopupItemManager> unlockPopup_ballItem;
    Ref<PopupItemManager> unlockPopup_flipperItem;
    Ref<PopupItemManager> unlockPopup_backgroundItem;

    // Picks the offered type and item and shows the type's message and the
    // item's picture; false
    // when no type has an item left to offer (backgrounds only from level 26).
    bool DetermineUnlockItem();
    void DetermineUnlockItemNo(ItemType itemType);
    // The item on offer for this type.
    int ItemToUnlockNo(ItemType itemType) const;
    Ref<GameObject> UnlockMessage(ItemType itemType) const;
    Ref<PopupItemManager> UnlockPicture(ItemType itemType) const;
};
