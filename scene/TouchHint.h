#pragma once

#include "core/StoredKeys.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;

// A new player's first lessons: where a touch starts the level, and when a
// touch shoots. While the board waits for its first touch, the part of the
// screen that starts it is lit. On regular levels, until the player has
// scored `basketsToLearn` baskets (counted across levels under `basketsKey`
// of the key/value store), a ring lies on the flipper under the ball, where
// a ball let roll down from the crook is shot well, and glows while the ball
// passes it: the moment to touch.
//
// A component on its own object of "MainScene", made after the board; it
// only reads the board and keeps the count of baskets.
class TouchHint : public Component {
public:
    static constexpr const char* basketsKey = StoredKeys::hintBaskets;
    static constexpr int basketsToLearn = 3;
    // Fills the lower part of the screen, which the scene's camera size sets.
    Ref<GameObject> startZone;
    Ref<GameObject> ring;

protected:
    void Start() override;
    void Update() override;

private:
    void CountBaskets();
    void PlaceStartZone();
    void PlaceRing();

    int learnedBaskets = 0;
    int seenScore = 0;
};
