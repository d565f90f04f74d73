#pragma once

#include "core/GameTypes.h"
#include "board/SoundFXComponent.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class CircleCollider2D;
class GameObject;

// The bonus pick-up floating on the board: placed at a random point, it can
// be taken half a second after it shows, by any ball touching it. Taking it
// raises the event of its type, which the board and the baskets turn into the
// effect, starts the timer ring and counts for the power-up mission.
//
// A component on the bonus object that the board makes from its bonus
// template on regular levels from level 4 on (not boss levels); it lives with
// the board. The events live for the whole process.
class BonusController : public SoundFXComponent {
public:
    static inline Event OnEnlargeBaskets;
    static inline Event OnDoubleScore;
    static inline Event OnNoFail;

    BonusType bonusType = BonusType::enlargeBaskets;
    // One icon per BonusType; only the current type's shows.
    std::vector<Ref<GameObject>> bonuses;
    // The bonus can be taken.
    bool bonusActive = false;
    // Enabled only while the bonus can be taken.
    Ref<CircleCollider2D> coll;
    Ref<GameObject> bonusCollectFX;
    // The area a bonus is placed in.
    float xLowerBound = -2;
    float xUpperBound = 2;
    float yLowerBound = -1;
    float yUpperBound = 3;
    // Moved to the bonus position.
    Ref<GameObject> bonusParentObject;
    Vec3 bonusPosition;
    std::string bonusAppearSound;
    std::string bonusCollectSound;

    void SetBonus();
    void ActivateBonus();
    void CollectBonus();
    void DeactivateBonus();

    void OnTriggerEnter(GameObject& other) override;

};
