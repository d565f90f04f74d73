/*
 * Shows the picture of one item number and hides the rest, with a backdrop only for backgrounds.
 */
#include "menus/PopupItemManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cstddef>

void PopupItemManager::OnEnable()
{
    if (itemBackGround && !(pictureChosen && itemType == ItemType::background))
        itemBackGround->SetActive(false);
}

void PopupItemManager::ActivateImage(int imageNo)
{
    // Stays set from here on, so a later OnEnable keeps the backdrop of a background item.
    pictureChosen = true;
    for (std::size_t i = 0; i < itemImages.size(); ++i)
        if (itemImages[i])
            itemImages[i]->SetActive(static_cast<int>(i) == imageNo);
    // A number without a picture has already hidden the others above; this only reports it.
    if (imageNo < 0 || static_cast<std::size_t>(imageNo) >= itemImages.size() || !itemImages[imageNo])
        Log::Warning("PopupItemManager: no item picture " + std::to_string(imageNo) + " in " + gameObject().name +
                     "; none shown");
    if (itemType == ItemType::background && itemBackGround)
        itemBackGround->SetActive(true);
}
