#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;
class TextField;

// The challenge-unlocked popup's numbers and its late buttons: the price and
// reward of the challenge the level just reached, and the play and later
// buttons, which appear (SecondPartAnimation) a while after it opens, so that
// the offer is read before it is taken or declined.
//
// A component of the popup, made with each scene.
class ChallengeUnlockPopupManager : public Component {
public:
    static constexpr float buttonsDelay = 2.2f;

    Ref<TextField> playButtonPriceText;
    Ref<TextField> challengeRewardText;
    Ref<Animator> popupAnimator;

    void ShowNextButton();

protected:
    void Start() override;
};
