#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

// The picture of one item of a type, on the unlock item popup and in the
// chest room: one picture per item number, of which one shows; background
// pictures stand on a backdrop of their own.
//
// A component of the picture group, made with each scene.
class PopupItemManager : public Component {
public:
    ItemType itemType = ItemType::ball;
    // May be empty.
    Ref<GameObject> itemBackGround;
    // Index = item number. Numbers without a picture show none.
    std::vector<Ref<GameObject>> itemImages;

    void ActivateImage(int imageNo);

protected:
    // Hides the backdrop, unless a background picture was chosen before the
    // popup showed (the unlock offer is drawn while its popup is hidden).
    void OnEnable() override;

private:
    bool pictureChosen = false;
};
