#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

class BasketController;
class GameObject;

// The trigger zone at a basket's rim. It keeps the basket's
// `ballEnteredBasketZone` set while a ball is inside it, which the zone under
// the net asks when a ball reaches it.
//
// A component on the rim zone of each basket (scene), living with the basket.
// Only balls reach the zone: its physics layer meets the ball layer alone.
class BasketEntryPoint : public Component {
public:
    Ref<BasketController> basketController;

    // Whether this ball is inside the rim zone now.
    bool Contains(const GameObject& ball) const;

    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

protected:
    void OnDisable() override;

private:
    void Refresh();

    // Counted per ball, so that one ball leaving does not clear the flag
    // while another is still in the rim.
    std::vector<Ref<GameObject>> inside;
};
