#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;

// The boss level's fail popup: its buttons come in 2 s after it opens
// ("BossLevelSecondPart"), so that a tap meant for the board does not replay
// or skip the level by mistake.
//
// A component of the popup, made with the scene.
class FailPopupManager : public Component {
public:
    static constexpr float secondPartDelay = 2;

    Ref<Animator> popupAnimator;

    void ActivateTheRest();

protected:
    void Start() override;
};
