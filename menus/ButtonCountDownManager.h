#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class TextField;

// The countdown on the save-me popup's video button: a ring that keeps
// turning clockwise and a number that reads 5 when the button shows and one
// less at every whole second after, down to 0, where it stays.
//
// A component of the button, made with the scene; it counts afresh each
// time the button is shown.
class ButtonCountDownManager : public Component {
public:
    Ref<GameObject> loadRing;
    // Degrees a frame.
    float speed = 4;
    Ref<TextField> countDownText;
    int counter = 0;
    float countDownNumber = 0;

protected:
    void OnEnable() override;
    void Update() override;
};
