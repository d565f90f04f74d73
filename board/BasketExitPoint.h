#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

class BasketController;
class BasketEntryPoint;
class GameObject;

// The trigger zone under a basket's net, overlapping the rim zone. A ball
// that reaches it while it is still in the rim zone has come down through
// the hoop; when that ball leaves this zone, in any direction, the basket
// registers it. A ball that comes up from below, or that has left the rim
// zone first, does not count.
//
// A component on the exit zone of each basket (scene), living with the
// basket. Only balls reach the zone (physics layers).
class BasketExitPoint : public Component {
public:
    Ref<BasketController> basketController;
    // The rim zone of the same basket, asked which ball is in it; without
    // it the basket's rim flag alone decides.
    Ref<BasketEntryPoint> entryPoint;
    // A ball came down through the rim and is in this zone now.
    bool checkForBasket = false;

    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

protected:
    void OnDisable() override;

private:
    bool Armed(const GameObject& ball) const;

    // Each ball that came through the rim, until it leaves this zone.
    std::vector<Ref<GameObject>> armed;
};
