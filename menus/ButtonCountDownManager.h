#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class GameOverDisplayManager;
class TextField;

// The countdown on the save-me popup's video button: a ring that keeps
// turning clockwise and the whole seconds the popup's offer has left, 5 when
// the button shows and one less at every whole second after, down to 0 as
// the offer's ring empties.
//
// A component of the button, made with the scene.
class ButtonCountDownManager : public Component {
public:
    Ref<GameObject> loadRing;
    // Degrees a frame.
    float speed = 4;
    Ref<TextField> countDownText;
    // The offer whose time it tells.
    Ref<GameOverDisplayManager> offer;

protected:
    void Update() override;
};
