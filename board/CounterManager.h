#pragma once

#include "board/SoundFXComponent.h"
#include "engine/Ref.h"

#include <string>

class Animator;
class GameObject;

// One check box of the row that shows how many of the level's baskets are
// scored; the board ticks one per point. Made by the board from its counter
// template at setup and lives with the board.
class CounterManager : public SoundFXComponent {
public:
    // Hidden until ticked.
    Ref<GameObject> checkMark;
    // Found on the same object when it wakes; plays "CounterAnimation".
    Ref<Animator> counterAnimator;
    std::string dingSound;

    void TickCheckMark();

protected:
    void Awake() override;
};
