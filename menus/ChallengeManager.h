#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

class ScrollManager;

// The challenges screen: the 20 challenge cards side by side on a strip the
// player scrolls, under a top bar with the gem counter. Opened from the home
// screen; its back button loads the scene again.
//
// A component of the screen, made with its scene; the cards are built the
// first time the screen shows.
class ChallengeManager : public Component {
public:
    // Builds one card, its ChallengeDisplayManager on the card's root.
    Engine::Template challengeTemplate;
    Ref<GameObject> popupTopTransform;
    Ref<GameObject> challengesParentTransform;
    float distanceBtwn = 2.75f;
    // The strip the cards ride on; its bounds follow the screen's width.
    Ref<ScrollManager> scrollManager;
    // How far in from the screen's side edges the first and last card stop.
    float edgeMargin = 0.2f;
    float cardWidth = 2.55f;

    // The strip opens at the first challenge not won yet (reached or next to
    // reach), so a player far on need not scroll past every card won before.
    static int FirstCardToShow();

protected:
    void OnEnable() override;
    void Start() override;
};
