/*
 * Draws a random item type among those with something left to unlock by video, then an item of
 * that type, and switches the popup's messages and pictures to match. The result stays in
 * itemToUnlock and in the number kept for that type, which ItemToUnlockNo reads back. With no
 * candidate, DetermineUnlockItem returns false before it changes a member or a scene object.
 */
#include "menus/UnlockItemOffer.h"

#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "engine/GameObject.h"
#include "menus/PopupItemManager.h"
#include "store/StoreItems.h"

#include <optional>
#include <vector>

// Backgrounds are offered for a video only from this level on.
static constexpr int firstBackgroundOfferLevel = 26;

// For the offer as it is read and as it is drawn.
template <class Offer>
static auto& ItemNoOf(Offer& offer, ItemType itemType)
{
    // Ball leaves the switch for the final return, so a value outside the three cases also yields
    // a reference.
    switch (itemType) {
    case ItemType::flipper: return offer.flipperItemToUnlock;
    case ItemType::background: return offer.backgroundItemToUnlock;
    case ItemType::ball: break;
    }
    return offer.ballItemToUnlock;
}

bool UnlockItemOffer::DetermineUnlockItem()
{
    std::vector<ItemType> candidates;
    for (ItemType type : StoreItems::itemTypes) {
        if (type == ItemType::background && GameController::instance->currentLevel < firstBackgroundOfferLevel)
            continue;
        if (!StoreItems::GetLockedItemsByUnlockType(type, UnlockType::byVideo).empty())
            candidates.push_back(type);
    }
    if (candidates.empty())
        return false;
    // Both ends count: two candidates give 0 or 1. The empty check above keeps the upper end from
    // being -1.
    itemToUnlock = candidates[RandomStreams::store.RangeInclusive(0, static_cast<int>(candidates.size()) - 1)];
    DetermineUnlockItemNo(itemToUnlock);
    // Runs over the whole list so that what an earlier draw showed is hidden again.
    for (ItemType type : StoreItems::itemTypes) {
        if (Ref<GameObject> message = UnlockMessage(type))
            message->SetActive(type == itemToUnlock);
        if (Ref<PopupItemManager> picture = UnlockPicture(type))
            picture->gameObject().SetActive(type == itemToUnlock);
    }
    if (Ref<PopupItemManager> picture = UnlockPicture(itemToUnlock))
        picture->ActivateImage(ItemToUnlockNo(itemToUnlock));
    return true;
}

void UnlockItemOffer::DetermineUnlockItemNo(ItemType itemType)
{
    // When nothing is drawn, the type keeps its previous number, 0 at first.
    if (std::optional<int> item = StoreItems::SelectRandomItem(itemType))
        ItemNoOf(*this, itemType) = *item;
}

int UnlockItemOffer::ItemToUnlockNo(ItemType itemType) const { return ItemNoOf(*this, itemType); }

Ref<GameObject> UnlockItemOffer::UnlockMessage(ItemType itemType) const
{
    switch (itemType) {
    case ItemType::flipper: return flipperUnlockMessage;
    case ItemType::background: return backgroundUnlockMessage;
    case ItemType::ball: break;
    }
    return ballUnlockMessage;
}

Ref<PopupItemManager> UnlockItemOffer::UnlockPicture(ItemType itemType) const
{
    switch (itemType) {
    case ItemType::flipper: return unlockPopup_flipperItem;
    case ItemType::background: return unlockPopup_backgroundItem;
    case ItemType::ball: break;
    }
    return unlockPopup_ballItem;
}
