#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;

// The key collectible mounted on a basket. The ball takes it by touching it;
// it then flies into the next free slot of the board's key row and counts as
// one of the player's keys for good. Once a key has been taken on the level,
// any other key that shows hides itself. A component on each basket's key
// object, shown by the basket and living with it.
class KeyManager : public Component {
public:
    static constexpr float flightSeconds = 0.5f;

    // The picture that flies to the key row.
    Ref<GameObject> keyImage;
    Ref<GameObject> fx_rays;
    // This key has been taken or hidden.
    bool keyCollected = false;

    void CollectKey();
    Routine MoveKey();

    void OnTriggerEnter(GameObject& other) override;

protected:
    void Update() override;
};
