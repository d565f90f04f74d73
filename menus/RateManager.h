#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

// The rate popup's stars and its rate button. The player lights one to five
// stars; the rate button marks the game as rated for good and, for four or
// five stars, opens the game's store page (its address is the build's
// configuration, GameConfig::storePageUrl).
//
// A component of the rate popup, made with each scene and held by
// MenuController (ratePopupManager). Nothing is chosen when the scene starts.
class RateManager : public Component {
public:
    // The lit-star pictures, in star order.
    std::vector<Ref<GameObject>> rateStars;
    // The chosen number of stars.
    int rate = 0;

    // Lights stars 1 to starNo; called as a finger lands on star starNo.
    void SetRateStar(int starNo);
    // Stores "rated" = 1 and saves it, so the prompt never comes back.
    void RateGame();
};
