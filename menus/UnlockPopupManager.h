#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;

// The unlock item popup's pulse and its late close button: the video button
// pulses from the start, and the player can decline the item only 2 s after
// the popup first opens in a scene.
//
// A component of the unlock item popup, made with each scene.
class UnlockPopupManager : public Component {
public:
    // Hidden until ActivateCloseButton.
    Ref<GameObject> closePopupButton;
    Ref<Animator> popupAnimator;

    void ActivateCloseButton();

protected:
    void Start() override;
};
