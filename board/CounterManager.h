#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/SoundFXOutput.h"

#include <string>

class Animator;
class GameObject;

// One check box of the row that shows how many of the level's baskets are
// scored; the board ticks one per point. Made by the board from its counter
// template at setup and lives with the board.
class CounterManager : public Component {
public:
    // Hidden until ticked.
    Ref<GameObject> checkMark;
    // Found on the same object when it wakes; plays "CounterAnimation".
    Ref<Animator> counterAnimator;
    // Found on the same object when it wakes.
    SoundFXOutput efxSource;
    std::string dingSound;

    void TickCheckMark();
    void PlayFX(const std::string& clip);
    void MuteAudioSource();
    void UnmuteAudioSource();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
