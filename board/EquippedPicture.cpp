/*
 * Turns the active store item number into an entry of a picture list, falling back to entry 0, and
 * can then leave just that entry visible.
 */
#include "board/EquippedPicture.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "store/StoreItems.h"

#include <string>

namespace {

const char* ItemName(ItemType type)
{
    switch (type) {
    case ItemType::ball: return "ball";
    case ItemType::flipper: return "flipper";
    case ItemType::background: return "background";
    }
    return "item";
}

} // namespace

GameObject* EquippedPicture(const std::vector<Ref<GameObject>>& pictures, ItemType type)
{
    if (pictures.empty())
        return nullptr;
    int item = StoreItems::ActiveItemIndex(type);
    // With 12 pictures the valid numbers are 0 to 11, so -1 or 12 is logged and replaced by 0.
    if (item < 0 || item >= static_cast<int>(pictures.size())) {
        std::string name = ItemName(type);
        Log::Warning("no picture for " + name + " item " + std::to_string(item) + "; showing " + name + " 0");
        item = 0;
    }
    return pictures[static_cast<std::size_t>(item)].get();
}

// Null entries are skipped, and a null `shown` matches none, so everything gets hidden.
void ShowOnlyPicture(const std::vector<Ref<GameObject>>& pictures, const GameObject* shown)
{
    for (const Ref<GameObject>& entry : pictures)
        if (GameObject* picture = entry.get())
            picture->SetActive(picture == shown);
}
